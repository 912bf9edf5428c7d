// Rounding and number helpers shared by every unit. All documented rounding is half
// to even; values are computed in double and stored as 32-bit floats.
#pragma once

#include <cstdint>
#include <string>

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

// x rounded to `decimals` decimals (halves to even) in general format: no thousands
// separator, no trailing zeros, "." whatever the locale, never "-0" (0.5, -1, 0.333333).
// Values too large for that fall back to the shortest round-trip form.
std::string FormatGeneral(double x, int decimals = 6);
