/*
 * Turns the state of the update items into a popup menu. Hidden and disabled items get an action
 * too, so the order stays fixed.
 */
#include "app/windows/update_menu.h"

#include <QMenu>

QMenu* BuildUpdateMenu(QWidget* parent, const UpdateMenuModel& state, std::function<void(UpdateItem)> chosen) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("UpdateMenu");
    for (UpdateItem item : {UpdateItem::GetMonthly, UpdateItem::GetMidMonth, UpdateItem::ManualMonthly,
                            UpdateItem::ManualMidMonth, UpdateItem::PalmSdCard}) {
        const UpdateItemState& shown = state.Item(item);
        QAction* action = menu->addAction(QString::fromStdString(shown.caption));
        action->setVisible(shown.visible);
        action->setEnabled(shown.enabled);
        // The menu is the connection's context object, so the copied callback is released when the
        // menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, [chosen, item] { chosen(item); });
    }
    menu->addSeparator();
    menu->addAction("E&xit");
    return menu;
}
