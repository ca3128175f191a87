/*
 * Provides the multi-line editor as a Window over a QPlainTextEdit, answering the text messages
 * its callers send. Text set in arrives as process-code-page bytes and is stored with LF line
 * ends. Text read out is rebuilt from the widget on each request, joined with CR LF and converted
 * back, so the length and text queries agree.
 */
#include "editor/EditorWindow.h"

#include <QPlainTextEdit>

#include "editor/MKEditExports.h"
#include "platform/CodePage.h"

namespace mk::editor {
namespace {

using namespace mk::platform;

// Texts handed in are trusted only this far; a mail body longer than this is cut.
constexpr std::size_t kMaxTextBytes = 16u << 20;

class EditorWindow : public Window {
  public:
    explicit EditorWindow(const CreateParams& params)
        : Window(new QPlainTextEdit(WidgetOf(params.parent))) {
        // Read-only comes from the creation style and can be changed later by EM_SETREADONLY.
        Edit()->setReadOnly((params.style & kStyleReadOnly) != 0);
        Edit()->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    LRESULT WindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SETTEXT: {
                QString text =
                    TextFromCodePage(TextParam(lParam, kMaxTextBytes), ProcessCodePage());
                // CR LF must be replaced before a lone CR, or each CR LF would become two line
                // breaks.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                Edit()->setPlainText(text);
                return 1;
            }
            case WM_GETTEXTLENGTH:
                // Counts bytes after CR LF joining and conversion, the same string WM_GETTEXT
                // copies, so a caller can size its buffer from it.
                return static_cast<LRESULT>(TextBytes().size());
            case WM_GETTEXT:
                return CopyTextOut(TextBytes(), wParam, lParam);
            case EM_SETREADONLY:
                Edit()->setReadOnly(wParam != 0);
                return 1;
            default:
                return DefWindowProc(message, wParam, lParam);
        }
    }

  private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }

    // Lines are joined with CR LF, as every caller of the editor expects.
    std::string TextBytes() const {
        if (Edit() == nullptr)
            return {};
        QString text = Edit()->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return TextToCodePage(text, ProcessCodePage());
    }
};

}  // namespace

std::unique_ptr<Window> CreateEditorWindow(const CreateParams& params) {
    return std::make_unique<EditorWindow>(params);
}

}  // namespace mk::editor
