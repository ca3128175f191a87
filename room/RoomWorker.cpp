#include "room/RoomWorker.h"

#include <algorithm>

namespace mk {
namespace {

// Longest single sleep: how long an end request may go unseen.
constexpr std::uint32_t kSleepSlice = 50;

}  // namespace

RoomWorker::RoomWorker(RoomClock& clock, std::function<void()> body)
    : m_clock(clock), m_thread(std::move(body)) {}

RoomWorker::~RoomWorker() {
    RequestEnd();
    Wait();
}

bool RoomWorker::Sleep(std::uint32_t ms) {
    while (ms > 0 && !m_end) {
        const std::uint32_t piece = std::min(ms, kSleepSlice);
        m_clock.Sleep(piece);
        ms -= piece;
    }
    return !m_end;
}

}  // namespace mk
