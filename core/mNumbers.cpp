#include "core/mNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

double RoundHalfEven(double x, int digits)
{
    if (!std::isfinite(x)) {
        return x;
    }
    const double scale = std::pow(10.0, digits);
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
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::nearbyint(x * scale);
    // Beyond 2^53 the scaled value has no exact integer digits left to print.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0 || decimals < 0 || decimals > 15) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        return std::string(buffer, result.ptr);
    }
    const auto k = static_cast<int64_t>(scaled);
    if (k == 0) {
        return "0";
    }
    const uint64_t magnitude = k < 0 ? static_cast<uint64_t>(-k) : static_cast<uint64_t>(k);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string text = k < 0 ? "-" + whole : whole;
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text;
}
