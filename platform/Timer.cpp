#include "platform/Timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace mk::platform {
namespace {

using TimerKey = std::pair<HWND, std::uintptr_t>;

// The timers belong to the application object, which frees any left at exit; the map
// only finds them.
std::map<TimerKey, QPointer<QTimer>>& Timers() {
    static std::map<TimerKey, QPointer<QTimer>> timers;
    return timers;
}

void Remove(const TimerKey& key) {
    auto it = Timers().find(key);
    if (it == Timers().end())
        return;
    if (QTimer* timer = it->second.data()) {
        timer->stop();
        // Deferred: this may run inside the timer's own signal.
        timer->deleteLater();
    }
    Timers().erase(it);
}

}  // namespace

bool SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t intervalMs) {
    if (!IsWindow(hwnd) || intervalMs == 0 || QCoreApplication::instance() == nullptr) {
        return false;
    }
    QPointer<QTimer>& slot = Timers()[{hwnd, id}];
    if (slot.isNull()) {
        slot = new QTimer(QCoreApplication::instance());
        QObject::connect(slot.data(), &QTimer::timeout, [hwnd, id] {
            // A window that went without killing its timer takes the timer along.
            if (!IsWindow(hwnd)) {
                Remove({hwnd, id});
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
    if (!Timers().contains({hwnd, id}))
        return false;
    Remove({hwnd, id});
    RemoveQueuedMessages(hwnd, WM_TIMER, id);
    return true;
}

}  // namespace mk::platform
