// Calls onto the user-interface thread. Worker threads never touch windows or data
// themselves: they hand a function to the UI thread and wait until it ran.
#pragma once

#include <functional>

namespace mk::platform {

// True on the thread that created the application object (or when none exists yet).
bool IsUiThread();
// Runs fn on the UI thread and returns once it ran; on the UI thread it runs at once.
void RunOnUiThread(const std::function<void()>& fn);
// Runs the calls workers are waiting for; the UI thread calls this whenever it waits.
void RunPendingUiCalls();
// Wakes the UI thread's event processing and makes it call `handler` there.
void PostToUiThread(std::function<void()> handler);

}  // namespace mk::platform
