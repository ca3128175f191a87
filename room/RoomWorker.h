// The worker threads of the room (comic symbols, the postman, periodic calls): they only
// sleep on the room's clock and hand every change to the user-interface thread, where
// they wait until it ran. Nothing else of theirs is shared, so they need no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/Thread.h"
#include "room/RoomClock.h"

namespace mk {

class RoomWorker {
  public:
    RoomWorker(RoomClock& clock, std::function<void()> body);
    // Asks the body to end and waits for it (see Wait).
    ~RoomWorker();
    RoomWorker(const RoomWorker&) = delete;
    RoomWorker& operator=(const RoomWorker&) = delete;

    // False when started before.
    bool Start() { return m_thread.Start(); }
    // Sets the end flag; the body sees it at its next sleep or check.
    void RequestEnd() { m_end = true; }
    bool EndRequested() const { return m_end; }
    bool Running() const { return m_thread.Running(); }
    // Waits for the body to end. On the user-interface thread the body's calls there keep
    // running meanwhile, so a body waiting on the UI thread cannot deadlock the wait.
    void Wait() { m_thread.Wait(); }

    // For the body: sleeps on the room's clock, in short pieces so that an end request
    // is seen soon; false when the end was asked for before or during the sleep.
    bool Sleep(std::uint32_t ms);
    // For the body: runs fn on the user-interface thread and returns when it ran.
    static void OnUi(const std::function<void()>& fn) { platform::Thread::Synchronize(fn); }
    RoomClock& Clock() const { return m_clock; }

  private:
    RoomClock& m_clock;
    std::atomic<bool> m_end{false};
    platform::Thread m_thread;  // last: it ends before the rest goes
};

}  // namespace mk
