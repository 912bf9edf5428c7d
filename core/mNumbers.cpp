/*
 * Rounds, clamps, prints and parses numbers so that the results depend neither on the locale nor
 * on undefined conversions. Rounding works by scaling with a power of ten, rounding to an integer
 * and scaling back or placing the decimal point by hand. The formatters share the rule that zero
 * carries no minus sign, and the parser accepts the plain decimals that FormatNumber writes. The
 * functions keep no state between calls.
 */
#include "core/mNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

namespace {

constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double PowerOfTen(int digits)
{
    // Negative digits reach pow and round to the left of the point: -1 scales by 0.1 and so rounds
    // to tens.
    return digits >= 0 && digits <= 15 ? Pow10[digits] : std::pow(10.0, digits);
}

}  // namespace

double RoundHalfEven(double x, int digits)
{
    if (!std::isfinite(x)) {
        return x;
    }
    const double scale = PowerOfTen(digits);
    // nearbyint takes exact halves to the even neighbour in the default rounding mode: 0.125 to 2
    // digits scales to 12.5, becomes 12 and returns 0.12.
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
    // The range checks come first because casting an out-of-range double to int is undefined. The
    // cast drops the fraction, so 3.9 gives 3.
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
    // A negative value that rounds to zero prints as "-0.00"; with only signs, zeros and points in
    // the text, the minus goes. "-0.05" and "-inf" hold other characters and keep it.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string FormatOneOrTwoDecimals(double x)
{
    std::string text = FormatFixed(x, 2);
    // The point must stand third from the end, so only the second decimal can be dropped: "2.00"
    // becomes "2.0" and stops there.
    if (text.size() >= 3 && text.back() == '0' && text[text.size() - 3] == '.') {
        text.pop_back();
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
    // Catches small negative values as well, so -0.0000001 at 6 decimals gives "0" rather than
    // "-0".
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
    // Digits before the point; zero or less means the value is below 1. For 0.05 at 6 decimals k
    // is 50000, n is 5 and whole is -1: the text gets "0", the point, one filler zero and the
    // digit 5, with the trailing zeros cut.
    const int whole = n - decimals;
    for (int i = 0; i < whole; ++i) {
        text[length++] = digits[i];
    }
    if (whole <= 0) {
        text[length++] = '0';
    }
    int last = n;  // one past the last non-zero fraction digit
    // The scan stops at the point, so zeros of the whole part stay: 100 does not shrink to 1.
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

double ReadLeadingNumber(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    const size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    const size_t wholeEnd = i;
    size_t fractionStart = i;
    size_t fractionEnd = i;
    if (i < text.size() && text[i] == '.') {
        fractionStart = fractionEnd = i + 1;
        while (fractionEnd < text.size() && isDigit(text[fractionEnd])) {
            ++fractionEnd;
        }
    }
    // Either side of the point may be empty, but not both: "-.5" reads as -0.5 and "12." as 12,
    // while "-" and "." give 0.
    if (wholeEnd == wholeStart && fractionEnd == fractionStart) {
        return 0.0;
    }
    // Rebuilt as "0digits.digits" so from_chars sees one fixed form: it takes no "+" and
    // no empty whole part.
    std::string number;
    number.reserve(fractionEnd - wholeStart + 1);
    number.push_back('0');
    number.append(text.substr(wholeStart, wholeEnd - wholeStart));
    if (fractionEnd > fractionStart) {
        number.push_back('.');
        number.append(text.substr(fractionStart, fractionEnd - fractionStart));
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // A zero result returns here before the sign is applied, so "-0" reads as plain 0.
    if (result.ec != std::errc() || !std::isfinite(value) || value == 0.0) {
        return 0.0;
    }
    return negative ? -value : value;
}

float ToSingle(double x)
{
    constexpr double limit = std::numeric_limits<float>::max();
    if (x > limit) {
        return std::numeric_limits<float>::max();
    }
    if (x < -limit) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(x);  // NaN included: it converts to NaN
}

namespace {

// Kept generic because the shortest digits depend on the type: 0.1f gives "0.1", but the same
// value widened to double needs many more digits to read back.
template <class T>
std::string FormatShortest(T x)
{
    if (x == 0) {
        return "0";  // -0 too
    }
    if (!std::isfinite(x)) {
        return std::isnan(x) ? "nan" : (x > 0 ? "inf" : "-inf");
    }
    // Fixed notation of the smallest denormal double needs about 330 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatNumber(float x) { return FormatShortest(x); }
std::string FormatNumber(double x) { return FormatShortest(x); }
