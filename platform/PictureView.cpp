/*
 * A private widget owns an RGB32 image: Copy writes into it and paintEvent draws only the exposed
 * part. The widget follows the pointer through its own mouse events. It forwards left presses and
 * any release through pointers to the PictureView's onPress and onRelease members. The widget
 * belongs to its Qt parent, so the destructor clears those pointers in case the widget outlives
 * the view. Cursors are PNG files loaded on first use and cached per id, with hot spots read by
 * SetCursorFolder.
 */
#include "platform/PictureView.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <map>

namespace mk::platform {

namespace {

class ViewWidget : public QWidget {
  public:
    ViewWidget(QWidget* parent, int width, int height)
        : QWidget(parent), image(width, height, QImage::Format_RGB32) {
        image.fill(Qt::black);
        // The image covers every pixel, so Qt need not clear the background before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Move events then arrive without a button held, so pointer stays current.
        setMouseTracking(true);
    }

    QImage image;
    QPoint pointer{-1, -1};  // outside the view
    // These point at the owner's std::function members rather than copying them, so handlers
    // assigned after construction are seen. The destructor sets them to null.
    std::function<void(int, int)>* press = nullptr;
    std::function<void()>* release = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override {
        pointer = event->position().toPoint();
        // Any button records the position; only the left button reaches onPress.
        if (event->button() == Qt::LeftButton && press && *press)
            (*press)(static_cast<int>(event->position().x()),
                     static_cast<int>(event->position().y()));
    }
    // The pointer is followed by its events: asking the display where it is on every
    // tick would cost a round trip to the window system each time.
    void mouseMoveEvent(QMouseEvent* event) override { pointer = event->position().toPoint(); }
    void leaveEvent(QEvent*) override { pointer = QPoint(-1, -1); }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (release && *release)
            (*release)();
    }
};

}  // namespace

struct PictureView::Impl {
    // QPointer becomes null if the parent deletes the widget first.
    QPointer<ViewWidget> widget;
    // Running total of pixels written by Copy, returned by PixelsCopied.
    std::uint64_t copied = 0;
    QString cursorFolder;
    std::map<int, QPoint> hotSpots;
    std::map<int, QCursor> cursors;
};

PictureView::PictureView(QWidget* parent, int x, int y, int width, int height)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->widget = new ViewWidget(parent, width, height);
    m_impl->widget->setGeometry(x, y, width, height);
    m_impl->widget->press = &onPress;
    m_impl->widget->release = &onRelease;
    m_impl->widget->show();
}

PictureView::~PictureView() {
    // The widget belongs to its parent, which may already have freed it.
    if (m_impl->widget) {
        m_impl->widget->press = nullptr;
        m_impl->widget->release = nullptr;
    }
}

QWidget* PictureView::Widget() const {
    return m_impl->widget;
}

void PictureView::Copy(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
    QImage& image = m_impl->widget->image;
    // Take a 640x480 view with stride 640 and a block at x=-10, y=470 of size 100x20. Columns
    // 0..90 and rows 470..480 remain, so 900 pixels are copied and counted.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min({x + w, image.width(), stride});
    const int bottom = std::min(y + h, image.height());
    if (right <= left || bottom <= top)
        return;
    for (int row = top; row < bottom; ++row) {
        // The source row uses the destination's row index because the buffer is view-sized, not
        // block-sized.
        const std::uint32_t* from = pixels + static_cast<std::size_t>(row) * stride;
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
        // The screen format wants the top byte set.
        for (int col = left; col < right; ++col)
            to[col] = from[col] | 0xFF000000u;
    }
    m_impl->copied += static_cast<std::uint64_t>(right - left) * (bottom - top);
    // Only the clipped rectangle is scheduled for repainting.
    m_impl->widget->update(left, top, right - left, bottom - top);
}

std::uint64_t PictureView::PixelsCopied() const {
    return m_impl->copied;
}

PictureView::InputState PictureView::Input() const {
    InputState s;
    QWidget* w = m_impl->widget;
    QWidget* top = w->window();
    s.active = top->isActiveWindow();
    s.minimised = top->isMinimized();
    // For an inactive or minimised window, shift and control stay false and x, y stay 0.
    if (!s.active || s.minimised)
        return s;
    // The state the last input events left, not a query of the display.
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    s.shift = mods.testFlag(Qt::ShiftModifier);
    s.control = mods.testFlag(Qt::ControlModifier);
    // After the pointer leaves the view these read -1, -1.
    s.x = m_impl->widget->pointer.x();
    s.y = m_impl->widget->pointer.y();
    return s;
}

void PictureView::SetCursorFolder(std::string folder) {
    m_impl->cursorFolder = QString::fromStdString(folder);
    // Cursors cached from the previous folder are dropped, and the hot spots are reread.
    m_impl->cursors.clear();
    m_impl->hotSpots.clear();
    QFile spots(m_impl->cursorFolder + QStringLiteral("/hotspots.txt"));
    if (!spots.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // A cursor file is small; a stray huge one is not read past this.
    for (int lines = 0; lines < 1000 && !spots.atEnd(); ++lines) {
        // Whitespace is collapsed, so tabs or repeated spaces still split into three fields. Lines
        // with another field count or a non-number are skipped, and a later line for an id
        // overrides an earlier one.
        const QList<QByteArray> parts = spots.readLine(256).simplified().split(' ');
        if (parts.size() != 3)
            continue;
        bool ok1 = false, ok2 = false, ok3 = false;
        const int id = parts[0].toInt(&ok1), hx = parts[1].toInt(&ok2), hy = parts[2].toInt(&ok3);
        if (ok1 && ok2 && ok3)
            m_impl->hotSpots[id] = QPoint(hx, hy);
    }
}

void PictureView::SetCursor(CursorShape shape, int id) {
    QWidget* w = m_impl->widget;
    switch (shape) {
        case CursorShape::Default:
            w->unsetCursor();
            return;
        case CursorShape::Arrow:
            w->setCursor(Qt::ArrowCursor);
            return;
        case CursorShape::Wait:
            w->setCursor(Qt::WaitCursor);
            return;
        case CursorShape::FromFile:
            break;
    }
    // A loaded cursor stays cached until the next SetCursorFolder.
    auto it = m_impl->cursors.find(id);
    if (it == m_impl->cursors.end()) {
        const QPixmap pixmap(m_impl->cursorFolder + QStringLiteral("/%1.png").arg(id));
        // A failed load is not cached, so the file is tried again on the next request for that id.
        if (pixmap.isNull() || m_impl->cursorFolder.isEmpty()) {
            w->unsetCursor();
            return;
        }
        const auto spot = m_impl->hotSpots.find(id);
        // Without a hot-spot line, the top-left corner is the hot spot.
        const QPoint hot = spot == m_impl->hotSpots.end() ? QPoint(0, 0) : spot->second;
        it = m_impl->cursors.emplace(id, QCursor(pixmap, hot.x(), hot.y())).first;
    }
    w->setCursor(it->second);
}

}  // namespace mk::platform
