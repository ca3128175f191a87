// The user-interface thread's message queue: posted messages wait here until the
// program's loop takes them (GetMessage) and dispatches them, while the toolkit's own
// events (painting, input, timers) keep being processed in between.
#pragma once

#include <functional>

#include "platform/Messages.h"

namespace mk::platform {

// Queues a message for the window (or, with a null handle, for the loop itself); safe
// from any thread. Messages for windows gone by dispatch time are dropped.
bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// As PostMessage, unless the same message (window, number, wParam) already waits;
// periodic messages such as WM_TIMER do not pile up behind a busy loop.
bool PostMessageUnlessQueued(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// Removes waiting messages of that window, number and wParam (a killed timer's tick).
void RemoveQueuedMessages(HWND hwnd, std::uint32_t message, WPARAM wParam);
// Makes GetMessage return false once the messages already queued have been taken.
void PostQuitMessage(int exitCode);

// Waits for the next message; false for the quit message (its code in out->wParam).
bool GetMessage(Msg* out);
// Hands the message to its window's handler; 0 when there is no such window.
LRESULT DispatchMessage(const Msg& msg);

// The program's filter for every message taken from the queue or typed: false drops it.
// It runs in GetMessage's caller by hand, and here for messages dispatched by modal
// loops and for keyboard characters, so that a message never skips it.
using MessageFilter = std::function<bool(Msg&)>;
void SetMessageFilter(MessageFilter filter);
bool RunMessageFilter(Msg& msg);

// Processes the toolkit's pending events and dispatches queued messages (through the
// filter) without waiting; for waits that must keep the program responsive.
void ProcessPendingMessages();

}  // namespace mk::platform
