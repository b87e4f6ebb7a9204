#pragma once
// The update menu of "&Install Next Update", built from the update items'
// state each time it pops up.

#include <functional>

#include "app/core/update_actions.h"
#include "updates/core/update_menu_model.h"

class QMenu;
class QWidget;

// The items the state shows, then "E&xit"; chosen is called with the item.
QMenu* BuildUpdateMenu(QWidget* parent, const UpdateMenuModel& state, std::function<void(UpdateItem)> chosen);
