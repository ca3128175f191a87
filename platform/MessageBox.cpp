/*
 * Shows a modal Qt message box built from process code-page text and maps the pressed button to
 * the classic result numbers. When an automatic answer is set, no box appears: the caption and
 * text go to stderr as UTF-8 and the stored answer is returned instead.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <atomic>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/Window.h"

namespace mk::platform {
namespace {

// Zero means boxes are shown. It is atomic, so setting it and showing boxes may happen on
// different threads.
std::atomic<int> g_autoAnswer{0};

}  // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, std::uint32_t type) {
    const QString qText = TextFromCodePage(text, ProcessCodePage());
    const QString qCaption = TextFromCodePage(caption, ProcessCodePage());
    // The low four bits hold the button set and the next four the icon, so MB_YESNO |
    // MB_ICONQUESTION (0x24) gives yesNo and the Question icon.
    const bool yesNo = (type & 0xF) == MB_YESNO;
    if (const int answer = g_autoAnswer.load(); answer != 0) {
        const std::string line =
            TextToCodePage(qCaption + QStringLiteral(": ") + qText, kCodePageUtf8);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        // An OK-only box returns IDOK whatever the stored answer is.
        return yesNo ? answer : IDOK;
    }
    QMessageBox box(WidgetOf(owner));
    box.setWindowTitle(qCaption);
    box.setText(qText);
    switch (type & 0xF0) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        default:
            break;
    }
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

void SetMessageBoxAutoAnswer(int answer) {
    g_autoAnswer = answer;
}

}  // namespace mk::platform
