#pragma once
// The pictures of the main window's buttons, drawn rather than shipped: the
// three mode pictures and one small sign per button.

#include <QIcon>

#include "app/core/main_menu_model.h"

QIcon MenuButtonIcon(MenuButton button, ButtonPicture picture);
