// TMainWnd: the main window. Constructing it runs the start-up sequence (configuration,
// old drawer names, position, title); closing it runs the shut-down (position stored,
// configuration saved) and ends the message loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CfgFile.h"
#include "app/LanguagePack.h"
#include "editor/MKEditExports.h"
#include "platform/Window.h"

class QMainWindow;

namespace mk {

class RoomPanel;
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

class TMainWnd : public platform::Window {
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

    MainWndContext m_context;
    std::unique_ptr<CCfgFile> m_cfg;
    std::unique_ptr<UPlugin> m_registry;
    std::unique_ptr<RoomPanel> m_room;
    bool m_aborted = false;
};

}  // namespace mk
