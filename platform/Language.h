// The system language id, from the locale: the five languages the program has texts
// for, and English for every other locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace mk::platform {

inline constexpr std::uint16_t kLangJapanese = 1041;
inline constexpr std::uint16_t kLangChineseTaiwan = 1028;
inline constexpr std::uint16_t kLangChinesePrc = 2052;
inline constexpr std::uint16_t kLangGerman = 1031;
inline constexpr std::uint16_t kLangEnglish = 1033;

// "ja_JP.UTF-8", "zh-TW", "de" …; the language part in any case, region upper or lower.
std::uint16_t SystemLanguageIdFromLocale(std::string_view localeName);
// From the toolkit's system locale (LC_ALL, LC_MESSAGES, LANG).
std::uint16_t GetSystemDefaultLangID();

}  // namespace mk::platform
