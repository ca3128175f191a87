#include "platform/KeyboardInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace mk::platform {
namespace {

class KeyRouter : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // A key event travels up the parents when ignored; only its first receiver, the
        // focus widget, counts as the window it was typed into.
        if (widget == nullptr || widget != QApplication::focusWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        const char32_t code = text.at(0).isHighSurrogate() && text.size() > 1
                                  ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                  : text.at(0).unicode();
        HWND hwnd = HandleOfWidget(widget);
        if (hwnd == nullptr)
            return false;
        Msg msg{hwnd, WM_CHAR, static_cast<WPARAM>(code), 0};
        if (!RunMessageFilter(msg)) {
            // The field never sees the character; its window still acts on the key
            // (focus to the next field, default and cancel buttons).
            QWidget* top = widget->window();
            if (top != widget) {
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
                QApplication::sendEvent(top, &copy);
            }
            return true;
        }
        SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        return !IsWindow(hwnd);
    }
};

}  // namespace

void InstallKeyboardRouting() {
    static KeyRouter* router = nullptr;
    auto* app = QCoreApplication::instance();
    if (router != nullptr || app == nullptr)
        return;
    router = new KeyRouter(app);
    app->installEventFilter(router);
}

}  // namespace mk::platform
