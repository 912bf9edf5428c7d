/*
 * Checks how ViewPane stores, paints and reports on a frame, through its public calls and real Qt
 * widgets. Each test parents a pane to a local host widget and sizes it to 40 by 30. Results are
 * read either from Frame(), the stored image, or from a grab of the painted widget. The tests that
 * count paints or mouse events first show the host and wait for its exposure.
 */
#include "render/ViewPane.h"

#include "core/mSettings.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Grabbing renders the widget even while its host is hidden, and RGB32 makes pixel() return opaque
// values that compare equal to qRgb().
QImage Grab(ViewPane& pane)
{
    return pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ViewPane, ShowFrameCopiesThePaneSizedCornerOfTheSource)
{
    QWidget host;
    auto* pane = new ViewPane(&host);
    pane->resize(40, 30);
    QImage source(100, 100, QImage::Format_RGB32);
    source.fill(qRgb(10, 20, 30));
    // The last pixel inside a 40 by 30 corner is (39, 29), so scaling or an offset of one would
    // lose the red or pick up the green at x = 40.
    source.setPixel(39, 29, qRgb(200, 0, 0));
    source.setPixel(40, 29, qRgb(0, 200, 0));
    pane->ShowFrame(source, 40, 30);
    ASSERT_EQ(pane->Frame().size(), QSize(40, 30));
    EXPECT_EQ(pane->Frame().pixel(39, 29), qRgb(200, 0, 0));
    // A second frame of the same size reuses the image.
    source.setPixel(0, 0, qRgb(1, 2, 3));
    pane->ShowFrame(source, 40, 30);
    EXPECT_EQ(pane->Frame().pixel(0, 0), qRgb(1, 2, 3));
    // A request beyond the source is held to it.
    pane->ShowFrame(source, 500, 20);
    // Width 500 is cut to the source's 100 while height 20 fits and stays; the pane's own width of
    // 40 sets no limit.
    EXPECT_EQ(pane->Frame().size(), QSize(100, 20));
}

TEST(ViewPane, PaintsTheFrameAndTheBackColourBeyondIt)
{
    QWidget host;
    auto* pane = new ViewPane(&host);
    pane->resize(40, 30);
    pane->SetBackColor(RGBColor(0, 0, 255));
    QImage source(20, 10, QImage::Format_RGB32);
    source.fill(qRgb(255, 0, 0));
    pane->ShowFrame(source, 20, 10);
    const QImage shown = Grab(*pane);
    EXPECT_EQ(shown.pixel(19, 9), qRgb(255, 0, 0));
    // The frame covers x 0 to 19 and y 0 to 9, so this is the first column to its right and the
    // next check lies below it.
    EXPECT_EQ(shown.pixel(20, 9), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(5, 25), qRgb(0, 0, 255));
}

TEST(ViewPane, PaintHandlerRunsForExposesButNotForTheBlit)
{
    QWidget host;
    auto* pane = new ViewPane(&host);
    pane->resize(40, 30);
    int paints = 0;
    pane->OnPaint = [&] {
        ++paints;
        // Drawing from inside the handler: the running paint shows the new frame.
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(qRgb(0, 128, 0));
        pane->ShowFrame(frame, 40, 30);
    };
    host.resize(100, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    pane->repaint();
    // The window system may cause several paints, so only a lower bound holds.
    EXPECT_GE(paints, 1);
    const int before = paints;
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(qRgb(9, 9, 9));
    pane->ShowFrame(other, 40, 30);
    // No events are processed since the count was saved, so an increase could come only from
    // ShowFrame calling the handler directly.
    EXPECT_EQ(paints, before);
    EXPECT_EQ(pane->Frame().pixel(0, 0), qRgb(9, 9, 9));
}

TEST(ViewPane, MouseEventsGoToTheOwner)
{
    QWidget host;
    auto* pane = new ViewPane(&host);
    pane->resize(40, 30);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    int pressed = 0, moved = 0, released = 0;
    pane->OnMousePress = [&](QMouseEvent* e) { pressed += e->button() == Qt::LeftButton ? 1 : 0; };
    pane->OnMouseMove = [&](QMouseEvent*) { ++moved; };
    pane->OnMouseRelease = [&](QMouseEvent*) { ++released; };
    QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(pane, QPoint(8, 9));
    QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(8, 9));
    EXPECT_EQ(pressed, 1);
    EXPECT_GE(moved, 1);
    EXPECT_EQ(released, 1);
}

}  // namespace
