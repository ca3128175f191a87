// Modal message boxes. Texts are bytes in the process code page. For unattended runs the
// boxes can be answered automatically; their text then goes to the error output.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Messages.h"

namespace mk::platform {

inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;

inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

int MessageBox(HWND owner, std::string_view text, std::string_view caption, std::uint32_t type);

// 0 shows the boxes (the default); IDYES or IDNO answers every box without showing it
// (an OK box is simply acknowledged).
void SetMessageBoxAutoAnswer(int answer);

}  // namespace mk::platform
