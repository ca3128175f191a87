// Windows, the message queue, timers and worker threads, on the offscreen toolkit.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>
#include <vector>

#include "QtTestApp.h"
#include "platform/MessageQueue.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/Window.h"

namespace mk::platform {
namespace {

// One log entry: the window, the message and its wParam. lParam is not kept, so the tests compare
// only these three.
struct Received {
    HWND hwnd;
    std::uint32_t message;
    WPARAM wParam;
};

// Records every message; its WM_USER+1 handler posts and sends further messages so the
// order of synchronous and queued delivery shows.
class RecordingWindow : public Window {
  public:
    // By default the widget is a fresh QWidget with no parent. The fixture's class factory instead
    // passes one parented to the creating window's widget.
    explicit RecordingWindow(std::vector<Received>* log, QWidget* widget = new QWidget)
        : Window(widget), m_log(log) {}
    // Each message is logged before it is acted on. A refused WM_CREATE and any message sent from
    // inside this handler therefore appear in the log in call order.
    LRESULT WindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam) override {
        m_log->push_back({Handle(), message, wParam});
        // Returning -1 from WM_CREATE is how a test makes creation fail; CreateWindowOfClass then
        // gives back null.
        if (message == WM_CREATE && m_refuseCreate)
            return -1;
        // WM_USER+1 posts +2, then sends +3, then returns 7. In the log, +3 follows +1 at once,
        // while +2 waits for the message loop.
        if (message == WM_USER + 1) {
            PostMessage(Handle(), WM_USER + 2, 0, 0);
            SendMessage(Handle(), WM_USER + 3, 0, 0);
            return 7;
        }
        if (message == WM_USER + 9) {
            DestroyWindow(Handle());  // a window may end itself from its own handler
            return 1;
        }
        return DefWindowProc(message, wParam, lParam);
    }
    // The fixture's factory sets this from refuseCreate before returning the window, and the
    // WM_CREATE check above reads it.
    bool m_refuseCreate = false;

  private:
    // Not owned: this points at the fixture's log vector.
    std::vector<Received>* m_log;
};

class WindowMessagesTest : public ::testing::Test {
  protected:
    // The Qt application must exist before any widget is made. The filter is cleared so that one
    // left by another test cannot drop messages. The factory captures this fixture, so TearDown
    // must unregister it.
    void SetUp() override {
        test::QtApp();
        SetMessageFilter({});
        RegisterWindowClass("TestWnd", [this](const CreateParams& p) {
            auto w = std::make_unique<RecordingWindow>(&log, new QWidget(WidgetOf(p.parent)));
            w->m_refuseCreate = refuseCreate;
            return w;
        });
    }
    // Unregisters the class whose factory captures this fixture, clears the filter, then drains
    // the queue so that messages posted by this test are dispatched now.
    void TearDown() override {
        UnregisterWindowClass("TestWnd");
        SetMessageFilter({});
        Drain();
    }
    // Takes and dispatches queued messages until the queue is empty.
    void Drain() {
        // The quit is posted first, so GetMessage returns false only after everything already
        // queued has been taken, the rule QuitComesAfterMessagesAlreadyQueued checks.
        PostQuitMessage(0);
        Msg msg;
        while (GetMessage(&msg))
            DispatchMessage(msg);
    }
    // This window's messages from the shared log, in delivery order.
    std::vector<std::uint32_t> Messages(HWND hwnd) const {
        std::vector<std::uint32_t> out;
        for (const auto& r : log) {
            if (r.hwnd == hwnd)
                out.push_back(r.message);
        }
        return out;
    }

    std::vector<Received> log;
    bool refuseCreate = false;
};

TEST_F(WindowMessagesTest, SendRunsAtOncePostWaitsForTheLoop) {
    HWND w = CreateWindowOfClass("testwnd", {});  // class names ignore case
    ASSERT_NE(w, nullptr);
    // 7 is the handler's own return value for WM_USER+1, handed back by SendMessage.
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 7);
    // The sent message ran inside the handler; the posted one has not run yet.
    EXPECT_EQ(Messages(w), (std::vector<std::uint32_t>{WM_CREATE, WM_USER + 1, WM_USER + 3}));
    // Queued behind the +2 the handler posted earlier, so Drain delivers +2 and then +4.
    PostMessage(w, WM_USER + 4, 0, 0);
    Drain();
    EXPECT_EQ(Messages(w), (std::vector<std::uint32_t>{WM_CREATE, WM_USER + 1, WM_USER + 3,
                                                       WM_USER + 2, WM_USER + 4}));
    DestroyWindow(w);
}

