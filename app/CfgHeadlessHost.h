// A CfgHost without a window system, answering from plain fields: used by mkutil and
// by tests, which can also read back what was asked and shown.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CfgHost.h"

namespace mk {

class CfgHeadlessHost : public CfgHost {
  public:
    std::map<std::uint32_t, std::string> strings;
    std::set<std::string> installedFonts;
    std::string iconFontName = "Sans";
    std::uint32_t iconFontCharset = 0;
    std::uint16_t systemLanguageId = 1033;
    std::uint32_t interfaceCharset = 0;
    // Draws 0..32767; by default a fixed sequence, so runs repeat.
    std::function<int()> random;
    bool acceptOldConfig = true;

    int convertQuestions = 0;
    std::vector<std::string> shownErrors;

    CfgHeadlessHost();

    std::string LanguageString(std::uint32_t id) override;
    bool FontInstalled(const std::string& name) override;
    std::string IconFontName() override { return iconFontName; }
    std::uint32_t IconFontCharset() override { return iconFontCharset; }
    std::uint16_t SystemLanguageId() override { return systemLanguageId; }
    std::uint32_t InterfaceCharset() override { return interfaceCharset; }
    int Random15() override;
    bool AskConvertOldConfig() override;
    void ShowConfigError(const std::string& text, const std::string& button) override;
};

}  // namespace mk
