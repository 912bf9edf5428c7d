/*
 * Checks the translation of Qt keys and modifiers into virtual-key codes. A table of named cases
 * drives one parameterised test, which pins exact codes. Two further tests look at ranges: the
 * value for "no code" has to lie outside the key-state table, and a sweep over many keys has to
 * give either that value or an index into the table.
 */
#include "platform/VirtualKeys.h"

#include <Qt>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Plain ints, as the table stores modifiers and VirtualKeyFromQt is called with them.
constexpr int NoMods = Qt::NoModifier;
constexpr int Keypad = Qt::KeypadModifier;
constexpr int Shift = Qt::ShiftModifier;

// One key press and the code expected for it. Modifiers matter where Qt reports the character and
// not the key: Key_0 is 48 but 96 on the keypad, and Key_Asterisk is 56 with Shift (the 8 key) but
// 106 on the keypad. A shifted symbol shares the code of its plain key, as Colon and Semicolon do
// with 186.
struct Case {
    const char* Name;
    int Key;
    int Modifiers;
    int Code;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

// clang-format off
const Case Cases[] = {
    {"Backspace",       Qt::Key_Backspace,    NoMods, 8},
    {"Tab",             Qt::Key_Tab,          NoMods, 9},
    {"Backtab",         Qt::Key_Backtab,      Shift,  9},
    {"Return",          Qt::Key_Return,       NoMods, 13},
    {"KeypadEnter",     Qt::Key_Enter,        Keypad, 13},
    {"Shift",           Qt::Key_Shift,        Shift,  16},
    {"Control",         Qt::Key_Control,      NoMods, 17},
    {"Alt",             Qt::Key_Alt,          NoMods, 18},
    {"AltGr",           Qt::Key_AltGr,        NoMods, 18},
    {"Pause",           Qt::Key_Pause,        NoMods, 19},
    {"CapsLock",        Qt::Key_CapsLock,     NoMods, 20},
    {"Escape",          Qt::Key_Escape,       NoMods, 27},
    {"Space",           Qt::Key_Space,        NoMods, 32},
    {"PageUp",          Qt::Key_PageUp,       NoMods, 33},
    {"PageDown",        Qt::Key_PageDown,     NoMods, 34},
    {"End",             Qt::Key_End,          NoMods, 35},
    {"Home",            Qt::Key_Home,         NoMods, 36},
    {"KeypadHomeNoNum", Qt::Key_Home,         Keypad, 36},
    {"Left",            Qt::Key_Left,         NoMods, 37},
    {"Up",              Qt::Key_Up,           NoMods, 38},
    {"Right",           Qt::Key_Right,        NoMods, 39},
    {"Down",            Qt::Key_Down,         NoMods, 40},
    {"Print",           Qt::Key_Print,        NoMods, 44},
    {"Insert",          Qt::Key_Insert,       NoMods, 45},
    {"Delete",          Qt::Key_Delete,       NoMods, 46},
    {"Digit0",          Qt::Key_0,            NoMods, 48},
    {"Digit9",          Qt::Key_9,            NoMods, 57},
    {"LetterA",         Qt::Key_A,            NoMods, 65},
    {"ShiftedLetterA",  Qt::Key_A,            Shift,  65},
    {"LetterZ",         Qt::Key_Z,            NoMods, 90},
    {"Meta",            Qt::Key_Meta,         NoMods, 91},
    {"SuperL",          Qt::Key_Super_L,      NoMods, 91},
    {"Menu",            Qt::Key_Menu,         NoMods, 93},
    {"Keypad0",         Qt::Key_0,            Keypad, 96},
    {"Keypad9",         Qt::Key_9,            Keypad, 105},
    {"KeypadMultiply",  Qt::Key_Asterisk,     Keypad, 106},
    {"KeypadAdd",       Qt::Key_Plus,         Keypad, 107},
    {"KeypadSubtract",  Qt::Key_Minus,        Keypad, 109},
    {"KeypadDecimal",   Qt::Key_Period,       Keypad, 110},
    {"KeypadComma",     Qt::Key_Comma,        Keypad, 110},
    {"KeypadDivide",    Qt::Key_Slash,        Keypad, 111},
    {"F1",              Qt::Key_F1,           NoMods, 112},
    {"F12",             Qt::Key_F12,          NoMods, 123},
    {"F24",             Qt::Key_F24,          NoMods, 135},
    {"NumLock",         Qt::Key_NumLock,      NoMods, 144},
    {"ScrollLock",      Qt::Key_ScrollLock,   NoMods, 145},
    {"Semicolon",       Qt::Key_Semicolon,    NoMods, 186},
    {"Colon",           Qt::Key_Colon,        Shift,  186},
    {"Equal",           Qt::Key_Equal,        NoMods, 187},
    {"Plus",            Qt::Key_Plus,         Shift,  187},
    {"Comma",           Qt::Key_Comma,        NoMods, 188},
    {"Less",            Qt::Key_Less,         Shift,  188},
    {"Minus",           Qt::Key_Minus,        NoMods, 189},
    {"Underscore",      Qt::Key_Underscore,   Shift,  189},
    {"Period",          Qt::Key_Period,       NoMods, 190},
    {"Greater",         Qt::Key_Greater,      Shift,  190},
    {"Slash",           Qt::Key_Slash,        NoMods, 191},
    {"Question",        Qt::Key_Question,     Shift,  191},
    {"QuoteLeft",       Qt::Key_QuoteLeft,    NoMods, 192},
    {"Tilde",           Qt::Key_AsciiTilde,   Shift,  192},
    {"BracketLeft",     Qt::Key_BracketLeft,  NoMods, 219},
    {"BraceLeft",       Qt::Key_BraceLeft,    Shift,  219},
    {"Backslash",       Qt::Key_Backslash,    NoMods, 220},
    {"Bar",             Qt::Key_Bar,          Shift,  220},
    {"BracketRight",    Qt::Key_BracketRight, NoMods, 221},
    {"BraceRight",      Qt::Key_BraceRight,   Shift,  221},
    {"Apostrophe",      Qt::Key_Apostrophe,   NoMods, 222},
    {"QuoteDbl",        Qt::Key_QuoteDbl,     Shift,  222},
    {"Exclam",          Qt::Key_Exclam,       Shift,  49},
    {"At",              Qt::Key_At,           Shift,  50},
    {"NumberSign",      Qt::Key_NumberSign,   Shift,  51},
    {"Dollar",          Qt::Key_Dollar,       Shift,  52},
    {"Percent",         Qt::Key_Percent,      Shift,  53},
    {"AsciiCircum",     Qt::Key_AsciiCircum,  Shift,  54},
    {"Ampersand",       Qt::Key_Ampersand,    Shift,  55},
    {"Asterisk",        Qt::Key_Asterisk,     Shift,  56},
    {"ParenLeft",       Qt::Key_ParenLeft,    Shift,  57},
    {"ParenRight",      Qt::Key_ParenRight,   Shift,  48},
    {"Umlaut",          Qt::Key_Adiaeresis,   NoMods, VirtualKeyNone},
    {"VolumeUp",        Qt::Key_VolumeUp,     NoMods, VirtualKeyNone},
    {"Unknown",         Qt::Key_unknown,      NoMods, VirtualKeyNone},
    {"NoKeyAtAll",      0,                    NoMods, VirtualKeyNone},
    {"F25",             Qt::Key_F25,          NoMods, VirtualKeyNone},
};
// clang-format on

class VirtualKeyFromQtTest : public ::testing::TestWithParam<Case> {};

// Runs once for each row of Cases; a new key needs only a new row.
TEST_P(VirtualKeyFromQtTest, GivesTheKeysCode)
{
    const Case& c = GetParam();
    EXPECT_EQ(VirtualKeyFromQt(c.Key, c.Modifiers), c.Code);
}

// The row's name becomes part of the test's name, so names have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyFromQtTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// Callers can then tell "no code" from code 0 and from an index into a key-state table of 256
// entries.
TEST(VirtualKeyFromQt, NoneIsNeitherNoKeyNorAKeyStateIndex)
{
    EXPECT_NE(VirtualKeyNone, 0);
    // Either side of 0 to 255 will do; the test does not fix the value itself.
    EXPECT_TRUE(VirtualKeyNone < 0 || VirtualKeyNone > 255);
}

// Code 0 is refused as well: a key gives VirtualKeyNone or 1 to 255. Only the range is checked
// here, the exact codes being the table's business.
TEST(VirtualKeyFromQt, EveryKnownKeyGivesACodeOfTheKeyState)
{
    // Qt numbers its printable ASCII keys by their character, so this range covers letters, digits
    // and signs, along with values that are no key. Each is tried plain, shifted and on the
    // keypad, which makes 128 * 3 = 384 calls.
    for (int key = 0; key <= 0x7f; ++key) {
        for (const int modifiers : {NoMods, Shift, Keypad}) {
            const int code = VirtualKeyFromQt(key, modifiers);
            EXPECT_TRUE(code == VirtualKeyNone || (code >= 1 && code <= 255)) << key;
        }
    }
    // Qt's special keys are numbered from Key_Escape upwards, and the function keys up to F35 lie
    // in the same block. Numbers in between that name no key are tried too.
    for (int key = Qt::Key_Escape; key <= Qt::Key_F35; ++key) {
        const int code = VirtualKeyFromQt(key, NoMods);
        EXPECT_TRUE(code == VirtualKeyNone || (code >= 1 && code <= 255)) << key;
    }
}

}  // namespace
