// Mouse events in the form the window's handlers take them: Button 1 left, 2 right,
// 4 middle (on a move, the buttons held, added together); Shift bits 1 Shift, 2 Ctrl,
// 4 Alt; the point in the widget's pixels.
#pragma once

#include <cstdint>

class QMouseEvent;

struct VBMouseArgs {
    int16_t Button = 0;
    int16_t Shift = 0;
    float X = 0.0f;
    float Y = 0.0f;
};

// A press or release reports the button that changed, a move the buttons held.
VBMouseArgs VBMouseArgsOf(const QMouseEvent& event);

// The Shift bits of a key event's modifiers (QKeyEvent::modifiers() as an int).
int16_t VBShiftOf(int modifiers);
