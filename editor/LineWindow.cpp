/*
 * Provides the single-line field as a Window over a QLineEdit. Text is converted between the
 * process code page and the widget on every set and get, and both directions are limited to
 * kMaxLineBytes. A value read back therefore never exceeds what could be set. Other messages go to
 * DefWindowProc.
 */
#include "editor/LineWindow.h"

#include <QLineEdit>

#include "platform/CodePage.h"

namespace mk::editor {
namespace {

using namespace mk::platform;

class LineWindow : public Window {
  public:
    explicit LineWindow(const CreateParams& params)
        : Window(new QLineEdit(WidgetOf(params.parent))) {}

    LRESULT WindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SETTEXT:
                // Longer texts keep their first 255 bytes, as the field's buffer does.
                Line()->setText(
                    TextFromCodePage(TextParam(lParam, kMaxLineBytes), ProcessCodePage()));
                return 1;
            case WM_GETTEXT: {
                std::string bytes = TextToCodePage(Line()->text(), ProcessCodePage());
                // Nothing in this class limits the widget's own text, so its conversion can run
                // longer. The cut keeps the result within the same limit WM_SETTEXT applies.
                if (bytes.size() > kMaxLineBytes)
                    bytes.resize(kMaxLineBytes);
                return CopyTextOut(bytes, wParam, lParam);
            }
            default:
                return DefWindowProc(message, wParam, lParam);
        }
    }

  private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Widget()); }
};

}  // namespace

std::unique_ptr<Window> CreateLineWindow(const CreateParams& params) {
    return std::make_unique<LineWindow>(params);
}

}  // namespace mk::editor
