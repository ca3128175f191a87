// A fixed-size picture on screen fed from a 32-bit pixel buffer: only the rectangles copied
// in are repainted. It reports pointer presses and releases, tells what the keyboard and
// the window look like, and shows cursors loaded from picture files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace mk::platform {

class PictureView {
  public:
    // A child of parent at (x, y), width x height pixels, black until something is copied.
    PictureView(QWidget* parent, int x, int y, int width, int height);
    ~PictureView();
    PictureView(const PictureView&) = delete;
    PictureView& operator=(const PictureView&) = delete;

    // Copies the w x h block at (x, y) of pixels (0x00RRGGBB, rows of stride pixels, the
    // same size as the view) to the screen; the block is cut to the view.
    void Copy(const std::uint32_t* pixels, int stride, int x, int y, int w, int h);
    // Pixels copied so far, for measuring.
    std::uint64_t PixelsCopied() const;

    struct InputState {
        bool active = false;     // the view's window is the active window
        bool minimised = false;  // ... or minimised
        bool shift = false;
        bool control = false;
        int x = 0, y = 0;  // pointer, view coordinates
    };
    InputState Input() const;

    enum class CursorShape { Default, Arrow, Wait, FromFile };
    // Cursor pictures are <folder>/<id>.png, hot spots in <folder>/hotspots.txt as lines
    // "<id> <x> <y>"; a missing picture gives the default cursor.
    void SetCursorFolder(std::string folder);
    void SetCursor(CursorShape shape, int id = 0);

    // Left-button press at view coordinates; release of any button.
    std::function<void(int x, int y)> onPress;
    std::function<void()> onRelease;

    QWidget* Widget() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace mk::platform
