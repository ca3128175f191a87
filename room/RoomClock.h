// The clock the room and everything moving in it run on: a millisecond tick count, the
// local time and sleeping. The program runs on the real clock; tests and mkutil run on a
// simulated one, so that minutes of room life pass in a moment and repeat exactly.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/SystemTime.h"

namespace mk {

class RoomClock {
  public:
    virtual ~RoomClock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
    virtual std::uint32_t Ticks() const = 0;
    virtual SystemTime LocalTime() const = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The real clock: steady milliseconds and the system's local time.
class SystemRoomClock : public RoomClock {
  public:
    std::uint32_t Ticks() const override;
    SystemTime LocalTime() const override;
    void Sleep(std::uint32_t milliseconds) override;
};

// A clock that moves only when told to (or when someone sleeps on it, which advances it
// by the sleep). Safe to read and advance from several threads.
class SimulatedClock : public RoomClock {
  public:
    // Starts at tick `ticks` on the given local day and time of day.
    explicit SimulatedClock(SystemTime start = {2026, 1, 4, 1, 12, 0, 0, 0},
                            std::uint32_t ticks = 1000);

    std::uint32_t Ticks() const override { return m_ticks.load(); }
    SystemTime LocalTime() const override;
    void Sleep(std::uint32_t milliseconds) override { Advance(milliseconds); }

    void Advance(std::uint32_t milliseconds);
    // Moves forward to the next time the clock shows hour:minute (the next day when that
    // time has passed today); the tick count moves on by the same amount.
    void SetTimeOfDay(int hour, int minute);

  private:
    SystemTime m_start;
    std::atomic<std::uint32_t> m_ticks;
    std::atomic<std::uint64_t> m_elapsed{0};  // ms since m_start
};

}  // namespace mk
