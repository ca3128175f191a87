// Window timers: every interval the window gets WM_TIMER (wParam = the timer's id) through
// the message queue. A timer ends with KillTimer or with its window.
#pragma once

#include <cstdint>

#include "platform/Messages.h"

namespace mk::platform {

// Starts or restarts timer `id` of the window; false for an unknown window or interval 0.
bool SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t intervalMs);
// Also drops a WM_TIMER of that window already waiting in the queue.
bool KillTimer(HWND hwnd, std::uintptr_t id);

}  // namespace mk::platform
