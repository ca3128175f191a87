/*
 * A mutex-guarded deque carries posted messages from any thread to the UI thread, and each post
 * schedules a wake-up there. GetMessage runs pending UI calls, takes the next message or the quit
 * flag, and otherwise blocks in the Qt event loop. It records its loop level, so a wake-up inside
 * a deeper, modal loop drains the queue itself through the filter. The quit flag is looked at only
 * when the queue is empty, so waiting messages come out first.
 */
#include "platform/MessageQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <deque>
#include <mutex>

#include "platform/UiThread.h"
#include "platform/Window.h"

namespace mk::platform {
namespace {

std::mutex g_mutex;
std::deque<Msg> g_queue;
bool g_quit = false;
int g_quitCode = 0;
MessageFilter g_filter;  // UI thread only

// Loop level of the innermost GetMessage wait, -1 outside one. A wake-up seen at a
// deeper level comes from a modal loop, which then dispatches the queue itself.
int g_getMessageLevel = -1;

int CurrentLoopLevel() {
    return QThread::currentThread()->loopLevel();
}

// The lock is released before the caller dispatches, so handlers may post again without
// deadlocking on g_mutex.
bool TakeMessage(Msg* out) {
    std::lock_guard lock(g_mutex);
    if (g_queue.empty())
        return false;
    *out = g_queue.front();
    g_queue.pop_front();
    return true;
}

void DispatchQueued() {
    Msg msg;
    while (TakeMessage(&msg)) {
        if (RunMessageFilter(msg))
            DispatchMessage(msg);
    }
}

void OnWake() {
    RunPendingUiCalls();
    // With GetMessage waiting at level 1 and a modal dialog running at level 2, nothing else would
    // drain the queue, so it is dispatched here. At GetMessage's own level the message is left for
    // GetMessage to return.
    if (g_getMessageLevel < 0 || CurrentLoopLevel() > g_getMessageLevel)
        DispatchQueued();
}

void Wake() {
    PostToUiThread([] { OnWake(); });
}

}  // namespace

bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard lock(g_mutex);
        g_queue.push_back(Msg{hwnd, message, wParam, lParam});
    }
    Wake();
    return true;
}

bool PostMessageUnlessQueued(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard lock(g_mutex);
        // lParam takes no part in the duplicate check.
        for (const Msg& m : g_queue) {
            if (m.hwnd == hwnd && m.message == message && m.wParam == wParam)
                return true;
        }
        g_queue.push_back(Msg{hwnd, message, wParam, lParam});
    }
    Wake();
    return true;
}

void RemoveQueuedMessages(HWND hwnd, std::uint32_t message, WPARAM wParam) {
    std::lock_guard lock(g_mutex);
    std::erase_if(g_queue, [&](const Msg& m) {
        return m.hwnd == hwnd && m.message == message && m.wParam == wParam;
    });
}

void PostQuitMessage(int exitCode) {
    {
        std::lock_guard lock(g_mutex);
        g_quit = true;
        g_quitCode = exitCode;
    }
    Wake();
}

bool GetMessage(Msg* out) {
    // Saved and restored so that each nested GetMessage call sees its own level.
    const int savedLevel = g_getMessageLevel;
    g_getMessageLevel = CurrentLoopLevel();
    bool got = false;
    for (;;) {
        RunPendingUiCalls();
        if (TakeMessage(out)) {
            got = true;
            break;
        }
        {
            std::lock_guard lock(g_mutex);
            if (g_quit) {
                // Cleared so the quit is reported only once.
                g_quit = false;
                *out = Msg{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0};
                break;
            }
        }
        // Windows freed with deleteLater go now, not at some later loop level.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Blocks until a Qt event arrives; Wake posts one, so a post from another thread ends the
        // wait.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    g_getMessageLevel = savedLevel;
    return got;
}

LRESULT DispatchMessage(const Msg& msg) {
    // A null handle addresses the loop itself, so there is no window to hand the message to.
    if (msg.hwnd == nullptr)
        return 0;
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void SetMessageFilter(MessageFilter filter) {
    g_filter = std::move(filter);
}

bool RunMessageFilter(Msg& msg) {
    return !g_filter || g_filter(msg);
}

void ProcessPendingMessages() {
    RunPendingUiCalls();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DispatchQueued();
}

}  // namespace mk::platform
