#include "platform/Timer.h"

#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace mk::platform {
namespace {

using TimerKey = std::pair<HWND, std::uintptr_t>;

std::map<TimerKey, std::unique_ptr<QTimer>>& Timers() {
    static std::map<TimerKey, std::unique_ptr<QTimer>> timers;
    return timers;
}

}  // namespace

bool SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t intervalMs) {
    if (!IsWindow(hwnd) || intervalMs == 0)
        return false;
    auto& slot = Timers()[{hwnd, id}];
    if (!slot) {
        slot = std::make_unique<QTimer>();
        QObject::connect(slot.get(), &QTimer::timeout, [hwnd, id] {
            if (!IsWindow(hwnd)) {
                // The window went without killing its timer; deferred so the timer is not
                // freed inside its own signal.
                QTimer::singleShot(0, [hwnd, id] { Timers().erase({hwnd, id}); });
                return;
            }
            // Like the classic WM_TIMER, a slow window gets one waiting tick, not a backlog.
            PostMessageUnlessQueued(hwnd, WM_TIMER, id, 0);
        });
    }
    slot->start(static_cast<int>(std::min<std::uint32_t>(intervalMs, 0x7FFFFFFF)));
    return true;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
    auto it = Timers().find({hwnd, id});
    if (it == Timers().end())
        return false;
    it->second->stop();
    it->second.release()->deleteLater();
    Timers().erase(it);
    RemoveQueuedMessages(hwnd, WM_TIMER);
    return true;
}

}  // namespace mk::platform
