// The Windows system colours the program's controls are drawn in, taken from the
// application palette, and the program's stored colour values (R + 256 G + 65536 B).
#pragma once

#include <QColor>

#include <cstdint>

// Windows system colour indices.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_3DSHADOW = 16;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_3DHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;

// The colour of system colour index, read from the application palette now; black for
// an index without a colour.
QColor SystemColor(int index);

// R + 256 G + 65536 B from the low 24 bits; the high byte is ignored.
QColor ColorFromValue(uint32_t value);
