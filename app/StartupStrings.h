// Language string ids of the start-up's own messages, with English texts for when the
// pack lacks them (an older or damaged pack must not leave a message box empty).
#pragma once

#include <cstdint>
#include <string>

#include "app/LanguagePack.h"

namespace mk {

inline constexpr std::uint32_t kStrUnreadablePack = 20000;
inline constexpr std::uint32_t kStrUseBackupConfig = 20001;
inline constexpr std::uint32_t kStrSaveConfigFailed = 20002;
inline constexpr std::uint32_t kStrConvertOldConfig = 20003;
inline constexpr std::uint32_t kStrMessageCaption = 20004;
inline constexpr std::uint32_t kStrMigrationFailed = 20005;
inline constexpr std::uint32_t kStrMenuFile = 5180;
inline constexpr std::uint32_t kStrMenuQuit = 5188;
inline constexpr std::uint32_t kStrMenuCare = 5189;
inline constexpr std::uint32_t kStrMenuSnacks = 5194;
inline constexpr std::uint32_t kStrMenuCleanUp = 5198;
inline constexpr std::uint32_t kStrTitleEnd = 6981;

// The pack's text, or the English text built in for these ids.
std::string StartupString(const LanguagePack& pack, std::uint32_t id);

}  // namespace mk
