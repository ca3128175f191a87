// What the configuration needs from the running program: language strings, fonts,
// language ids, randomness and the two questions it may put to the user. The program
// implements it over the window system; tests and mkutil use CfgHeadlessHost.
#pragma once

#include <cstdint>
#include <string>

namespace mk {

class CfgHost {
  public:
    virtual ~CfgHost() = default;
    // Interface text by number, as bytes in the interface code page; "" when missing.
    virtual std::string LanguageString(std::uint32_t id) = 0;
    virtual bool FontInstalled(const std::string& name) = 0;
    virtual std::string IconFontName() = 0;
    virtual std::uint32_t IconFontCharset() = 0;
    virtual std::uint16_t SystemLanguageId() = 0;
    virtual std::uint32_t InterfaceCharset() = 0;
    virtual int Random15() = 0;  // 0..32767
    // A configuration of the older layout was found: true when the user agrees to
    // take it over.
    virtual bool AskConvertOldConfig() = 0;
    // The configuration could not be read; shows text with one button.
    virtual void ShowConfigError(const std::string& text, const std::string& button) = 0;
};

}  // namespace mk
