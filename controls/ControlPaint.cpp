/*
 * Supplies the label font, text band height, alignment mapping and line drawing that the panel and
 * the status bar paint with. The functions keep no state between calls. Lines are filled
 * rectangles in the colour passed in, so the painter's pen has no effect on them.
 */
#include "controls/ControlPaint.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

QFont ControlFont(bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // 8.25 pt at the 96 dpi that the design's twips assume.
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

int TextBandHeight(const QFont& font, int designHeight)
{
    return std::max(designHeight, QFontMetrics(font).height());
}

Qt::Alignment HorizontalAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void DrawControlLine(QPainter& painter, const QLine& line, const QColor& color)
{
    // Straight lines in one fill; the end point is left out, so adjoining lines meet as
    // the design drew them.
    if (line.y1() == line.y2()) {
        // A leftward line starts one pixel after x2, because x2 is the end point left out: from 5
        // to 2 it fills x 3, 4 and 5.
        const int from = line.x1() < line.x2() ? line.x1() : line.x2() + 1;
        painter.fillRect(from, line.y1(), std::abs(line.x2() - line.x1()), 1, color);
        return;
    }
    if (line.x1() == line.x2()) {
        const int from = line.y1() < line.y2() ? line.y1() : line.y2() + 1;
        painter.fillRect(line.x1(), from, 1, std::abs(line.y2() - line.y1()), color);
        return;
    }
    int x = line.x1();
    int y = line.y1();
    const int dx = std::abs(line.x2() - x);
    const int dy = -std::abs(line.y2() - y);
    const int sx = x < line.x2() ? 1 : -1;
    const int sy = y < line.y2() ? 1 : -1;
    // Bresenham stepping: error decides whether x, y or both advance. From (0,0) to (4,2) it
    // starts at 2 and fills (0,0), (1,1), (2,1) and (3,2).
    int error = dx + dy;
    while (x != line.x2() || y != line.y2()) {
        painter.fillRect(x, y, 1, 1, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}
