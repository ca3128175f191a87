// CPostmanThread: paces the postman's walk (PostmanWalk.h) on a thread of its own, one step
// every 70 ms on the user-interface thread.
#pragma once

#include <functional>
#include <memory>

#include "room/PostmanWalk.h"
#include "room/RoomWorker.h"

namespace mk {

class CPostmanThread {
  public:
    // On the user-interface thread: the postman appears at the left edge and the host
    // hears he is coming. onEnd runs on the UI thread when the thread ends, after the
    // postman has left the room; its argument tells whether the walk was completed
    // (false when the thread was ended early, e.g. at shut-down). onEnd runs while the
    // thread still waits for it, so it must not free the thread: post a message and free
    // it from there. Room, registry and host must outlive the thread.
    CPostmanThread(EntityRoom& room, const UPlugin* registry, PostmanHost& host, RoomClock& clock,
                   std::function<void(bool completed)> onEnd);
    // Ends the thread and waits for it (its last step runs on the UI thread).
    ~CPostmanThread();

    bool Start() { return m_worker.Start(); }
    void Terminate() { m_worker.RequestEnd(); }
    bool Running() const { return m_worker.Running(); }
    void Wait() { m_worker.Wait(); }

  private:
    void Run();

    std::unique_ptr<PostmanWalk> m_walk;
    std::function<void(bool)> m_onEnd;
    RoomWorker m_worker;  // last: it ends before the rest goes
};

}  // namespace mk
