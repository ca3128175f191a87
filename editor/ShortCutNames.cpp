/*
 * Rewrites shortcut labels in Qt menus: ModifyItems swaps the first "Ctrl+" of each action's text
 * for "Strg+", and ModifyMenuShortCutNames applies it to a menu bar's sub-menus or to one pop-up.
 */
#include "editor/ShortCutNames.h"

#include <QMenu>
#include <QMenuBar>

namespace mk::editor {
namespace {

void ModifyItems(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1String("Ctrl+"));
        if (at < 0)
            continue;
        // Five is the length of "Ctrl+", so "&Copy\tCtrl+C" becomes "&Copy\tStrg+C".
        action->setText(text.left(at) + QLatin1String("Strg+") + text.mid(at + 5));
    }
}

}  // namespace

int ModifyMenuShortCutNames(QWidget* menu, int flag) {
    if (menu == nullptr)
        return 0;
    if (flag == 0) {
        auto* bar = qobject_cast<QMenuBar*>(menu);
        if (bar == nullptr)
            return 0;
        int count = 0;
        for (QAction* action : bar->actions()) {
            if (QMenu* sub = action->menu()) {
                ModifyItems(sub);
                ++count;
            }
        }
        return count;
    }
    // Any flag other than 0 takes this pop-up path.
    auto* popup = qobject_cast<QMenu*>(menu);
    if (popup == nullptr)
        return 0;
    ModifyItems(popup);
    return 1;
}

}  // namespace mk::editor
