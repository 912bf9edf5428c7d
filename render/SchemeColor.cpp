/*
 * Splits a packed colour, red in the lowest byte, into a QColor.
 */
#include "render/SchemeColor.h"

QColor SchemeColor(int32_t color)
{
    const auto c = static_cast<uint32_t>(color);
    // 0xFF8040 gives red 64, green 128 and blue 255.
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}