TEST_F(WindowMessagesTest, QuitComesAfterMessagesAlreadyQueued) {
    HWND w = CreateWindowOfClass("TestWnd", {});
    PostMessage(w, WM_USER + 5, 0, 0);
    // The quit is posted after +5, yet GetMessage hands out +5 first. It then returns false with
    // WM_QUIT and the exit code 3 in wParam.
    PostQuitMessage(3);
    Msg msg;
    ASSERT_TRUE(GetMessage(&msg));
    EXPECT_EQ(msg.message, WM_USER + 5);
    EXPECT_FALSE(GetMessage(&msg));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(w);
}

TEST_F(WindowMessagesTest, DestroyedWindowsAreUnknownAndTheirMessagesDropped) {
    HWND parent = CreateWindowOfClass("TestWnd", {});
    CreateParams childParams;
    childParams.parent = parent;
    HWND child = CreateWindowOfClass("TestWnd", childParams);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), parent);
    // Posted before the destruction; the check after Drain shows it was dropped, not delivered.
    PostMessage(child, WM_USER + 6, 0, 0);
    // Destroying the parent also ends the child: both handles stop being windows.
    ASSERT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    // The child heard of its end before its parent did.
    std::vector<HWND> destroyedOrder;
    for (const auto& r : log) {
        if (r.message == WM_DESTROY)
            destroyedOrder.push_back(r.hwnd);
    }
    EXPECT_EQ(destroyedOrder, (std::vector<HWND>{child, parent}));
    Drain();
    EXPECT_EQ(Messages(child).back(), WM_DESTROY);  // the posted message was dropped
    // Sending to a destroyed handle returns 0, and a destroyed handle has an empty class name.
    EXPECT_EQ(SendMessage(child, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(GetClassName(child), "");
    // Destroying the same handle a second time fails.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowMessagesTest, WindowEndingItselfInItsHandler) {
    HWND w = CreateWindowOfClass("TestWnd", {});
    // SendMessage still returns the handler's 1, although the window was destroyed inside that
    // handler.
    EXPECT_EQ(SendMessage(w, WM_USER + 9, 0, 0), 1);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowMessagesTest, ClassRegistryRules) {
    // Fails because TestWnd is already registered and names differ here only in case.
    EXPECT_FALSE(RegisterWindowClass(
        "TESTWND", [](const CreateParams&) { return std::unique_ptr<Window>(); }));
    EXPECT_EQ(CreateWindowOfClass("NoSuchClass", {}), nullptr);
    // The factory copies this flag into the next window, which then refuses WM_CREATE, so creation
    // yields null.
    refuseCreate = true;
    EXPECT_EQ(CreateWindowOfClass("TestWnd", {}), nullptr);
    CreateParams orphan;
    // A parent handle that names no window also makes creation fail.
    orphan.parent = reinterpret_cast<HWND>(0xDEAD);
    EXPECT_EQ(CreateWindowOfClass("TestWnd", orphan), nullptr);
}

TEST_F(WindowMessagesTest, TitleTextMessagesRespectTheBuffer) {
    HWND w = CreateWindowOfClass("TestWnd", {});
    // For WM_SETTEXT, lParam carries a pointer to a NUL-terminated string.
    SendMessage(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("MossKit"));
    EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 7);
    char small[4] = {'x', 'x', 'x', 'x'};
    // wParam is the buffer size, 4. WM_GETTEXT copies 3 characters plus the NUL and returns 3, the
    // count without the NUL, although the title is 7 long.
    EXPECT_EQ(SendMessage(w, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 3);
    EXPECT_STREQ(small, "Mos");
    DestroyWindow(w);
}

TEST_F(WindowMessagesTest, TimerTicksUntilKilledWithoutPilingUp) {
    HWND w = CreateWindowOfClass("TestWnd", {});
    // Timer id 5; each WM_TIMER it yields carries that id in wParam.
    ASSERT_TRUE(SetTimer(w, 5, 5));
    QTimer guard;  // never hang; gone with the test so it cannot quit a later one
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { PostQuitMessage(1); });
    guard.start(5000);
    int ticks = 0;
    Msg msg;
    // Stops after three ticks. If ticks never come, the guard's quit makes GetMessage return false
    // and the count check fails instead of hanging.
    while (ticks < 3 && GetMessage(&msg)) {
        DispatchMessage(msg);
        if (msg.message == WM_TIMER && msg.hwnd == w) {
            EXPECT_EQ(msg.wParam, 5u);
            ++ticks;
        }
    }
    EXPECT_EQ(ticks, 3);

    // A busy loop: many intervals pass undispatched, yet each timer has one tick waiting.
    ASSERT_TRUE(SetTimer(w, 6, 5));
    // Six 10 ms sleeps, with Qt events processed, let several 5 ms intervals of both timers pass
    // while nothing is dispatched.
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QCoreApplication::processEvents();
    }
    // Killing timer 5 takes its waiting tick along, not timer 6's.
    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_FALSE(KillTimer(w, 5));
    // Cleared so that only what the drain below dispatches is counted.
    log.clear();
    PostQuitMessage(0);
    while (GetMessage(&msg))
        DispatchMessage(msg);  // takes only what is queued
    // Exactly one WM_TIMER, for timer 6: missed intervals did not pile up, and timer 5's waiting
    // tick left with KillTimer.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, WM_TIMER);
    EXPECT_EQ(log[0].wParam, 6u);

    EXPECT_TRUE(KillTimer(w, 6));
    log.clear();
    // 30 ms spans several intervals, so with both timers killed an empty result shows no tick is
    // still produced.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Drain();
    EXPECT_TRUE(Messages(w).empty());
    // SetTimer fails on a handle that names no window.
    EXPECT_FALSE(SetTimer(reinterpret_cast<HWND>(0xBEEF), 1, 10));
    DestroyWindow(w);
}

