// German menu texts: "Ctrl+" in shortcut labels becomes "Strg+".
#pragma once

class QWidget;

namespace mk::editor {

// flag 0: every sub-menu of a menu bar; flag 1: the pop-up menu itself. The number of
// menus processed; 0 for a null menu or a widget of the wrong kind.
int ModifyMenuShortCutNames(QWidget* menu, int flag);

}  // namespace mk::editor
