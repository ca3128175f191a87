/*
 * Worker threads queue a pointer to a PendingCall on their own stack, post a wake-up to the
 * application object and block until the UI thread marks the call done. RunPendingUiCalls drains
 * the queue one call at a time, running each function outside the lock. On the UI thread, or
 * before any application object exists, RunOnUiThread runs the function inline.
 */
#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace mk::platform {
namespace {

struct PendingCall {
    const std::function<void()>* fn;
    bool done = false;
};

std::mutex g_mutex;
std::condition_variable g_done;
std::deque<PendingCall*> g_calls;

}  // namespace

bool IsUiThread() {
    auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void PostToUiThread(std::function<void()> handler) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    QMetaObject::invokeMethod(app, std::move(handler), Qt::QueuedConnection);
}

void RunOnUiThread(const std::function<void()>& fn) {
    if (IsUiThread()) {
        fn();
        return;
    }
    // The queue holds only a pointer to this stack object; it stays valid because the worker
    // returns only after done is set.
    PendingCall call{&fn};
    {
        std::lock_guard lock(g_mutex);
        g_calls.push_back(&call);
    }
    // Each queued call posts its own wake-up; a drain that finds the queue already emptied returns
    // at once.
    PostToUiThread([] { RunPendingUiCalls(); });
    std::unique_lock lock(g_mutex);
    g_done.wait(lock, [&] { return call.done; });
}

void RunPendingUiCalls() {
    for (;;) {
        PendingCall* call = nullptr;
        {
            std::lock_guard lock(g_mutex);
            if (g_calls.empty())
                return;
            call = g_calls.front();
            // The lock is released before the call runs, so the function may itself queue calls or
            // post without deadlocking.
            g_calls.pop_front();
        }
        (*call->fn)();
        {
            std::lock_guard lock(g_mutex);
            // done is set under the mutex so the waiter's predicate cannot miss it between its
            // check and its wait.
            call->done = true;
        }
        // Several workers may wait on the one condition variable, each for its own call, so all
        // are woken and each checks its own flag.
        g_done.notify_all();
    }
}

}  // namespace mk::platform
