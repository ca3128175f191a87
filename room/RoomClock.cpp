/*
 * Two clocks behind one interface. The real clock reads the steady clock for ticks, the system for
 * local time and blocks the thread to sleep. The simulated clock keeps two atomic counters that
 * Advance always moves together: the 32-bit tick count, and the milliseconds elapsed since its
 * start time. It derives its local time from the start time plus the elapsed milliseconds.
 * Sleeping on it advances the counters instead of blocking, and SetTimeOfDay reads that local time
 * and then advances.
 */
#include "room/RoomClock.h"

#include <chrono>
#include <thread>

namespace mk {

std::uint32_t SystemRoomClock::Ticks() const {
    // The millisecond count is cut to 32 bits, so the value wraps about every 49.7 days.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

SystemTime SystemRoomClock::LocalTime() const {
    return LocalTimeNow();
}

void SystemRoomClock::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

SimulatedClock::SimulatedClock(SystemTime start, std::uint32_t ticks)
    : m_start(start), m_ticks(ticks) {}

void SimulatedClock::Advance(std::uint32_t milliseconds) {
    m_ticks.fetch_add(milliseconds);
    m_elapsed.fetch_add(milliseconds);
}

SystemTime SimulatedClock::LocalTime() const {
    // Only the time of day and the day count move; a simulated run never spans months.
    std::uint64_t seconds = m_elapsed.load() / 1000 + m_start.second +
                            std::uint64_t{m_start.minute} * 60 + std::uint64_t{m_start.hour} * 3600;
    SystemTime t = m_start;
    // Example: start 23:59:30 with 45000 ms elapsed gives 45 + 30 + 59*60 + 23*3600 = 86475 s, so
    // one day and 75 s, shown as 00:01:15 with day and dayOfWeek one further.
    const std::uint64_t days = seconds / 86400;
    seconds %= 86400;
    t.hour = static_cast<std::uint16_t>(seconds / 3600);
    t.minute = static_cast<std::uint16_t>(seconds / 60 % 60);
    t.second = static_cast<std::uint16_t>(seconds % 60);
    t.day = static_cast<std::uint16_t>(t.day + days);
    t.dayOfWeek = static_cast<std::uint16_t>((t.dayOfWeek + days) % 7);
    t.milliseconds = 0;
    return t;
}

void SimulatedClock::SetTimeOfDay(int hour, int minute) {
    const SystemTime now = LocalTime();
    const std::int64_t nowSec = now.hour * 3600 + now.minute * 60 + now.second;
    const std::int64_t wanted = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60;
    std::int64_t delta = wanted - nowSec;
    // Example: at 10:30:15, asking for 9:00 gives 32400 - 37815 = -5415, so 80985 s to the next
    // morning. The largest delta, 86399000 ms, fits in 32 bits. Asking for the current minute at
    // second 0 gives 0 and moves nothing.
    if (delta < 0)
        delta += 86400;
    Advance(static_cast<std::uint32_t>(delta * 1000));
}

}  // namespace mk
