// CCfgFile: the one configuration object of the program. It holds every setting, the
// pet's record and its mind tables, fills them with defaults, and loads and saves them
// as "MossKitConfig.mkc" in the data folder without ever leaving that file half written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/CfgFormat.h"
#include "app/CfgHost.h"
#include "base/Result.h"

namespace mk {

// Where the configuration lives. The folder is the data folder: files moved aside and
// the older layout's copy go there.
struct CfgPaths {
    std::string folder;
    std::string config;
    std::string temp;
    std::string backup;

    // The standard names inside a data folder.
    static CfgPaths InFolder(const std::string& folder);
};

// Steps of a save, reported to the save-step hook after each one is done.
enum class CfgSaveStep {
    kTempWritten = 1,   // "tmp.mkc" written, packed and synced
    kBackupCopied = 2,  // the previous configuration copied to the backup name
    kReplaced = 3,      // the temporary file renamed over the configuration
};

class CCfgFile {
  public:
    // The largest configuration file we read: real ones are well under a megabyte.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    // Language strings: the unreadable-file message, its button, the name the file is
    // moved to, and the preferred default font.
    static constexpr std::uint32_t kStringErrorText1 = 6521;
    static constexpr std::uint32_t kStringErrorText2 = 6522;
    static constexpr std::uint32_t kStringErrorText3 = 6523;
    static constexpr std::uint32_t kStringErrorButton = 6524;
    static constexpr std::uint32_t kStringDamagedName = 6525;
    static constexpr std::uint32_t kStringDefaultFont = 6520;

    CCfgFile(CfgHost& host, CfgPaths paths);

    const CfgPaths& Paths() const { return m_paths; }
    void SetPaths(CfgPaths paths) { m_paths = std::move(paths); }

    // Every field to its default, a new mind included.
    void SetDefaults();
    // Only the mind: a new personality's tables and fresh sleep bookkeeping.
    void ResetMind();

    // Reads the configuration file. An older layout is converted when the user agrees
    // (a copy of the file is kept as "MossKitConfig.old"). A file that cannot be read is
    // reported to the user and moved aside in the data folder, and the settings held
    // stay as they were. A missing file is an error that creates nothing and shows
    // nothing: start-up checks for it and runs the first-run setup instead.
    Status Load();
    // Writes a temporary file, keeps the previous configuration as the backup, then
    // renames the temporary file over the configuration: a crash at any point leaves a
    // complete configuration behind.
    Status Save();
    // Whether the backup file exists and would load.
    bool BackupLoads() const;
    // Puts the backup in place of the configuration file (in one step); Load follows.
    Status RestoreBackup();
    // Called after each step of Save; tests use it to stop a save part-way.
    void SetSaveStepHook(std::function<void(CfgSaveStep)> hook) { m_saveHook = std::move(hook); }

    const CfgData& Data() const { return m_data; }

