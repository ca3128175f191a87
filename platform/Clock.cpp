/*
 * Answers the clock calls from the standard library and the shared local-time helper.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace mk::platform {

mk::SystemTime GetLocalTime() {
    return mk::LocalTimeNow();
}

std::uint32_t GetTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The steady clock's millisecond count is cut to its low 32 bits, which is where the wrap
    // comes from.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace mk::platform
