// Virtual-key codes, the numbers the keyboard map stores, and the one translation from
// Qt's key events to them. The main window's key map and the key capture of the
// preferences both go through VirtualKeyFromQt, so a key bound in one acts in the other.
#pragma once

// The codes by their Windows names; digits and letters are their ASCII upper case.
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;  // Alt
inline constexpr int VK_PAUSE = 19;
inline constexpr int VK_CAPITAL = 20;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;  // Page Up
inline constexpr int VK_NEXT = 34;   // Page Down
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_SNAPSHOT = 44;  // Print
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_0 = 48;  // to VK_0 + 9
inline constexpr int VK_A = 65;  // to VK_A + 25
inline constexpr int VK_LWIN = 91;
inline constexpr int VK_APPS = 93;
inline constexpr int VK_NUMPAD0 = 96;  // to VK_NUMPAD0 + 9
inline constexpr int VK_MULTIPLY = 106;
inline constexpr int VK_ADD = 107;
inline constexpr int VK_SUBTRACT = 109;
inline constexpr int VK_DECIMAL = 110;
inline constexpr int VK_DIVIDE = 111;
inline constexpr int VK_F1 = 112;  // to VK_F1 + 23 (F24)
inline constexpr int VK_NUMLOCK = 144;
inline constexpr int VK_SCROLL = 145;
inline constexpr int VK_OEM_1 = 186;       // ; :
inline constexpr int VK_OEM_PLUS = 187;    // = +
inline constexpr int VK_OEM_COMMA = 188;   // , <
inline constexpr int VK_OEM_MINUS = 189;   // - _
inline constexpr int VK_OEM_PERIOD = 190;  // . >
inline constexpr int VK_OEM_2 = 191;       // / ?
inline constexpr int VK_OEM_3 = 192;       // ` ~
inline constexpr int VK_OEM_4 = 219;       // [ {
inline constexpr int VK_OEM_5 = 220;       // \ |
inline constexpr int VK_OEM_6 = 221;       // ] }
inline constexpr int VK_OEM_7 = 222;       // ' "

// What VirtualKeyFromQt gives for a key it does not know. It is no code: 0 is "no key"
// in the map, and a key must never bind or press that.
inline constexpr int VirtualKeyNone = -1;

// The code of a Qt key event: `key` is QKeyEvent::key(), `modifiers` its
// QKeyEvent::modifiers() as an int; only Qt::KeypadModifier is read, which tells the
// keypad's digits and operators apart. Shift changes no code: the shifted digits and
// punctuation of a US keyboard give the codes of their unshifted keys, so a key pressed
// with Shift and released without it is the same key. Unknown keys give VirtualKeyNone.
int VirtualKeyFromQt(int key, int modifiers);