    // --- account ---
    const std::string& SmtpServer() const { return m_data.smtpServer; }
    void SetSmtpServer(std::string_view v) { m_data.smtpServer = Cut(v); }
    const std::string& PopServer() const { return m_data.popServer; }
    void SetPopServer(std::string_view v) { m_data.popServer = Cut(v); }
    const std::string& PopAccount() const { return m_data.popAccount; }
    void SetPopAccount(std::string_view v) { m_data.popAccount = Cut(v); }
    // "local@domain", or the local part alone when there is no domain.
    std::string MailAddress() const;
    // Split at the first "@"; without one, everything is the local part.
    void SetMailAddress(std::string_view address);
    const std::string& MailLocalPart() const { return m_data.mailLocalPart; }
    const std::string& MailDomain() const { return m_data.mailDomain; }
    const std::string& UserName() const { return m_data.userName; }
    void SetUserName(std::string_view v) { m_data.userName = Cut(v); }
    bool PasswordSaved() const { return m_data.passwordSaved; }
    void SetPasswordSaved(bool v) { m_data.passwordSaved = v; }
    const std::string& Password() const { return m_data.password; }
    void SetPassword(std::string_view plain) { m_data.password = Cut(plain, kMaxCfgPasswordBytes); }
    bool LeaveMailOnServer() const { return m_data.leaveMailOnServer; }
    void SetLeaveMailOnServer(bool v) { m_data.leaveMailOnServer = v; }
    bool PeriodicCheck() const { return m_data.periodicCheck; }
    void SetPeriodicCheck(bool v) { m_data.periodicCheck = v; }
    std::uint16_t CheckIntervalMinutes() const { return m_data.checkIntervalMinutes; }
    void SetCheckIntervalMinutes(std::uint16_t v) { m_data.checkIntervalMinutes = v; }
    std::uint32_t Reserved13() const { return m_data.reserved13; }
    void SetReserved13(std::uint32_t v) { m_data.reserved13 = v; }
    bool KeepSentMail() const { return m_data.keepSentMail; }
    void SetKeepSentMail(bool v) { m_data.keepSentMail = v; }
    const std::string& PostmanSignature() const { return m_data.postmanSignature; }
    void SetPostmanSignature(std::string_view v) {
        m_data.postmanSignature = Cut(v, kMaxCfgSignatureBytes);
    }
    const std::string& PetSignature() const { return m_data.petSignature; }
    void SetPetSignature(std::string_view v) {
        m_data.petSignature = Cut(v, kMaxCfgSignatureBytes);
    }
    const std::string& PopServerState() const { return m_data.popServerState; }
    void SetPopServerState(std::string_view v) {
        m_data.popServerState = Cut(v, kMaxCfgServerStateBytes);
    }
    bool UseApop() const { return m_data.useApop; }
    void SetUseApop(bool v) { m_data.useApop = v; }
    std::uint32_t SmtpPort() const { return m_data.smtpPort; }
    void SetSmtpPort(std::uint32_t v) { m_data.smtpPort = v; }
    std::uint32_t Pop3Port() const { return m_data.pop3Port; }
    void SetPop3Port(std::uint32_t v) { m_data.pop3Port = v; }
    std::uint32_t Reserved22() const { return m_data.reserved22; }
    void SetReserved22(std::uint32_t v) { m_data.reserved22 = v; }
    bool UnreadOnly() const { return m_data.unreadOnly; }
    void SetUnreadOnly(bool v) { m_data.unreadOnly = v; }

    // --- display and behaviour ---
    std::uint32_t FontCharset() const { return m_data.fontCharset; }
    void SetFontCharset(std::uint32_t v) { m_data.fontCharset = v; }
    bool AutoRegisterFriends() const { return m_data.autoRegisterFriends; }
    void SetAutoRegisterFriends(bool v) { m_data.autoRegisterFriends = v; }
    const std::string& RoomPackage() const { return m_data.roomPackage; }
    void SetRoomPackage(std::string_view v) { m_data.roomPackage = Cut(v); }
    const std::string& FontName() const { return m_data.fontName; }
    void SetFontName(std::string_view v) { m_data.fontName = Cut(v); }
    std::uint32_t FontSize() const { return m_data.fontSize; }
    void SetFontSize(std::uint32_t v) { m_data.fontSize = v; }
    // 0 Western, 1 Japanese, 2 Simplified Chinese, 3 Traditional Chinese, 4 Korean.
    std::uint32_t ForeignLanguage() const { return m_data.foreignLanguage; }
    void SetForeignLanguage(std::uint32_t v) { m_data.foreignLanguage = v; }
    bool ForeignForAscii() const { return m_data.foreignForAscii; }
    void SetForeignForAscii(bool v) { m_data.foreignForAscii = v; }
    bool SoundOn() const { return m_data.soundOn; }
    void SetSoundOn(bool v) { m_data.soundOn = v; }
    std::uint32_t Reserved30() const { return m_data.reserved30; }
    void SetReserved30(std::uint32_t v) { m_data.reserved30 = v; }
    bool WarnBeforePetSend() const { return m_data.warnBeforePetSend; }
    void SetWarnBeforePetSend(bool v) { m_data.warnBeforePetSend = v; }

