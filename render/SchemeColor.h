// A colour-scheme value as Qt paints it. Below both the panes and the frames drawn for
// them, so a pane needs nothing of the view drawing.
#pragma once

#include <QColor>

#include <cstdint>

// A scheme colour R + 256 * G + 65536 * B; the high byte is ignored.
QColor SchemeColor(int32_t color);
