// The colour dialog: one call, the chosen colour back, and the run-wide table of 16
// custom colours that every colour dialog of the run offers and edits. The table is never
// saved: it is pushed into the dialog before each show, so nothing of Qt's own stored
// custom colours reaches the program.
#pragma once

#include <QColor>

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

inline constexpr int CustomColorCount = 16;

struct ColorDialogState {
    std::array<int32_t, CustomColorCount> CustomColors{};  // R + 256 * G + 65536 * B
    bool CustomColorsReady = false;
};

extern ColorDialogState ColorDialog;

// A colour as the program stores it, R + 256 * G + 65536 * B, and back.
QColor QColorFromValue(int32_t value);
int32_t ValueFromQColor(const QColor& color);

// The system colour of Windows index 0 (scroll bar) to 15 (button face) as a value; 0
// outside that range.
int32_t SystemColorValue(int index);

// Fills the custom colours with the system colours 0 to 15.
void InitCustomColors();

// color: in, the colour selected first; out, the chosen colour after OK, -1 after
// Cancel. Every colour is solid and the custom part always open here, so anyColor,
// fullOpen and preventFullOpen change nothing. owner null means no owner.
bool ShowColorDialog(int32_t& color, bool anyColor, bool fullOpen, bool preventFullOpen, QWidget* owner);
