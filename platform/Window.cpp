/*
 * A process-wide WindowTable owns every Window by handle, hands out handles from a counter, maps
 * widgets back to handles and records each window's parent. Windows enter through a registered
 * class factory or AdoptWindow, both ending in Adopt. They leave through DestroyWindow, which
 * destroys registered children first, sends WM_DESTROY and moves the window to a graveyard.
 * SendMessage counts nested handler calls so the graveyard is emptied only when no WindowProc is
 * running, and it first moves calls from other threads onto the UI thread. A widget deleted by the
 * toolkit also buries its window through its destroyed signal.
 */
#include "platform/Window.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/KeyboardInput.h"
#include "platform/UiThread.h"

namespace mk::platform {

namespace {

// Longest text a window title takes from a message; longer input is cut, not trusted.
constexpr std::size_t kMaxTitleBytes = 4096;

// Turns the toolkit's close request on a top-level window into WM_CLOSE, so the window's
// handler decides (the main window runs its shut-down there).
class CloseFilter : public QObject {
  public:
    CloseFilter(HWND hwnd, QObject* parent) : QObject(parent), m_hwnd(hwnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Close events of child widgets, and events for a handle that is already gone, keep their
        // normal handling.
        if (widget == nullptr || !widget->isWindow() || !IsWindow(m_hwnd))
            return false;
        // Ignoring the event and returning true keeps the toolkit from closing the widget itself;
        // the window's WM_CLOSE handler decides, and DefWindowProc's default destroys the window.
        event->ignore();
        SendMessage(m_hwnd, WM_CLOSE, 0, 0);
        return true;
    }

  private:
    HWND m_hwnd;
};

}  // namespace

// widget is a QPointer, so it reads null once the toolkit deletes the widget; the connection is
// kept so the destructor can cut it.
struct Window::Impl {
    QPointer<QWidget> widget;
    QMetaObject::Connection destroyedConnection;
};

class WindowTable {
  public:
    static WindowTable& Get() {
        static WindowTable table;
        return table;
    }

    std::map<std::string, WindowFactory> classes;
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::map<const QWidget*, HWND> byWidget;
    std::map<HWND, HWND> parents;
    // Windows destroyed while a handler may still run on them; freed once no message
    // is being handled any more.
    std::vector<std::unique_ptr<Window>> graveyard;
    // Number of WindowProc calls now on the stack; the graveyard may be emptied only at zero.
    int sendDepth = 0;
    // Starts at 1 so no window gets a null handle; each Adopt takes the next number.
    std::uintptr_t nextHandle = 1;

    HWND Adopt(std::unique_ptr<Window> window, std::string_view className, HWND parent) {
        InstallKeyboardRouting();
        HWND hwnd = reinterpret_cast<HWND>(nextHandle++);
        window->m_handle = hwnd;
        window->m_className = std::string(className);
        QWidget* widget = window->Widget();
        if (widget != nullptr) {
            byWidget[widget] = hwnd;
            window->m_impl->destroyedConnection = QObject::connect(
                widget, &QObject::destroyed, [hwnd](QObject*) { Get().ForgetWidget(hwnd); });
            // The filter is parented to the widget and goes when the widget goes.
            widget->installEventFilter(new CloseFilter(hwnd, widget));
        }
        if (parent != nullptr)
            parents[hwnd] = parent;
        windows[hwnd] = std::move(window);
        return hwnd;
    }

    // The widget went away under us (its parent widget was deleted): the window goes too.
    void ForgetWidget(HWND hwnd) {
        auto it = windows.find(hwnd);
        if (it == windows.end())
            return;
        Window* window = it->second.get();
        // The widget is already being destroyed, so its entry goes first and the null pointer
        // keeps ~Window from hiding or deleting it again.
        std::erase_if(byWidget, [&](const auto& entry) { return entry.second == hwnd; });
        window->m_impl->widget = nullptr;
        Bury(hwnd);
    }

    void Bury(HWND hwnd) {
        auto it = windows.find(hwnd);
        if (it == windows.end())
            return;
        graveyard.push_back(std::move(it->second));
        windows.erase(it);
        parents.erase(hwnd);
        std::erase_if(byWidget, [&](const auto& entry) { return entry.second == hwnd; });
        // A window destroyed inside a handler, such as DestroyWindow called from WM_CLOSE with
        // sendDepth 1, stays alive until that handler returns.
        if (sendDepth == 0)
            graveyard.clear();
    }

    Window* Find(HWND hwnd) {
        auto it = windows.find(hwnd);
        return it == windows.end() ? nullptr : it->second.get();
    }
};

Window::Window(QWidget* widget) : m_impl(std::make_unique<Impl>()) {
    m_impl->widget = widget;
}

Window::~Window() {
    // Cut first, so the widget's deferred destruction does not call back into the table for this
    // window.
    QObject::disconnect(m_impl->destroyedConnection);
    if (QWidget* widget = m_impl->widget.data()) {
        // Hidden now so the window vanishes at once, though the deletion waits for the event loop.
        widget->hide();
        // Deferred: a handler of this very widget may be on the stack.
        widget->deleteLater();
    }
}

QWidget* Window::Widget() const {
    return m_impl->widget.data();
}

LRESULT Window::WindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

LRESULT Window::DefWindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = Widget();
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(m_handle);
            return 0;
        case WM_SETTEXT:
            // Answers 1 when the title was set, 0 when there is no widget or no text.
            if (widget == nullptr || lParam == 0)
                return 0;
            widget->setWindowTitle(
                TextFromCodePage(TextParam(lParam, kMaxTitleBytes), ProcessCodePage()));
            return 1;
        case WM_GETTEXTLENGTH:
        case WM_GETTEXT: {
            if (widget == nullptr)
                return 0;
            // Both messages measure the title in process code-page bytes, so WM_GETTEXTLENGTH
            // gives the size WM_GETTEXT needs, plus one for the terminator.
            const std::string bytes = TextToCodePage(widget->windowTitle(), ProcessCodePage());
            if (message == WM_GETTEXTLENGTH)
                return static_cast<LRESULT>(bytes.size());
            return CopyTextOut(bytes, wParam, lParam);
        }
        default:
            return 0;
    }
}

