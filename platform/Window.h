// Windows with handles: a window object wraps one widget, is found by its handle and
// receives numbered messages through WindowProc. Window classes are registered by name
// (case-insensitive) so that one library can create windows another one defines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Messages.h"

class QWidget;

namespace mk::platform {

struct CreateParams {
    HWND parent = nullptr;
    std::uint32_t style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Window {
  public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return m_handle; }
    const std::string& ClassName() const { return m_className; }
    // Null once the widget has been destroyed (by its parent, for instance).
    QWidget* Widget() const;

    // Handles one message; anything not handled goes to DefWindowProc.
    virtual LRESULT WindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam);

  protected:
    // Takes ownership of the widget.
    explicit Window(QWidget* widget);
    // Close destroys the window; text messages read and set the widget's title in the
    // process code page.
    LRESULT DefWindowProc(std::uint32_t message, WPARAM wParam, LPARAM lParam);

  private:
    friend class WindowTable;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    HWND m_handle = nullptr;
    std::string m_className;
};

using WindowFactory = std::function<std::unique_ptr<Window>(const CreateParams&)>;

// False when a class of that name exists already.
bool RegisterWindowClass(std::string_view name, WindowFactory factory);
// False when no class of that name is registered.
bool UnregisterWindowClass(std::string_view name);
bool IsWindowClassRegistered(std::string_view name);

// Creates a window of a registered class; the class's factory parents the widget to
// WidgetOf(params.parent). Sends WM_CREATE; a result of -1 destroys the window again.
// Null when the class is unknown or creation was refused.
HWND CreateWindowOfClass(std::string_view className, const CreateParams& params);
// Registers a window created directly (a program's own top-level window) under a class
// name, giving it a handle.
HWND AdoptWindow(std::unique_ptr<Window> window, std::string_view className);
// Destroys the window's registered children first, sends WM_DESTROY, then frees it.
bool DestroyWindow(HWND hwnd);

bool IsWindow(HWND hwnd);
Window* WindowFromHandle(HWND hwnd);
QWidget* WidgetOf(HWND hwnd);
// The registered window owning a widget: the widget's own or its nearest ancestor's.
HWND HandleOfWidget(const QWidget* widget);
// Empty for an unknown handle.
std::string GetClassName(HWND hwnd);
HWND GetParent(HWND hwnd);

// Text parameters of WM_SETTEXT-like messages: a zero-terminated byte string, read no
// further than maxBytes (a missing terminator is not trusted). Empty for a null pointer.
std::string_view TextParam(LPARAM lParam, std::size_t maxBytes);
// WM_GETTEXT's answer: copies at most size - 1 bytes and a terminator into the caller's
// buffer; returns the number of bytes copied without the terminator.
LRESULT CopyTextOut(std::string_view bytes, WPARAM size, LPARAM buffer);

// Synchronous call of the window's handler; from a worker thread the call runs on the
// user-interface thread while the worker waits. 0 for an unknown handle.
LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace mk::platform
