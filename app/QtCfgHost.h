// The configuration's view of the running program: texts from the language pack, the
// installed fonts, and its two questions asked with message boxes.
#pragma once

#include "app/CfgHost.h"
#include "app/LanguagePack.h"

namespace mk {

class QtCfgHost : public CfgHost {
  public:
    QtCfgHost(const LanguagePack& pack, std::uint16_t systemLanguageId,
              std::uint32_t interfaceCharset);

    std::string LanguageString(std::uint32_t id) override;
    bool FontInstalled(const std::string& name) override;
    std::string IconFontName() override;
    std::uint32_t IconFontCharset() override;
    std::uint16_t SystemLanguageId() override { return m_systemLanguageId; }
    std::uint32_t InterfaceCharset() override { return m_interfaceCharset; }
    int Random15() override;
    bool AskConvertOldConfig() override;
    void ShowConfigError(const std::string& text, const std::string& button) override;

  private:
    const LanguagePack& m_pack;
    std::uint16_t m_systemLanguageId;
    std::uint32_t m_interfaceCharset;
};

}  // namespace mk