bool RegisterWindowClass(std::string_view name, WindowFactory factory) {
    if (name.empty() || !factory)
        return false;
    // Names are kept lowercased, so "Button" and "button" are one class; emplace leaves an
    // existing factory in place and reports false.
    auto [it, inserted] = WindowTable::Get().classes.emplace(LowerAscii(name), std::move(factory));
    return inserted;
}

bool UnregisterWindowClass(std::string_view name) {
    return WindowTable::Get().classes.erase(LowerAscii(name)) > 0;
}

bool IsWindowClassRegistered(std::string_view name) {
    return WindowTable::Get().classes.contains(LowerAscii(name));
}

HWND CreateWindowOfClass(std::string_view className, const CreateParams& params) {
    auto& table = WindowTable::Get();
    auto it = table.classes.find(LowerAscii(className));
    if (it == table.classes.end())
        return nullptr;
    // A parent handle that is not a live window refuses the creation before the factory runs.
    if (params.parent != nullptr && table.Find(params.parent) == nullptr)
        return nullptr;
    std::unique_ptr<Window> window = it->second(params);
    if (!window)
        return nullptr;
    if (QWidget* widget = window->Widget()) {
        // Geometry is applied only when width and height are both positive; otherwise the widget
        // keeps the size its factory gave it.
        if (params.width > 0 && params.height > 0) {
            widget->setGeometry(params.x, params.y, params.width, params.height);
        }
    }
    HWND hwnd = table.Adopt(std::move(window), className, params.parent);
    // The handler gets a pointer to a copy, so whatever WM_CREATE writes there never reaches the
    // caller's params.
    CreateParams copy = params;
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&copy)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

HWND AdoptWindow(std::unique_ptr<Window> window, std::string_view className) {
    if (!window)
        return nullptr;
    return WindowTable::Get().Adopt(std::move(window), className, nullptr);
}

bool DestroyWindow(HWND hwnd) {
    auto& table = WindowTable::Get();
    if (table.Find(hwnd) == nullptr)
        return false;
    // Children are collected first because each recursive DestroyWindow erases entries from
    // parents, which would break a running loop over it.
    std::vector<HWND> children;
    for (const auto& [child, parent] : table.parents) {
        if (parent == hwnd)
            children.push_back(child);
    }
    for (HWND child : children)
        DestroyWindow(child);
    // Sent after the children are gone but before Bury, so the window can still be found by its
    // handle while it handles WM_DESTROY.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    table.Bury(hwnd);
    return true;
}

bool IsWindow(HWND hwnd) {
    return WindowTable::Get().Find(hwnd) != nullptr;
}

Window* WindowFromHandle(HWND hwnd) {
    return WindowTable::Get().Find(hwnd);
}

QWidget* WidgetOf(HWND hwnd) {
    Window* window = WindowTable::Get().Find(hwnd);
    return window == nullptr ? nullptr : window->Widget();
}

HWND HandleOfWidget(const QWidget* widget) {
    const auto& byWidget = WindowTable::Get().byWidget;
    // Walks up the widget parents: a child widget with no handle of its own reports the handle of
    // the nearest registered window above it.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        auto it = byWidget.find(widget);
        if (it != byWidget.end())
            return it->second;
    }
    return nullptr;
}

std::string GetClassName(HWND hwnd) {
    Window* window = WindowTable::Get().Find(hwnd);
    return window == nullptr ? std::string() : window->ClassName();
}

HWND GetParent(HWND hwnd) {
    const auto& parents = WindowTable::Get().parents;
    auto it = parents.find(hwnd);
    return it == parents.end() ? nullptr : it->second;
}

std::string_view TextParam(LPARAM lParam, std::size_t maxBytes) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (text == nullptr)
        return {};
    // strnlen stops at maxBytes: text "abc" with maxBytes 2 gives "ab".
    return {text, strnlen(text, maxBytes)};
}

LRESULT CopyTextOut(std::string_view bytes, WPARAM size, LPARAM buffer) {
    if (size == 0 || buffer == 0)
        return 0;
    // One byte is kept for the terminator: bytes "hello" with size 4 copies "hel" and returns 3;
    // size 0 or a null buffer writes nothing and returns 0.
    const std::size_t n = std::min<std::size_t>(bytes.size(), size - 1);
    char* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, bytes.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!IsUiThread()) {
        LRESULT result = 0;
        // The lambda captures by reference, which stays valid because the worker blocks until it
        // has run; on the UI thread the inner call takes the direct path.
        RunOnUiThread([&] { result = SendMessage(hwnd, message, wParam, lParam); });
        return result;
    }
    auto& table = WindowTable::Get();
    Window* window = table.Find(hwnd);
    if (window == nullptr)
        return 0;
    // Nested sends from inside handlers raise the depth further; only the outermost return empties
    // the graveyard.
    ++table.sendDepth;
    const LRESULT result = window->WindowProc(message, wParam, lParam);
    if (--table.sendDepth == 0)
        table.graveyard.clear();
    return result;
}

}  // namespace mk::platform
