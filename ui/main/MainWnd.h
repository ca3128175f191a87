// TMainWnd: the main window. Constructing it runs the start-up sequence (configuration,
// old drawer names, position, title); closing it runs the shut-down (position stored,
// configuration saved) and ends the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/CfgFile.h"
#include "app/LanguagePack.h"
#include "editor/MKEditExports.h"
#include "platform/Window.h"
#include "room/PostmanWalk.h"

class QAction;
class QMainWindow;

namespace mk {

class CPeriodical;
class CPostmanThread;
class RoomPanel;
class TOyatsuWnd;
class UPlugin;

struct MainWndContext {
    std::string dataFolder;
    const LanguagePack* pack = nullptr;
    CfgHost* cfgHost = nullptr;
    std::uint16_t languageId = 0;
    editor::ModifyShortCutNameFn modifyShortCutName = nullptr;
    std::string programFolder;           // built-in packages, pictures and cursors
    std::uint16_t systemLanguageId = 0;  // judges the packages' regions
    bool noSplash = false;
};

// Exit code of a run whose start-up was given up (unreadable configuration and the
// like), so scripts can tell it from a normal end.
inline constexpr int kExitStartupAborted = 2;

class TMainWnd : public platform::Window, public PostmanHost {
  public:
    static constexpr int kClientWidth = 384;
    static constexpr int kClientHeight = 260;

    // Creates the window and runs the start-up. The window is not shown yet.
    static TMainWnd* Create(MainWndContext context);

    bool StartupAborted() const { return m_aborted; }
    const CCfgFile& Config() const { return *m_cfg; }
    void Show();
    // A second start asked for us: restore when minimised, then to the front.
    void BringForward();

    platform::LRESULT WindowProc(std::uint32_t message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

    ~TMainWnd() override;
    // The room, once start-up has made it; null before and after an aborted start-up.
    RoomPanel* Room() const { return m_room.get(); }
    const UPlugin* Registry() const { return m_registry.get(); }

    // The snack window, made at start-up with the room; null without a room.
    TOyatsuWnd* Snacks() const { return m_snacks.get(); }
    // The snack command: shows the snack window.
    void ShowSnacks();
    // The tidy-up command: snack and droppings leave the room.
    void CleanUp();
    QAction* SnacksAction() const { return m_snacksAction; }
    QAction* CleanUpAction() const { return m_cleanUpAction; }

    // Sends the postman across the room; refused (false) without a room or while he is
    // on his way. When his walk has ended (given up at shut-down included) onPostmanEnded
    // hears, on the user-interface thread, whether he handed the mail over.
    bool StartPostman();
    bool PostmanWalking() const { return m_postman != nullptr; }
    std::function<void(bool delivered)> onPostmanEnded;

    // True while the periodic caller runs.
    bool PeriodicRunning() const;

    void MailDelivered() override { m_mailDelivered = true; }
    void PlaySound(int id) override;

  private:
    explicit TMainWnd(MainWndContext context);

    QMainWindow* Form() const;
    void BuildForm();
    void RunStartup();
    bool LoadConfiguration();
    void SetTitle();
    void Abort();
    void ShutDown();
    void Report(std::uint32_t headingId, const std::string& detail);
    void StartRoom();
    void StopRoom();
    void BuildCareMenu();
    // Asks every worker of the room to end, then waits for each.
    void EndWorkers();
    void PostmanEnded();

    MainWndContext m_context;
    std::unique_ptr<CCfgFile> m_cfg;
    std::unique_ptr<UPlugin> m_registry;
    std::unique_ptr<RoomPanel> m_room;
    // What draws into or through the room comes after it, so it goes first.
    std::unique_ptr<TOyatsuWnd> m_snacks;
    std::unique_ptr<CPeriodical> m_periodic;
    std::unique_ptr<CPostmanThread> m_postman;
    QAction* m_snacksAction = nullptr;
    QAction* m_cleanUpAction = nullptr;
    bool m_mailDelivered = false;
    bool m_closing = false;
    bool m_aborted = false;
};

}  // namespace mk
