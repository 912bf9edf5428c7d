// Rounding and number helpers shared by every unit. All documented rounding is half
// to even; values are computed in double and stored as 32-bit floats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// x rounded to `digits` decimals, exact halves to even (never std::round, which rounds
// halves away from zero).
double RoundHalfEven(double x, int digits = 0);

// The double rounded to the nearest 32-bit float.
inline float ToFloat32(double x) { return static_cast<float>(x); }

// A truth value as the program stores it in memory: -1 true, 0 false.
inline int16_t ToTruth(bool b) { return b ? -1 : 0; }

// True when x is finite and lies in [lo, hi].
bool InRange(double x, double lo, double hi);

// x clamped into [lo, hi] and converted to int; NaN gives lo. Never undefined behaviour.
int ClampToInt(double x, int lo, int hi);

// Fixed-point text with "." as the decimal point whatever the locale; -0 is written as 0.
std::string FormatFixed(double x, int decimals);

// Two decimals, the second dropped when it is 0, "." whatever the locale; -0 is written
// as 0: 2 gives "2.0", 1.25 gives "1.25", 1.5 gives "1.5".
std::string FormatOneOrTwoDecimals(double x);

// x rounded to `decimals` decimals (halves to even) in general format: no thousands
// separator, no trailing zeros, "." whatever the locale, never "-0" (0.5, -1, 0.333333).
// Values too large for that fall back to the shortest round-trip form.
std::string FormatGeneral(double x, int decimals = 6);

// The longest leading decimal number of the text: an optional "+" or "-", digits, then
// an optional "." and digits, with at least one digit in all. No blanks, exponent or hex;
// "." is the only decimal point whatever the locale. Text that does not start with a
// number, and a number too large for a double, read as 0.
double ReadLeadingNumber(std::string_view text);

// The double as a 32-bit float, saturated to +-FLT_MAX (infinities too) instead of the
// undefined conversion of out-of-range values. NaN stays NaN: it is no number to clamp,
// and every caller range-checks with InRange before storing.
float ToSingle(double x);

// The shortest text that reads back as the same value, in plain decimals with "." and
// never an exponent, so ReadLeadingNumber reads it whole: 0.1f gives "0.1", 4 gives "4",
// 0.05f gives "0.05", 12.345679 gives "12.345679". -0 gives "0".
std::string FormatNumber(float x);
std::string FormatNumber(double x);
