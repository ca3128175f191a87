// Process entry: language, single instance, editor library, main window, message loop,
// and the way back down in reverse order.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EditorBinding.h"
#include "app/InstanceGuard.h"
#include "app/LanguageChoice.h"
#include "app/MessageLoop.h"
#include "app/QtCfgHost.h"
#include "app/StartupStrings.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "ui/main/MainWnd.h"

namespace {

using namespace mk;

// Exit code 64 means a bad command line, and the others mark one failed start-up stage each;
// finding another instance on the data folder still exits with 0.
constexpr int kExitUsage = 64;
constexpr int kExitNoLanguage = 3;
constexpr int kExitEditor = 4;
constexpr int kExitScreenshotFailed = 5;
constexpr int kExitDataFolder = 6;

// Handed to the editor library and back; it only tells one program from another.
int g_instance;

// Qt text to UTF-8 bytes, the encoding used here for arguments, paths and printed errors.
std::string Utf8(const QString& text) {
    return platform::TextToCodePage(text, platform::kCodePageUtf8);
}

void PrintError(const std::string& text) {
    std::fprintf(stderr, "mosskit: %s\n", text.c_str());
    std::fflush(stderr);
}

// The data folder: --data DIR (created when missing), else the program's own folder.
std::optional<std::string> ResolveDataFolder(const CommandLine& line,
                                             const std::string& programFolder) {
    if (!line.dataFolder)
        return programFolder;
    if (Status made = platform::CreateFolder(*line.dataFolder); !made.ok()) {
        PrintError(made.error().message);
        return std::nullopt;
    }
    // Made absolute so that later paths do not depend on the current folder.
    const QString absolute =
        QDir(platform::TextFromCodePage(*line.dataFolder, platform::kCodePageUtf8)).absolutePath();
    return Utf8(absolute);
}

void ReportUnreadablePacks(const InterfaceLanguage& language) {
    // One error box per pack that could not be read, each with its problem; the texts come from
    // the chosen pack, with English fallbacks.
    for (const std::string& problem : language.unreadablePacks) {
        platform::MessageBox(nullptr,
                             StartupString(language.pack, kStrUnreadablePack) + "\n" + problem,
                             StartupString(language.pack, kStrMessageCaption),
                             platform::MB_OK | platform::MB_ICONERROR);
    }
}

// Grabs the shown main window into a PNG, then closes it the normal way.
void ScheduleScreenshot(TMainWnd* main, const std::string& path, bool* failed) {
    const platform::HWND hwnd = main->Handle();
    // A zero timer defers the grab until the message loop runs, after Show. The handle is looked
    // up again, so a window that is already gone is skipped.
    QTimer::singleShot(0, [hwnd, path, failed] {
        QWidget* form = platform::WidgetOf(hwnd);
        if (form == nullptr)
            return;
        // Lets pending events, such as painting, run so the grab shows the drawn window.
        QCoreApplication::processEvents();
        if (!form->grab().save(platform::TextFromCodePage(path, platform::kCodePageUtf8), "PNG")) {
            PrintError("cannot write the screenshot " + path);
            *failed = true;
        }
        // The window is closed even when saving failed, so the run always ends through the usual
        // shut-down.
        platform::PostMessage(hwnd, platform::WM_CLOSE, 0, 0);
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MossKit"));

    std::vector<std::string> args;
    // Skips the program name and converts each argument to UTF-8 before parsing.
    for (const QString& arg : QApplication::arguments().mid(1))
        args.push_back(Utf8(arg));
    Result<CommandLine> parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        PrintError(parsed.error().message);
        PrintError(
            "usage: mosskit [-NS] [--data DIR] [--screenshot FILE] [--answer-dialogs yes|no]");
        return kExitUsage;
    }
    const CommandLine& line = parsed.value();
    if (line.answerDialogs) {
        // From here on, every message box answers itself, so runs need no person at the keyboard.
        platform::SetMessageBoxAutoAnswer(*line.answerDialogs ? platform::IDYES : platform::IDNO);
    }

    // Everything the program loads sits beside it; the data may live elsewhere.
    const std::string programFolder = Utf8(QApplication::applicationDirPath());
    const std::optional<std::string> dataFolder = ResolveDataFolder(line, programFolder);
    if (!dataFolder)
        return kExitDataFolder;

    // The language is chosen from the packs in the program folder together with the system
    // language id.
    const std::uint16_t systemLanguage = platform::GetSystemDefaultLangID();
    Result<InterfaceLanguage> language = LoadInterfaceLanguage(programFolder, systemLanguage);
    if (!language.ok()) {
        PrintError(language.error().message);
        return kExitNoLanguage;
    }
    // The process code page follows the chosen pack before any of that pack's texts are shown
    // below.
    platform::SetProcessCodePage(language->pack.CodePage());
    ReportUnreadablePacks(*language);

    // The guard is made from the resolved data folder; a second start on it exits with 0 after
    // raising or failing to reach the first.
    InstanceGuard guard(*dataFolder);
    switch (guard.Acquire()) {
        case InstanceGuard::Outcome::kFirst:
            break;
        case InstanceGuard::Outcome::kOtherRaised:
            std::printf("MossKit is already running on %s; its window was brought forward.\n",
                        dataFolder->c_str());
            return 0;
        case InstanceGuard::Outcome::kOtherUnreachable:
            PrintError("another MossKit holds " + *dataFolder + " but does not answer");
            return 0;
    }

    // &g_instance is passed only as an identity; a failure is printed to stderr and also shown in
    // a box.
    auto bound = BindEditorLibrary(programFolder + "/" + kEditorLibraryFile, &g_instance);
    if (auto* failure = std::get_if<EditorBindError>(&bound)) {
        PrintError(std::string(failure->message) + " (" + failure->detail + ")");
        platform::MessageBox(nullptr, failure->message, "Error",
                             platform::MB_OK | platform::MB_ICONERROR);
        return kExitEditor;
    }
    EditorLibrary editor = std::get<EditorLibrary>(bound);
    // Installed before the main window is created, so that window's first messages already pass
    // the filter.
    InstallMessageFilter(editor.transMessage);
    RegisterSingleLineEditClass();

    QtCfgHost cfgHost(language->pack, systemLanguage, language->charset);
    MainWndContext context;
    context.dataFolder = *dataFolder;
    context.pack = &language->pack;
    context.cfgHost = &cfgHost;
    context.languageId = language->languageId;
    context.modifyShortCutName = editor.modifyShortCutName;
    context.programFolder = programFolder;
    context.systemLanguageId = systemLanguage;
    context.noSplash = line.noSplash;
    TMainWnd* main = TMainWnd::Create(std::move(context));

    bool screenshotFailed = false;
    // An aborted start-up skips the listener, Show and the screenshot, but the loop below still
    // runs.
    if (!main->StartupAborted()) {
        // A later start raises this window; the handle is resolved on each call, so a window that
        // is gone is ignored.
        guard.Listen([hwnd = main->Handle()] {
            if (auto* window = dynamic_cast<TMainWnd*>(platform::WindowFromHandle(hwnd))) {
                window->BringForward();
            }
        });
        main->Show();
        if (line.screenshot)
            ScheduleScreenshot(main, *line.screenshot, &screenshotFailed);
    }
    main = nullptr;  // freed by its own shut-down

    int exitCode = RunMessageLoop();
    // The editor library is unbound only after the loop has ended, so its hook stays in place for
    // the last messages.
    UnbindEditorLibrary(editor);
    // A failed screenshot turns a clean exit into 5; a non-zero code from the loop is kept.
    if (exitCode == 0 && screenshotFailed)
        exitCode = kExitScreenshotFailed;
    return exitCode;
}
