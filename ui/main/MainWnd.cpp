/*
 * Builds and runs the main window. Create makes the form and its menus, then RunStartup loads the
 * configuration, moves old files, places the window and lets StartRoom scan the packages and build
 * the room, the snack window and the periodic reaper. WindowProc sends WM_CLOSE to ShutDown, the
 * room timer to Tick and the postman's posted end message to PostmanEnded. EndWorkers ends the
 * periodic caller, the postman and the room symbols, and runs from ShutDown and from the
 * destructor. An aborted start-up closes without saving the configuration.
 */
#include "ui/main/MainWnd.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdlib>
#include <ctime>

#include "app/OldDataMigration.h"
#include "app/StartupStrings.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "platform/Timer.h"
#include "room/Periodic.h"
#include "room/PostmanThread.h"
#include "room/Registry.h"
#include "room/RoomStartup.h"
#include "ui/main/OyatsuWnd.h"
#include "ui/main/RoomPanel.h"

namespace mk {

using namespace platform;

namespace {

// Areas of the client: the command strip on the left, the room, the status line.
constexpr int kStripWidth = 64;
// The status line runs from 240 to 260, the client's full height of kClientHeight.
constexpr int kStatusTop = 240;
constexpr int kStatusHeight = 20;
constexpr std::uint32_t kDefaultFontSize = 9;
// The timer id that WindowProc matches to drive Room().Tick.
constexpr std::uintptr_t kRoomTimer = 7100;
constexpr std::uint32_t kRoomTickMs = 10;
constexpr std::uint32_t kStrLoadingFile = 7480;
// Posted by the postman's end routine: his thread is freed from the message, never from
// inside the routine it is waiting for.
constexpr std::uint32_t kMsgPostmanEnded = WM_USER + 0x200;
// How often finished comic symbols are cleared away.
constexpr std::uint32_t kReapPeriodMs = 1000;

// The title window shown while the package folders are read; its second line names each
// file as it is registered.
class SplashWindow {
  public:
    // The title is converted with the language pack's code page; the window is repainted at once
    // because the scan runs on this thread without returning to the event loop.
    SplashWindow(const std::string& title, std::uint32_t codePage) : m_codePage(codePage) {
        m_window.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        m_window.setFixedSize(320, 80);
        auto* heading = new QLabel(TextFromCodePage(title, codePage), &m_window);
        heading->setGeometry(10, 10, 300, 30);
        m_line = new QLabel(&m_window);
        m_line->setGeometry(10, 46, 300, 20);
        m_window.show();
        m_window.repaint();
    }
    void Show(const std::string& text) {
        m_line->setText(TextFromCodePage(text, m_codePage));
        // As in the constructor, the repaint draws the new name at once, since no events are
        // processed during the scan.
        m_line->repaint();
    }

