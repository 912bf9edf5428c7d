#include "core/mNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double PowerOfTen(int digits)
{
    return digits >= 0 && digits <= 15 ? Pow10[digits] : std::pow(10.0, digits);
}

}  // namespace

double RoundHalfEven(double x, int digits)
{
    if (!std::isfinite(x)) {
        return x;
    }
    const double scale = PowerOfTen(digits);
    return std::nearbyint(x * scale) / scale;
}

bool InRange(double x, double lo, double hi)
{
    return std::isfinite(x) && x >= lo && x <= hi;
}

int ClampToInt(double x, int lo, int hi)
{
    if (std::isnan(x) || x <= lo) {
        return lo;
    }
    if (x >= hi) {
        return hi;
    }
    return static_cast<int>(x);
}

std::string FormatFixed(double x, int decimals)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    std::string text(buffer);
    // snprintf follows LC_NUMERIC; the program's files always use ".".
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string FormatGeneral(double x, int decimals)
{
    const bool exact = decimals >= 0 && decimals <= 15;
    const double scaled = exact ? std::nearbyint(x * PowerOfTen(decimals)) : 0.0;
    // Beyond 2^53 the scaled value has no exact integer digits left to print.
    if (!exact || !std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        return std::string(buffer, result.ptr);
    }
    const auto k = static_cast<int64_t>(scaled);
    if (k == 0) {
        return "0";
    }
    // The digits of |k| with at least decimals + 1 of them, then the point put in.
    char digits[32];
    const uint64_t magnitude = k < 0 ? static_cast<uint64_t>(-k) : static_cast<uint64_t>(k);
    const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    char text[48];
    int length = 0;
    if (k < 0) {
        text[length++] = '-';
    }
    const int whole = n - decimals;
    for (int i = 0; i < whole; ++i) {
        text[length++] = digits[i];
    }
    if (whole <= 0) {
        text[length++] = '0';
    }
    int last = n;  // one past the last non-zero fraction digit
    while (last > std::max(whole, 0) && digits[last - 1] == '0') {
        --last;
    }
    if (last > std::max(whole, 0)) {
        text[length++] = '.';
        for (int i = whole; i < 0; ++i) {
            text[length++] = '0';
        }
        for (int i = std::max(whole, 0); i < last; ++i) {
            text[length++] = digits[i];
        }
    }
    return std::string(text, static_cast<size_t>(length));
}