TEST_F(WindowMessagesTest, WorkerSynchronizesAndSendsOnTheUiThread) {
    HWND w = CreateWindowOfClass("TestWnd", {});
    // The test thread runs the message loop, so a Synchronize callback counts only when it runs on
    // this thread.
    const auto uiThread = std::this_thread::get_id();
    std::atomic<int> onUi{0};
    LRESULT sent = 0;
    Thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            Thread::Synchronize([&] {
                if (std::this_thread::get_id() == uiThread)
                    ++onUi;
            });
        }
        // The send runs the handler and hands its 7 back to the worker. The messages posted by the
        // handler and by the next line wait in the queue for Drain.
        sent = SendMessage(w, WM_USER + 1, 0, 0);
        PostMessage(w, WM_USER + 8, 0, 0);
    });
    ASSERT_TRUE(worker.Start());
    // Starting the same Thread object a second time fails.
    EXPECT_FALSE(worker.Start());
    // Waiting on the UI thread keeps serving the worker's calls: no deadlock.
    worker.Wait();
    // All 20 Synchronize calls ran on the UI thread, served while Wait blocked there.
    EXPECT_EQ(onUi, 20);
    EXPECT_EQ(sent, 7);
    Drain();
    // +8 was posted after the send returned, so it is the last message w receives.
    EXPECT_EQ(Messages(w).back(), WM_USER + 8);
    DestroyWindow(w);
}

TEST_F(WindowMessagesTest, FilterSeesQueuedMessagesAndTypedCharacters) {
    std::vector<WPARAM> filtered;
    // The filter sees every WM_CHAR before dispatch, and returning false drops it. So 'x' reaches
    // neither the field nor the window, while 'a' and 'b' pass.
    SetMessageFilter([&](Msg& m) {
        if (m.message == WM_CHAR)
            filtered.push_back(m.wParam);
        return !(m.message == WM_CHAR && m.wParam == 'x');
    });
    CreateParams params;
    params.width = 200;
    params.height = 40;
    HWND w = CreateWindowOfClass("TestWnd", params);
    QWidget* top = WidgetOf(w);
    auto* field = new QLineEdit(top);
    top->show();
    // Activation and focus take effect through the event loop, hence processEvents before the
    // focus check.
    QApplication::setActiveWindow(top);
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    for (char c : std::string("axb")) {
        // Every press uses Key_A; only the text differs, and that text is what arrives as the
        // WM_CHAR wParam.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QLatin1Char(c)));
        QApplication::sendEvent(field, &press);
    }
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    EXPECT_EQ(filtered, (std::vector<WPARAM>{'a', 'x', 'b'}));
    // The field's window heard the characters that passed.
    std::vector<WPARAM> chars;
    // The field is a child of w's widget, and only w's RecordingWindow writes to the log, so these
    // are the characters w heard.
    for (const auto& r : log) {
        if (r.message == WM_CHAR)
            chars.push_back(r.wParam);
    }
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'b'}));
    DestroyWindow(w);
}

}  // namespace
}  // namespace mk::platform
