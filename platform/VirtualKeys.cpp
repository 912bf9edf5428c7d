/*
 * Turns a Qt key into a virtual-key code in a fixed order: digits, letters and function keys by
 * arithmetic, then the keypad operators, then the general table. The order matters because Qt uses
 * the same key values for the keypad and the main keyboard. Both tables are searched from the
 * front, and a key found nowhere gives VirtualKeyNone.
 */
#include "platform/VirtualKeys.h"

#include <Qt>

namespace {

// One table row: the Qt key and the virtual-key code it becomes.
struct KeyCode {
    int Key;
    int Code;
};

// Keys whose code does not depend on the keypad.
constexpr KeyCode KeyCodes[] = {
    {Qt::Key_Backspace, VK_BACK},      {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},       {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},     {Qt::Key_Alt, VK_MENU},          {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},         {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},         {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},             {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},               {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},      {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, VK_LWIN},           {Qt::Key_Super_L, VK_LWIN},      {Qt::Key_Super_R, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},           {Qt::Key_NumLock, VK_NUMLOCK},   {Qt::Key_ScrollLock, VK_SCROLL},
    // Punctuation of a US keyboard, unshifted and shifted alike.
    {Qt::Key_Semicolon, VK_OEM_1},     {Qt::Key_Colon, VK_OEM_1},       {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},       {Qt::Key_Comma, VK_OEM_COMMA},   {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},     {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},  {Qt::Key_Slash, VK_OEM_2},       {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},     {Qt::Key_AsciiTilde, VK_OEM_3},  {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},     {Qt::Key_Backslash, VK_OEM_5},   {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},  {Qt::Key_BraceRight, VK_OEM_6},  {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // The shifted digits fold back onto their digit keys.
    {Qt::Key_Exclam, VK_0 + 1},        {Qt::Key_At, VK_0 + 2},          {Qt::Key_NumberSign, VK_0 + 3},
    {Qt::Key_Dollar, VK_0 + 4},        {Qt::Key_Percent, VK_0 + 5},     {Qt::Key_AsciiCircum, VK_0 + 6},
    {Qt::Key_Ampersand, VK_0 + 7},     {Qt::Key_Asterisk, VK_0 + 8},    {Qt::Key_ParenLeft, VK_0 + 9},
    {Qt::Key_ParenRight, VK_0},
};

// The keypad's operators, which share their Qt keys with the main keyboard's.
constexpr KeyCode KeypadCodes[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

}  // namespace

int VirtualKeyFromQt(int key, int modifiers)
{
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Both ranges run in digit order, so an offset is enough: 5 gives 48 + 5 = 53, or 96 + 5 =
        // 101 on the keypad.
        return (keypad ? VK_NUMPAD0 : VK_0) + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Letters ignore the keypad flag and Shift; C gives 65 + 2 = 67.
        return VK_A + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // F5 gives 112 + 4 = 116.
        return VK_F1 + (key - Qt::Key_F1);
    }
    // Has to come before the general table, which lists these operators as well: an asterisk is
    // 106 from the keypad but 48 + 8 = 56 from the main keyboard.
    if (keypad) {
        for (const KeyCode& k : KeypadCodes) {
            if (k.Key == key) {
                return k.Code;
            }
        }
    }
    // Keypad keys without an entry of their own also end up here, so the keypad's Enter gives
    // VK_RETURN like the main one.
    for (const KeyCode& k : KeyCodes) {
        if (k.Key == key) {
            return k.Code;
        }
    }
    return VirtualKeyNone;
}
