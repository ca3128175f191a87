/*
 * Answers the configuration's questions from the language pack and Qt. Texts come from the pack,
 * and font names are converted between the pack's code page and Qt text. The two prompts are
 * message boxes built from start-up texts. The pack is held by reference, so it must outlive this
 * object.
 */
#include "app/QtCfgHost.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstdlib>

#include "app/StartupStrings.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"

namespace mk {

QtCfgHost::QtCfgHost(const LanguagePack& pack, std::uint16_t systemLanguageId,
                     std::uint32_t interfaceCharset)
    : m_pack(pack), m_systemLanguageId(systemLanguageId), m_interfaceCharset(interfaceCharset) {}

std::string QtCfgHost::LanguageString(std::uint32_t id) {
    return m_pack.String(id);
}

bool QtCfgHost::FontInstalled(const std::string& name) {
    // The name arrives in the pack's code page and is converted before it is compared with Qt's
    // family names.
    return QFontDatabase::families().contains(platform::TextFromCodePage(name, m_pack.CodePage()));
}

std::string QtCfgHost::IconFontName() {
    return platform::TextToCodePage(QApplication::font().family(), m_pack.CodePage());
}

// The toolkit's default font covers the interface language's script, so it takes the
// interface character set.
std::uint32_t QtCfgHost::IconFontCharset() {
    return m_interfaceCharset;
}

int QtCfgHost::Random15() {
    // Keeps the low 15 bits of std::rand, giving 0 to 32767.
    return std::rand() & 0x7FFF;
}

bool QtCfgHost::AskConvertOldConfig() {
    // Only a Yes answer converts; any other result counts as a refusal.
    return platform::MessageBox(nullptr, StartupString(m_pack, kStrConvertOldConfig),
                                StartupString(m_pack, kStrMessageCaption),
                                platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void QtCfgHost::ShowConfigError(const std::string& text, const std::string& /*button*/) {
    // The requested button text is not used; the box always shows OK.
    platform::MessageBox(nullptr, text, StartupString(m_pack, kStrMessageCaption),
                         platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace mk
