#include "core/mNumbers.h"

#include <cmath>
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
