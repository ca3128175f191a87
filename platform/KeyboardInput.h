// Typed characters of registered windows become WM_CHAR messages that pass the program's
// message filter before the widget sees them, as every queued message does.
#pragma once

namespace mk::platform {

// Idempotent; done when the first window is registered.
void InstallKeyboardRouting();

}  // namespace mk::platform
