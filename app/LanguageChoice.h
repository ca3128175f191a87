// Which language pack the program speaks: the override pack "MK21_RES.mklang" when it
// is there, otherwise the pack of the system language, falling back to English.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/LanguagePack.h"
#include "base/Result.h"

namespace mk {

struct LanguageDefault {
    std::uint16_t languageId;
    std::uint8_t charset;
    const char* packFile;
};

inline constexpr char kOverridePackFile[] = "MK21_RES.mklang";
inline constexpr char kEnglishPackFile[] = "MK_ENU.mklang";
// String 100 of the override pack names the language it holds.
inline constexpr std::uint32_t kLanguageCodeString = 100;

// The pack and character set for a system language id (English for any other id).
LanguageDefault DefaultForSystemLanguage(std::uint16_t systemLanguageId);
// Language and character set for an override pack's code ("JPN", "cht", …); nothing for
// an unknown code.
std::optional<LanguageDefault> LanguageForCode(const std::string& code);

struct InterfaceLanguage {
    LanguagePack pack;
    std::uint16_t languageId = 0;
    std::uint8_t charset = 0;
    std::string packPath;
    // Packs that were there but could not be read: path and reason, for the error
    // window. The files themselves are left alone.
    std::vector<std::string> unreadablePacks;
};

// Loads the interface language from the packs in `folder`. Fails only when no pack at
// all can be read.
Result<InterfaceLanguage> LoadInterfaceLanguage(const std::string& folder,
                                                std::uint16_t systemLanguageId);

}  // namespace mk
