// The clock: local time as the eight-word date record, a millisecond tick count, sleep.
#pragma once

#include <cstdint>

#include "base/SystemTime.h"

namespace mk::platform {

// Milliseconds are 0: nothing that stores the record keeps them.
mk::SystemTime GetLocalTime();
// Milliseconds since an arbitrary start; wraps after about 49.7 days like the original.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t milliseconds);

}  // namespace mk::platform
