/*
 * Runs a body on a std::thread with an atomic running flag that is cleared when the body returns.
 * While the flag is set, Wait on the UI thread keeps serving the worker's Synchronize calls, then
 * joins.
 */
#include "platform/Thread.h"

#include <chrono>

#include "platform/UiThread.h"

namespace mk::platform {

Thread::Thread(std::function<void()> body) : m_body(std::move(body)) {}

Thread::~Thread() {
    Wait();
}

bool Thread::Start() {
    if (m_thread.joinable())
        return false;
    m_running = true;
    m_thread = std::thread([this] {
        m_body();
        m_running = false;
    });
    return true;
}

void Thread::Wait() {
    if (!m_thread.joinable())
        return;
    if (IsUiThread()) {
        while (m_running) {
            RunPendingUiCalls();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more pass runs calls queued just before the flag dropped.
        RunPendingUiCalls();
    }
    m_thread.join();
}

void Thread::Synchronize(const std::function<void()>& fn) {
    RunOnUiThread(fn);
}

}  // namespace mk::platform
