/*
 * Fills the configuration with defaults drawn from the host (font, language, random closeness and
 * personality) and gives range-checked access to the mail address, agent tables and sleep values.
 * SetDefaults clears every field to CfgData's defaults, then calls ResetMind, which rebuilds only
 * the mind tables and sleep values. Stored texts pass through Cut so they never exceed their byte
 * limits.
 */
#include "app/CfgFile.h"

#include <algorithm>

namespace mk {
namespace {

// Placeholder texts of a new configuration: they name the field and are never working
// server names or addresses.
constexpr const char* kPlaceholderSmtp = "SMTP server";
constexpr const char* kPlaceholderPopServer = "POP server";
constexpr const char* kPlaceholderPopAccount = "POP account";
constexpr const char* kPlaceholderMail = "mail address";
constexpr const char* kPlaceholderUser = "user name";
constexpr const char* kPlaceholderPassword = "password";

// The default font's name comes from a 64-byte buffer.
constexpr std::size_t kMaxDefaultFontBytes = 63;

// Agent tables are reached by cell index; other indices are refused or ignored.
template <class T>
bool CopyOut(const std::array<T, kMindCellCount>& tables, int index, T& out) {
    // Negative indices are refused before the cast to size_t, where they would otherwise wrap to a
    // huge index.
    if (index < 0 || index >= kMindCellCount)
        return false;
    out = tables[static_cast<std::size_t>(index)];
    return true;
}

template <class T>
void CopyIn(std::array<T, kMindCellCount>& tables, int index, const T& value) {
    if (index >= 0 && index < kMindCellCount)
        tables[static_cast<std::size_t>(index)] = value;
}

}  // namespace

CfgPaths CfgPaths::InFolder(const std::string& folder) {
    // A folder "data" gives "data/MossKitConfig.mkc", "data/tmp.mkc" and "data/MossKitConfig.bak",
    // always joined with "/".
    return {folder, folder + "/MossKitConfig.mkc", folder + "/tmp.mkc",
            folder + "/MossKitConfig.bak"};
}

std::uint32_t ForeignLanguageFor(std::uint16_t systemLanguageId) {
    switch (systemLanguageId) {
        case 1041:
            return 1;
        case 2052:
            return 2;
        case 1028:
            return 3;
        case 1042:
            return 4;
        // Every language id not listed maps to 0.
        default:
            return 0;
    }
}

CCfgFile::CCfgFile(CfgHost& host, CfgPaths paths) : m_host(host), m_paths(std::move(paths)) {}

// Keeps the first min(size, limit) bytes: a 300-byte text with the default limit of 255 keeps 255.
std::string CCfgFile::Cut(std::string_view v, std::size_t limit) {
    return std::string(v.substr(0, std::min(v.size(), limit)));
}

void CCfgFile::SetDefaults() {
    // Starting from a fresh CfgData gives every field not assigned below its struct default.
    m_data = CfgData{};
    m_data.smtpServer = kPlaceholderSmtp;
    m_data.popServer = kPlaceholderPopServer;
    m_data.popAccount = kPlaceholderPopAccount;
    m_data.mailLocalPart = kPlaceholderMail;
    m_data.userName = kPlaceholderUser;
    m_data.password = kPlaceholderPassword;

    const std::string preferred =
        Cut(m_host.LanguageString(kStringDefaultFont), kMaxDefaultFontBytes);
    // An empty or uninstalled preferred font falls back to the icon font and its charset.
    if (!preferred.empty() && m_host.FontInstalled(preferred)) {
        m_data.fontName = preferred;
        m_data.fontCharset = m_host.InterfaceCharset();
    } else {
        m_data.fontName = Cut(m_host.IconFontName());
        m_data.fontCharset = m_host.IconFontCharset();
    }
    m_data.foreignLanguage = ForeignLanguageFor(m_host.SystemLanguageId());
    // The remainder lies in 0..50, so closeness is 30..80; a Random15 result of 100 gives 100 % 51
    // = 49, so closeness is 79.
    m_data.closeness = 30 + static_cast<std::uint32_t>(m_host.Random15()) % 51;
    ResetMind();
}

void CCfgFile::ResetMind() {
    // The lambda captures this, so each random draw DrawPersonality makes goes through m_host.
    m_data.mind = BuildDefaultMind(DrawPersonality([this] { return m_host.Random15(); }));
    // Sleep values return to {0, 0, 0, 36000} from a fresh CfgData.
    m_data.sleep = CfgData{}.sleep;
}

std::string CCfgFile::MailAddress() const {
    // With an empty domain no trailing "@" is added.
    if (m_data.mailDomain.empty())
        return m_data.mailLocalPart;
    return m_data.mailLocalPart + "@" + m_data.mailDomain;
}

void CCfgFile::SetMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    // "a@b@c" splits into local part "a" and domain "b@c". Without an "@", substr(0, npos) keeps
    // the whole text and the domain is cleared.
    m_data.mailLocalPart = Cut(address.substr(0, at));
    m_data.mailDomain = at == std::string_view::npos ? std::string() : Cut(address.substr(at + 1));
}

bool CCfgFile::GetAgentCell(int index, CagnT& out) const {
    return CopyOut(m_data.mind.cells, index, out);
}
void CCfgFile::SetAgentCell(int index, const CagnT& cell) {
    CopyIn(m_data.mind.cells, index, cell);
}
bool CCfgFile::GetAgentWeights(int index, CAesT& out) const {
    return CopyOut(m_data.mind.weights, index, out);
}
void CCfgFile::SetAgentWeights(int index, const CAesT& table) {
    CopyIn(m_data.mind.weights, index, table);
}
bool CCfgFile::GetAgentPreferences(int index, CAspT& out) const {
    return CopyOut(m_data.mind.preferences, index, out);
}
void CCfgFile::SetAgentPreferences(int index, const CAspT& table) {
    CopyIn(m_data.mind.preferences, index, table);
}

std::uint32_t CCfgFile::SleepValue(int index) const {
    // Out-of-range reads give 0, not an error.
    if (index < 0 || index >= static_cast<int>(m_data.sleep.size()))
        return 0;
    return m_data.sleep[static_cast<std::size_t>(index)];
}

void CCfgFile::SetSleepValue(int index, std::uint32_t v) {
    if (index >= 0 && index < static_cast<int>(m_data.sleep.size()))
        m_data.sleep[static_cast<std::size_t>(index)] = v;
}

}  // namespace mk