    // --- window places ---
    CfgPoint MainWindowPos() const { return m_data.mainWindowPos; }
    void SetMainWindowPos(CfgPoint v) { m_data.mainWindowPos = v; }
    std::uint32_t RxListPaneHeight() const { return m_data.rxListPaneHeight; }
    void SetRxListPaneHeight(std::uint32_t v) { m_data.rxListPaneHeight = v; }
    std::uint32_t TxListPaneHeight() const { return m_data.txListPaneHeight; }
    void SetTxListPaneHeight(std::uint32_t v) { m_data.txListPaneHeight = v; }
    CfgPoint RxWindowPos() const { return m_data.rxWindowPos; }
    void SetRxWindowPos(CfgPoint v) { m_data.rxWindowPos = v; }
    CfgPoint RxWindowSize() const { return m_data.rxWindowSize; }
    void SetRxWindowSize(CfgPoint v) { m_data.rxWindowSize = v; }
    CfgPoint TxWindowPos() const { return m_data.txWindowPos; }
    void SetTxWindowPos(CfgPoint v) { m_data.txWindowPos = v; }
    CfgPoint TxWindowSize() const { return m_data.txWindowSize; }
    void SetTxWindowSize(CfgPoint v) { m_data.txWindowSize = v; }
    CfgPoint ComposeWindowPos() const { return m_data.composeWindowPos; }
    void SetComposeWindowPos(CfgPoint v) { m_data.composeWindowPos = v; }
    CfgPoint ComposeWindowSize() const { return m_data.composeWindowSize; }
    void SetComposeWindowSize(CfgPoint v) { m_data.composeWindowSize = v; }

    // --- owner and pet ---
    std::uint32_t Closeness() const { return m_data.closeness; }
    void SetCloseness(std::uint32_t v) { m_data.closeness = v; }
    std::uint32_t BirthdayMonth() const { return m_data.birthdayMonth; }
    void SetBirthdayMonth(std::uint32_t v) { m_data.birthdayMonth = v; }
    std::uint32_t BirthdayDay() const { return m_data.birthdayDay; }
    void SetBirthdayDay(std::uint32_t v) { m_data.birthdayDay = v; }
    std::uint32_t PanelStyle() const { return m_data.panelStyle; }
    void SetPanelStyle(std::uint32_t v) { m_data.panelStyle = v; }
    std::uint32_t PresentsReceived() const { return m_data.presentsReceived; }
    void SetPresentsReceived(std::uint32_t v) { m_data.presentsReceived = v; }

    // The pet record: copied whole, or reached in place for single fields.
    CPetProperty GetPetProperty() const { return m_data.pet; }
    void SetPetProperty(const CPetProperty& pet) { m_data.pet = pet; }
    CPetProperty& Pet() { return m_data.pet; }
    const CPetProperty& Pet() const { return m_data.pet; }

    // Agent tables by cell index 0..29: getters refuse other indices with false,
    // setters ignore them.
    bool GetAgentCell(int index, CagnT& out) const;
    void SetAgentCell(int index, const CagnT& cell);
    bool GetAgentWeights(int index, CAesT& out) const;
    void SetAgentWeights(int index, const CAesT& table);
    bool GetAgentPreferences(int index, CAspT& out) const;
    void SetAgentPreferences(int index, const CAspT& table);

    // The pet's sleep bookkeeping, four values (index 0..3; others read 0).
    std::uint32_t SleepValue(int index) const;
    void SetSleepValue(int index, std::uint32_t v);

  private:
    static std::string Cut(std::string_view v, std::size_t limit = kMaxCfgTextBytes);
    Status Refuse(const Error& why);
    void Step(CfgSaveStep step) {
        if (m_saveHook)
            m_saveHook(step);
    }

    CfgHost& m_host;
    CfgPaths m_paths;
    CfgData m_data;
    std::function<void(CfgSaveStep)> m_saveHook;
};

// The foreign-language setting a system language implies (Japanese 1, Simplified
// Chinese 2, Traditional Chinese 3, Korean 4, anything else 0).
std::uint32_t ForeignLanguageFor(std::uint16_t systemLanguageId);

}  // namespace mk
