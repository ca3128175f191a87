// Worker threads. They only pace work: anything that touches windows or data is handed
// to the user-interface thread with Synchronize, which waits until it ran there.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace mk::platform {

class Thread {
  public:
    explicit Thread(std::function<void()> body);
    // Waits for the thread to end.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when it was started already.
    bool Start();
    bool Running() const { return m_running; }
    // Waits for the end; on the UI thread, Synchronize calls of the worker keep running
    // meanwhile, so a worker waiting on the UI thread cannot deadlock the wait.
    void Wait();

    // Runs fn on the UI thread and returns when it ran (at once when called there).
    static void Synchronize(const std::function<void()>& fn);

  private:
    std::function<void()> m_body;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

}  // namespace mk::platform
