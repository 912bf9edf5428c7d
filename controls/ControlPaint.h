// Drawing pieces shared by the program's own controls: their font, their text bands and
// their 1-pixel etched lines.
#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <Qt>

class QPainter;

// The controls' label font (MS Sans Serif 8.25 pt at 96 dpi, Liberation Sans here).
QFont ControlFont(bool bold);

// A text band is the design's height or the font's line height, whichever is larger,
// so that no label is clipped.
int TextBandHeight(const QFont& font, int designHeight);

// 0 left, 1 right, 2 centred; anything else reads as left.
Qt::Alignment HorizontalAlignment(int alignment);

// A 1-pixel line from line.p1() towards line.p2(), leaving the end point out as the
// Windows line calls do. A line of no length draws nothing.
void DrawControlLine(QPainter& painter, const QLine& line, const QColor& color);