  private:
    // Both labels are children of m_window and are deleted with it; m_line is only a pointer to
    // one of them.
    QWidget m_window;
    QLabel* m_line = nullptr;
    std::uint32_t m_codePage;
};

QFrame* Panel(QWidget* parent, int x, int y, int w, int h, QFrame::Shape shape) {
    // The frame is owned by its parent widget.
    auto* frame = new QFrame(parent);
    frame->setGeometry(x, y, w, h);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    return frame;
}

}  // namespace

TMainWnd* TMainWnd::Create(MainWndContext context) {
    auto window = std::unique_ptr<TMainWnd>(new TMainWnd(std::move(context)));
    // The raw pointer is taken before the unique_ptr is moved away; start-up runs only after
    // adoption, so Abort's posted WM_CLOSE reaches the adopted window.
    TMainWnd* self = window.get();
    AdoptWindow(std::move(window), "TMainWnd");
    self->RunStartup();
    return self;
}

TMainWnd::TMainWnd(MainWndContext context)
    : Window(new QMainWindow), m_context(std::move(context)) {
    // BuildForm dereferences m_context.pack, so the context must carry a language pack.
    BuildForm();
}

QMainWindow* TMainWnd::Form() const {
    return static_cast<QMainWindow*>(Widget());
}

void TMainWnd::BuildForm() {
    QMainWindow* form = Form();
    const LanguagePack& pack = *m_context.pack;
    const std::uint32_t cp = pack.CodePage();

    auto* client = new QWidget(form);
    client->setFixedSize(kClientWidth, kClientHeight);
    // The strip runs 2 pixels taller than kStatusTop, down into the status panel.
    Panel(client, 0, 0, kStripWidth, kStatusTop + 2, QFrame::NoFrame);
    QFrame* room = Panel(client, kStripWidth, 0, kRoomWidth, kRoomHeight, QFrame::Panel);
    room->setObjectName(QStringLiteral("room"));
    QFrame* bottom = Panel(client, 0, kStatusTop, kClientWidth, kStatusHeight, QFrame::StyledPanel);
    auto* status = new QLabel(QStringLiteral("---"), bottom);
    status->setGeometry(65, 3, 315, 15);
    form->setCentralWidget(client);

    QMenu* file = form->menuBar()->addMenu(TextFromCodePage(StartupString(pack, kStrMenuFile), cp));
    // The shortcut is part of the item text so a German menu can relabel it.
    QAction* quit =
        file->addAction(TextFromCodePage(StartupString(pack, kStrMenuQuit) + "\tCtrl+Q", cp));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quitting posts WM_CLOSE instead of calling ShutDown, so every close takes the one path
    // through WindowProc.
    QObject::connect(quit, &QAction::triggered, [this] { PostMessage(Handle(), WM_CLOSE, 0, 0); });
    BuildCareMenu();
    // The relabelling callback runs only for German and only when one was supplied.
    if (m_context.languageId == kLangGerman && m_context.modifyShortCutName != nullptr) {
        m_context.modifyShortCutName(form->menuBar(), 0);
    }
    // Fixed after the menus are added, so the size hint includes the menu bar.
    form->setFixedSize(form->sizeHint());
}

void TMainWnd::BuildCareMenu() {
    QMainWindow* form = Form();
    const LanguagePack& pack = *m_context.pack;
    const std::uint32_t cp = pack.CodePage();
    auto text = [&](std::uint32_t id, const char* shortcut) {
        return TextFromCodePage(StartupString(pack, id) + shortcut, cp);
    };
    QMenu* care = form->menuBar()->addMenu(text(kStrMenuCare, ""));
    m_snacksAction = care->addAction(text(kStrMenuSnacks, "\tCtrl+H"));
    m_snacksAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    QObject::connect(m_snacksAction, &QAction::triggered, [this] { ShowSnacks(); });
    m_cleanUpAction = care->addAction(text(kStrMenuCleanUp, "\tCtrl+K"));
    m_cleanUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QObject::connect(m_cleanUpAction, &QAction::triggered, [this] { CleanUp(); });
    // Tidying is offered only when there is something to tidy.
    QObject::connect(care, &QMenu::aboutToShow, [this] {
        // Checked each time the menu opens, so the item follows the room's current state.
        m_cleanUpAction->setEnabled(m_room && m_room->Room().SomethingToClean());
    });
}

void TMainWnd::ShowSnacks() {
    if (!m_snacks)
        return;
    m_snacks->show();
    m_snacks->raise();
    m_snacks->activateWindow();
}

void TMainWnd::CleanUp() {
    if (m_room && m_room->Room().SomethingToClean())
        m_room->Room().CleanUp();
}

bool TMainWnd::StartPostman() {
    // Refused during shut-down too, so no thread starts while the workers are being ended.
    if (!m_room || m_postman || m_closing)
        return false;
    m_mailDelivered = false;
    // The end routine runs while the thread waits for it; the thread is freed later,
    // from the posted message. At shut-down nobody is left to read that message.
    m_postman = std::make_unique<CPostmanThread>(
        m_room->Room(), m_registry.get(), *this, m_room->Clock(), [this](bool) {
            // The routine's flag is unused; delivery is read from m_mailDelivered, which
            // MailDelivered sets.
            if (!m_closing)
                PostMessage(Handle(), kMsgPostmanEnded, 0, 0);
        });
    if (!m_postman->Start()) {
        // A failed start drops the object, so PostmanWalking stays false.
        m_postman.reset();
        return false;
    }
    return true;
}

void TMainWnd::PostmanEnded() {
    // EndWorkers may already have freed the postman and told onPostmanEnded, so a late posted
    // message does nothing.
    if (!m_postman)
        return;
    m_postman.reset();  // its thread has ended; this only joins it
    if (onPostmanEnded)
        onPostmanEnded(m_mailDelivered);
}

void TMainWnd::PlaySound(int id) {
    if (m_room)
        m_room->PlaySound(id);
}

bool TMainWnd::PeriodicRunning() const {
    return m_periodic && m_periodic->Running();
}

void TMainWnd::EndWorkers() {
    // All workers are asked to end before any wait begins, so none waits on another that was never
    // told. m_closing also stops the postman's end routine from posting.
    m_closing = true;
    if (m_periodic)
        m_periodic->Terminate();
    if (m_postman)
        m_postman->Terminate();
    if (m_room)
        m_room->Symbols().RequestEndAll();
    // Each wait keeps running the workers' calls onto this thread, so none is stuck.
    if (m_room)
        m_room->Symbols().StopAll();
    m_periodic.reset();
    // Read before the reset, so onPostmanEnded hears only when a postman was actually out.
    const bool walked = m_postman != nullptr;
    m_postman.reset();
    if (walked && onPostmanEnded)
        onPostmanEnded(m_mailDelivered);
}

void TMainWnd::RunStartup() {
    const std::string& folder = m_context.dataFolder;
    // Relative paths used later resolve inside the data folder.
    QDir::setCurrent(TextFromCodePage(folder, kCodePageUtf8));
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    m_cfg = std::make_unique<CCfgFile>(*m_context.cfgHost, CfgPaths::InFolder(folder));
    // Defaults come first, so a missing configuration file leaves them in force.
    m_cfg->SetDefaults();

    // Without a configuration the defaults stand until first-run setup exists; the file
    // is written at shut-down.
    if (FileExists(m_cfg->Paths().config) && !LoadConfiguration()) {
        Abort();
        return;
    }

    const std::vector<std::string> problems = MigrateOldDrawerFiles(folder);
    // Migration problems are reported, but start-up goes on.
    if (!problems.empty()) {
        std::string detail;
        for (const std::string& p : problems)
            detail += "\n" + p;
        Report(kStrMigrationFailed, detail);
    }

    const CfgPoint pos = m_cfg->MainWindowPos();
    Form()->move(pos.x, pos.y);

    // A font size of zero counts as unset and becomes 9.
    if (m_cfg->FontSize() == 0)
        m_cfg->SetFontSize(kDefaultFontSize);
    SetTitle();
    StartRoom();
}

TMainWnd::~TMainWnd() {
    // A second EndWorkers after ShutDown finds the periodic caller and postman already gone and
    // only asks the room symbols again.
    EndWorkers();
}

void TMainWnd::StartRoom() {
    const LanguagePack& pack = *m_context.pack;
    const PackageLanguages languages{m_context.systemLanguageId, m_context.languageId};
    // Built-in packages are installed only when a program folder is given; failures are listed and
    // start-up continues.
    if (!m_context.programFolder.empty()) {
        const InstallReport installed = InstallBuiltInPackages(
            m_context.programFolder, m_context.dataFolder, m_context.languageId);
        if (!installed.failed.empty()) {
            std::string detail;
            for (const std::string& f : installed.failed)
                detail += "\n" + f;
            Report(kStrMessageCaption, detail);
        }
    }

    // Every file found is named on the splash window; nothing waits between files.
    m_registry = std::make_unique<UPlugin>();
    {
        // Scoped, so the splash window goes away as soon as the scan ends.
        std::unique_ptr<SplashWindow> splash;
        if (!m_context.noSplash)
            splash = std::make_unique<SplashWindow>("MossKit", pack.CodePage());
        const std::string loading = pack.String(kStrLoadingFile);
        m_registry->Scan(m_context.dataFolder, DiskFolderLister{}, [&](const std::string& name) {
            if (splash)
                splash->Show(loading + name);
        });
    }

    QWidget* client = Form()->centralWidget();
    m_room = std::make_unique<RoomPanel>(client, kStripWidth, 0, m_context.programFolder);
    CRoom& room = m_room->Room();
    room.SetPetKind(m_cfg->Pet().Kind());
    room.Initialise();
    const RoomChoice choice = ChooseRoomPackage(*m_registry, m_cfg->RoomPackage(), languages);
    if (!choice.path.empty()) {
        // When the configured room package was not matched, the chosen package's file name is
        // stored in its place.
        if (!choice.matched)
            m_cfg->SetRoomPackage(FileNamePart(choice.path));
        // A room package that fails to load is reported; the room keeps running without it.
        if (Status loaded = room.LoadRoomPackage(choice.path, languages); !loaded.ok())
            Report(kStrMessageCaption, choice.path + ": " + loaded.error().Describe());
    }
    // The first picture is there before the window first shows.
    room.Tick();
    SetTimer(Handle(), kRoomTimer, kRoomTickMs);

    // Made after the room, since it holds pointers to the room's clock and plate.
    m_snacks = std::make_unique<TOyatsuWnd>(
        OyatsuWndContext{m_registry.get(), &pack, languages, &m_room->Clock(), &m_room->Plate()});
    m_periodic = std::make_unique<CPeriodical>(m_room->Clock(), kReapPeriodMs,
                                               [this] { m_room->Symbols().Reap(); });
    m_periodic->Start();
}

void TMainWnd::StopRoom() {
    // The timer is killed first, so no Tick reaches a stopped room.
    KillTimer(Handle(), kRoomTimer);
    if (m_room)
        m_room->Room().Stop();
}

bool TMainWnd::LoadConfiguration() {
    if (m_cfg->Load().ok())
        return true;
    // The unreadable file has been reported and moved aside by now. A declined older
    // layout stays in place: then there is nothing to replace it with.
    if (FileExists(m_cfg->Paths().config) || !m_cfg->BackupLoads())
        return false;
    const LanguagePack& pack = *m_context.pack;
    // Any answer but yes keeps the backup unused and aborts the start-up.
    if (MessageBox(Handle(), StartupString(pack, kStrUseBackupConfig),
                   StartupString(pack, kStrMessageCaption), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    Status restored = m_cfg->RestoreBackup();
    if (!restored.ok()) {
        Report(kStrMessageCaption, restored.error().Describe());
        return false;
    }
    // The configuration is read again after the restore, and that result decides.
    return m_cfg->Load().ok();
}

void TMainWnd::SetTitle() {
    const std::string title =
        "MossKit (" + m_cfg->Pet().PetName() + StartupString(*m_context.pack, kStrTitleEnd);
    Form()->setWindowTitle(TextFromCodePage(title, m_context.pack->CodePage()));
}

void TMainWnd::Abort() {
    m_aborted = true;
    // Posting instead of closing now lets Create finish first, since Abort runs inside start-up.
    PostMessage(Handle(), WM_CLOSE, 0, 0);
}

void TMainWnd::Show() {
    Form()->show();
    Form()->raise();
    Form()->activateWindow();
}

void TMainWnd::BringForward() {
    QMainWindow* form = Form();
    if (form->isMinimized())
        form->showNormal();
    form->show();
    form->raise();
    form->activateWindow();
}

void TMainWnd::Report(std::uint32_t headingId, const std::string& detail) {
    const LanguagePack& pack = *m_context.pack;
    // Passing kStrMessageCaption as the heading shows the detail alone, with the caption only in
    // the title bar.
    const std::string heading =
        headingId == kStrMessageCaption ? std::string() : StartupString(pack, headingId);
    MessageBox(Handle(), heading + (heading.empty() ? "" : "\n") + detail,
               StartupString(pack, kStrMessageCaption), MB_OK | MB_ICONERROR);
}

void TMainWnd::ShutDown() {
    // Order: snack window, workers, room timer; only then is the configuration saved, and never
    // after an aborted start-up, so a configuration left unread is not overwritten.
    if (m_snacks)
        m_snacks->close();
    EndWorkers();
    StopRoom();
    if (!m_aborted) {
        // The position is read before the window is hidden.
        const QPoint pos = Form()->pos();
        m_cfg->SetMainWindowPos(CfgPoint{pos.x(), pos.y()});
        Form()->hide();
        // Never silent: a lost configuration is the pet's life.
        if (Status saved = m_cfg->Save(); !saved.ok()) {
            Report(kStrSaveConfigFailed, saved.error().Describe());
        }
    }
    // An aborted start-up ends the message loop with kExitStartupAborted, a normal one with 0.
    PostQuitMessage(m_aborted ? kExitStartupAborted : 0);
    DestroyWindow(Handle());
}

LRESULT TMainWnd::WindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ShutDown();
        return 0;
    }
    if (message == kMsgPostmanEnded) {
        PostmanEnded();
        return 0;
    }
    if (message == WM_TIMER && wParam == kRoomTimer) {
        if (m_room)
            m_room->Room().Tick();
        return 0;
    }
    // Every message handled above returns 0; all others go to the default handling.
    return DefWindowProc(message, wParam, lParam);
}

}  // namespace mk
