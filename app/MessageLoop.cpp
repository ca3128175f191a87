/*
 * Each queued message passes one filter before dispatch: Tab, Enter and Escape characters aimed at
 * a "TEdit" field are dropped, and everything else goes to the editor library's translation hook
 * and is then dispatched. SingleLineEdit backs the "TEdit" class with a Qt line field.
 */
#include "app/MessageLoop.h"

#include <strings.h>
#include <QLineEdit>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace mk {

using namespace platform;

bool IsDroppedCharacter(const Msg& msg) {
    if (msg.message != WM_CHAR)
        return false;
    if (msg.wParam != '\t' && msg.wParam != '\r' && msg.wParam != 0x1B)
        return false;
    // Class names are compared ignoring letter case, so "tedit" matches too.
    return strcasecmp(GetClassName(msg.hwnd).c_str(), kSingleLineEditClass) == 0;
}

void InstallMessageFilter(editor::TransMessageFn transMessage) {
    SetMessageFilter([transMessage](Msg& msg) {
        if (IsDroppedCharacter(msg))
            return false;
        // A null hook still lets the message through, only untranslated.
        if (transMessage != nullptr)
            transMessage(&msg);
        return true;
    });
}

int RunMessageLoop() {
    Msg msg;
    while (GetMessage(&msg)) {
        if (RunMessageFilter(msg))
            DispatchMessage(msg);
    }
    // After the quit message, its wParam carries the exit code.
    return static_cast<int>(msg.wParam);
}

namespace {

class SingleLineEdit : public Window {
  public:
    explicit SingleLineEdit(const CreateParams& params)
        : Window(new QLineEdit(WidgetOf(params.parent))) {}
};

}  // namespace

bool RegisterSingleLineEditClass() {
    return RegisterWindowClass(kSingleLineEditClass, [](const CreateParams& params) {
        return std::make_unique<SingleLineEdit>(params);
    });
}

}  // namespace mk
