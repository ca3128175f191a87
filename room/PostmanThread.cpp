/*
 * Paces a PostmanWalk on a RoomWorker thread: the worker sleeps one step period between steps, and
 * each step and the final teardown are handed to the UI thread. onEnd learns whether the walk
 * reached Done.
 */
#include "room/PostmanThread.h"

namespace mk {

CPostmanThread::CPostmanThread(EntityRoom& room, const UPlugin* registry, PostmanHost& host,
                               RoomClock& clock, std::function<void(bool)> onEnd)
    : m_walk(std::make_unique<PostmanWalk>(room, registry, host)),
      m_onEnd(std::move(onEnd)),
      m_worker(clock, [this] { Run(); }) {}

CPostmanThread::~CPostmanThread() {
    m_worker.RequestEnd();
    m_worker.Wait();
    // Never started: the postman still leaves the room.
    m_walk.reset();
}

void CPostmanThread::Run() {
    bool more = true;
    while (more && m_worker.Sleep(kPostmanStepMs))
        RoomWorker::OnUi([&] { more = m_walk->Step(); });
    RoomWorker::OnUi([&] {
        const bool completed = m_walk->State() == PostmanWalk::Phase::Done;
        // The walk is freed before onEnd runs, which takes the postman out of the room.
        m_walk.reset();
        if (m_onEnd)
            m_onEnd(completed);
    });
}

}  // namespace mk
