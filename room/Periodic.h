// CPeriodical: calls a routine on the user-interface thread once every period, on a
// thread of its own, until asked to end.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "room/RoomWorker.h"

namespace mk {

class CPeriodical {
  public:
    // Whatever the routine touches must outlive the caller; the routine may end the loop
    // (Terminate) but must not free it, since the thread waits for the routine to return.
    CPeriodical(RoomClock& clock, std::uint32_t periodMs, std::function<void()> routine);
    // Ends the loop and waits for it.
    ~CPeriodical();

    bool Start() { return m_worker.Start(); }
    void Terminate() { m_worker.RequestEnd(); }
    void Wait() { m_worker.Wait(); }
    // True while the loop runs.
    bool Running() const { return m_looping; }

  private:
    void Run();

    std::uint32_t m_period;
    std::function<void()> m_routine;
    std::atomic<bool> m_looping{false};
    RoomWorker m_worker;  // last: it ends before the rest goes
};

}  // namespace mk
