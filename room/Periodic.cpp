#include "room/Periodic.h"

namespace mk {

CPeriodical::CPeriodical(RoomClock& clock, std::uint32_t periodMs, std::function<void()> routine)
    : m_period(periodMs), m_routine(std::move(routine)), m_worker(clock, [this] { Run(); }) {}

CPeriodical::~CPeriodical() {
    m_worker.RequestEnd();
    m_worker.Wait();
}

void CPeriodical::Run() {
    m_looping = true;
    while (m_worker.Sleep(m_period)) {
        if (!m_routine)
            continue;
        // Checked again there: an end asked for while this call waited for the UI thread
        // must not run the routine once more.
        RoomWorker::OnUi([&] {
            if (!m_worker.EndRequested())
                m_routine();
        });
    }
    m_looping = false;
}

}  // namespace mk
