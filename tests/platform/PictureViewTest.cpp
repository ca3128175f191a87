// The picture view puts only the copied rectangles on screen, shows cursors from picture
// files with their hot spots, and reports presses and releases.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <vector>

#include "QtTestApp.h"
#include "platform/PictureView.h"

namespace mk::platform {
namespace {

TEST(PictureView, CopiesOnlyTheRectangleCutToTheView) {
    test::QtApp();
    QWidget parent;
    PictureView view(&parent, 10, 5, 8, 6);
    std::vector<std::uint32_t> pixels(8 * 6, 0x00123456);
    pixels[2 * 8 + 3] = 0x00ABCDEF;
    // Copy's arguments are the pixels, their row width of 8, and a rectangle x, y, width, height.
    // The 2 by 2 block at (3,2) includes the one distinct pixel, stored at row 2, column 3.
    view.Copy(pixels.data(), 8, 3, 2, 2, 2);
    EXPECT_EQ(view.PixelsCopied(), 4u);
    view.Copy(pixels.data(), 8, 6, 4, 100, 100);  // reaches out: 2 x 2 of it inside
    // This rectangle lies wholly outside the view and copies nothing, so the count stays at 8.
    view.Copy(pixels.data(), 8, -50, -50, 10, 10);
    EXPECT_EQ(view.PixelsCopied(), 8u);

    // grab renders the widget, so the checks see what is on screen: (3,2) and (4,3) from the first
    // copy, (7,5) from the clipped second one, and (5,2) never copied.
    const QImage shown = view.Widget()->grab().toImage();
    EXPECT_EQ(shown.pixel(3, 2) & 0xFFFFFF, 0xABCDEFu);
    EXPECT_EQ(shown.pixel(4, 3) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shown.pixel(7, 5) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0u);  // never copied: still black
    EXPECT_EQ(shown.pixel(5, 2) & 0xFFFFFF, 0u);
}

TEST(PictureView, CursorsFromFilesWithTheirHotSpots) {
    test::QtApp();
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("131.png"))));
    QFile spots(folder.filePath(QStringLiteral("hotspots.txt")));
    ASSERT_TRUE(spots.open(QIODevice::WriteOnly));
    // Each line gives a picture number and its hot spot's x and y. Among the malformed lines,
    // picture 131 must still get (2,3).
    spots.write("131 2 3\nnot a line\n132 1\n");
    spots.close();

    QWidget parent;
    PictureView view(&parent, 0, 0, 8, 8);
    view.SetCursorFolder(folder.path().toStdString());
    view.SetCursor(PictureView::CursorShape::FromFile, 131);
    EXPECT_EQ(view.Widget()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(view.Widget()->cursor().hotSpot(), QPoint(2, 3));
    view.SetCursor(PictureView::CursorShape::Wait);
    EXPECT_EQ(view.Widget()->cursor().shape(), Qt::WaitCursor);
    // A cursor without a picture falls back to the default one.
    view.SetCursor(PictureView::CursorShape::FromFile, 999);
    // The attribute is cleared, which means the widget no longer has a cursor of its own and shows
    // the one it inherits.
    EXPECT_FALSE(view.Widget()->testAttribute(Qt::WA_SetCursor));
}

TEST(PictureView, ReportsPressesAndReleases) {
    test::QtApp();
    QWidget parent;
    PictureView view(&parent, 0, 0, 8, 8);
    std::vector<std::pair<int, int>> presses;
    int releases = 0;
    view.onPress = [&](int x, int y) { presses.push_back({x, y}); };
    view.onRelease = [&] { ++releases; };
    auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(3, 4), QPointF(3, 4), button, button, Qt::NoModifier);
        // sendEvent delivers at once, bypassing the queue, so the callbacks have run by the time
        // it returns.
        QCoreApplication::sendEvent(view.Widget(), &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonPress, Qt::RightButton);  // only the left button presses
    // The right-button press is not reported, but its release still counts, giving one release.
    send(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace mk::platform
