/*
 * Paints a tab page: a face-coloured fill, then the three lines from TabContainerBorder, worked
 * out anew from the widget's size at each paint.
 */
#include "controls/ucTabContainer.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"

#include <QPainter>

std::array<QLine, 3> TabContainerBorder(int width, int height)
{
    return {QLine(0, 0, 0, height), QLine(0, height - 1, width, height - 1), QLine(width - 1, 0, width - 1, height)};
}

ucTabContainer::ucTabContainer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // With this set Qt doesn't clear the background first, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ucTabContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColor(COLOR_3DFACE));
    const std::array<QLine, 3> border = TabContainerBorder(width(), height());
    DrawControlLine(painter, border[0], SystemColor(COLOR_3DHIGHLIGHT));
    DrawControlLine(painter, border[1], SystemColor(COLOR_3DDKSHADOW));
    DrawControlLine(painter, border[2], SystemColor(COLOR_3DDKSHADOW));
}
