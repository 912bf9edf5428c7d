/*
 * Keeps one image per pane and paints it unscaled from the top left, with the back colour around
 * it. A frame comes in through ShowFrame, which copies it, or is drawn into FrameForDrawing and
 * shown by ShowFrameNow. Two flags keep painting from looping: showing_ stops a requested repaint
 * from calling OnPaint, and painting_ stops a frame shown inside OnPaint from starting a nested
 * repaint.
 */
#include "render/ViewPane.h"

#include "core/mSettings.h"
#include "render/SchemeColor.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

ViewPane::ViewPane(QWidget* parent) : QWidget(parent), backColor_(ColorTable[Color2DBackground].Default)
{
    // Every pixel comes from the frame or the back colour: nothing for Qt to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewPane::ShowFrame(const QImage& source, int width, int height)
{
    width = std::clamp(width, 0, source.width());
    height = std::clamp(height, 0, source.height());
    // With size and format unchanged the existing buffer is reused, which saves an allocation per
    // frame.
    if (frame_.size() == QSize(width, height) && frame_.format() == source.format() && !frame_.isNull()) {
        const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(source.depth() / 8);
        for (int y = 0; y < height; ++y) {
            std::memcpy(frame_.scanLine(y), source.constScanLine(y), rowBytes);
        }
    } else {
        frame_ = source.copy(0, 0, width, height);
    }
    ShowFrameNow();
}

QImage& ViewPane::FrameForDrawing()
{
    return frame_;
}

void ViewPane::ShowFrameNow()
{
    if (painting_) {
        return;
    }
    showing_ = true;
    // repaint() paints before it returns, so showing_ is still set when paintEvent tests it;
    // update() would paint too late for that.
    repaint();
    showing_ = false;
}

void ViewPane::SetBackColor(int32_t color)
{
    // Asks for no repaint; the colour shows at the next paint.
    backColor_ = color;
}

void ViewPane::paintEvent(QPaintEvent* event)
{
    if (!showing_ && OnPaint) {
        painting_ = true;
        OnPaint();
        painting_ = false;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), frame_, area);
    // The widget is marked opaque, so whatever the frame does not cover must be filled here or
    // stale pixels would stay.
    for (const QRect& rest : QRegion(area).subtracted(QRegion(frame_.rect()))) {
        painter.fillRect(rest, SchemeColor(backColor_));
    }
}

void ViewPane::mousePressEvent(QMouseEvent* event)
{
    if (OnMousePress) {
        OnMousePress(event);
    }
}

void ViewPane::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        OnMouseMove(event);
    }
}

void ViewPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseRelease) {
        OnMouseRelease(event);
    }
}
