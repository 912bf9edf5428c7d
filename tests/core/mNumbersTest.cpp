/*
 * Checks number handling in both directions: rounding and clamping, formatting to text, and
 * reading text back. The tests fix shared rules: exact halves go to the even neighbour, zero is
 * written without a minus sign, and the decimal separator is a dot under any locale. The shortest
 * format and the reader are also tested as a pair, since what one writes the other must read back
 * to the same value. Locale tests change process-wide state and put it back before they end.
 */
#include "core/mNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(RoundHalfEven, RoundsExactHalvesToEven)
{
    // 0.125 and 0.375 are exact in binary, so they are true ties at two digits: 12.5 hundredths
    // goes to 12 and 37.5 to 38.
    struct Case {
        double In;
        int Digits;
        double Out;
    } cases[] = {{12.5, 0, 12.0}, {13.5, 0, 14.0}, {-12.5, 0, -12.0}, {0.125, 2, 0.12},
                 {0.375, 2, 0.38}, {2.5, 0, 2.0}, {0.5, 0, 0.0}, {0.85, 2, 0.85}, {0.0000015, 6, 0.000002}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.In, c.Digits), c.Out) << c.In;
    }
}

TEST(RoundHalfEven, PassesNonFiniteValuesThrough)
{
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
    EXPECT_TRUE(std::isinf(RoundHalfEven(std::numeric_limits<double>::infinity(), 2)));
}

TEST(ClampToInt, NeverOverflowsOrTakesNaN)
{
    // Converting NaN or an out-of-range double to int is undefined in C++, so the limits must
    // apply before the cast. NaN takes the lower bound, and 3.7 is truncated rather than rounded.
    EXPECT_EQ(ClampToInt(std::nan(""), -5, 5), -5);
    EXPECT_EQ(ClampToInt(1e300, -5, 5), 5);
    EXPECT_EQ(ClampToInt(-1e300, -5, 5), -5);
    EXPECT_EQ(ClampToInt(3.7, -5, 5), 3);
}

TEST(FormatFixed, UsesADotAndNoNegativeZero)
{
    EXPECT_EQ(FormatFixed(-0.0, 1), "0.0");
    // This value becomes zero only through rounding, so the sign has to be dropped after rounding,
    // not before.
    EXPECT_EQ(FormatFixed(-0.00001, 2), "0.00");
    EXPECT_EQ(FormatFixed(-2.5, 1), "-2.5");
    // setlocale returns null where this locale is not installed, and the check is then skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
        // EXPECT_EQ does not stop the test, so the locale is restored even after a mismatch.
        std::setlocale(LC_NUMERIC, "C");
    }
}

}  // namespace

namespace {

TEST(FormatGeneral, RoundsHalvesToEvenAndDropsTrailingZeros)
{
    // 0.0078125 is 7812.5 millionths and goes down to 7812, while 0.0234375 is 23437.5 and goes up
    // to 23438. 123456.5 keeps seven digits, which plain %g with its six significant digits would
    // not.
    struct Case {
        double In;
        const char* Out;
    } cases[] = {{0.0078125, "0.007812"},      {0.0390625, "0.039062"},  {0.0234375, "0.023438"},
                 {-0.0078125, "-0.007812"},    {1.23456789f, "1.234568"}, {0.1f, "0.1"},
                 {2.0, "2"},                   {-0.0, "0"},              {-0.0000004, "0"},
                 {1.0 / 3.0, "0.333333"},      {0.5, "0.5"},             {-1.0, "-1"},
                 {123456.5, "123456.5"},       {1e20, "1e+20"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGeneral(c.In), c.Out) << c.In;
    }
}

}  // namespace

namespace {

TEST(ReadLeadingNumber, TakesTheLongestLeadingDecimalNumber)
{
    // Reading stops at the first character that does not fit: an exponent, a comma, a second dot
    // or a second sign. Leading blanks are not skipped, and text without a digit at the front
    // gives 0.
    struct Case {
        const char* Text;
        double Value;
    } cases[] = {
        {"0.1", 0.1},      {"10", 10.0},      {"-2.5", -2.5},     {"+3", 3.0},        {"1.2.3", 1.2},
        {".5", 0.5},       {"-.5", -0.5},     {"5.", 5.0},        {"1e3", 1.0},       {"0,5", 0.0},
        {" 2", 0.0},       {"abc", 0.0},      {"", 0.0},          {"-", 0.0},         {"+", 0.0},
        {".", 0.0},        {"-.", 0.0},       {"--1", 0.0},       {"+-1", 0.0},       {"0x10", 0.0},
        {"12abc", 12.0},   {"200.01", 200.01}, {"007", 7.0},      {"4 ", 4.0},        {"1.5e-3", 1.5},
        {"-0", 0.0},       {"0.0000001", 1e-7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLeadingNumber(c.Text), c.Value) << '"' << c.Text << '"';
    }
}

TEST(ReadLeadingNumber, ReadsTooLargeNumbersAsZero)
{
    // 308 nines round to 1e308, which a double can hold; one more digit passes the largest double,
    // about 1.8e308, and gives 0 instead of infinity.
    EXPECT_EQ(ReadLeadingNumber(std::string(308, '9')), 1e308);
    EXPECT_EQ(ReadLeadingNumber(std::string(309, '9')), 0.0);
    EXPECT_EQ(ReadLeadingNumber("-" + std::string(400, '9') + ".5"), 0.0);
    // Many fraction digits are no overflow.
    EXPECT_EQ(ReadLeadingNumber("0." + std::string(400, '3')), 1.0 / 3.0);
}

TEST(ReadLeadingNumber, NeverGivesNegativeZero)
{
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is tested directly.
    EXPECT_FALSE(std::signbit(ReadLeadingNumber("-0.000")));
}

TEST(ReadLeadingNumber, IgnoresTheLocale)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(ReadLeadingNumber("0.5"), 0.5);
        EXPECT_EQ(ReadLeadingNumber("0,5"), 0.0);
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(ToSingle, SaturatesInsteadOfOverflowing)
{
    constexpr float max = std::numeric_limits<float>::max();
    struct Case {
        double In;
        float Out;
    } cases[] = {
        {0.01, 0.01f}, {-2.5, -2.5f}, {1e300, max}, {-1e300, -max}, {double(max), max},
        {std::numeric_limits<double>::infinity(), max}, {-std::numeric_limits<double>::infinity(), -max},
        {1e-300, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToSingle(c.In), c.Out) << c.In;
    }
    // NaN equals nothing, itself included, so it cannot be a row in the table.
    EXPECT_TRUE(std::isnan(ToSingle(std::nan(""))));
}

TEST(FormatNumber, GivesTheShortestRoundTripTextWithADot)
{
    // AsFloat picks the overload, and with it the precision the text must preserve: a third needs
    // only 0.33333334 as a float.
    struct Case {
        double In;
        bool AsFloat;
        const char* Out;
    } cases[] = {
        {0.1, true, "0.1"},          {4.0, true, "4"},           {0.05, true, "0.05"},
        {12.345679, false, "12.345679"}, {12.345679, true, "12.345679"}, {0.01, true, "0.01"},
        {-0.0, true, "0"},           {-0.0, false, "0"},         {-1.5, false, "-1.5"},
        {200, true, "200"},          {0.0001, false, "0.0001"},  {1e20, false, "100000000000000000000"},
        {0.1, false, "0.1"},         {1.0 / 3.0, true, "0.33333334"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.AsFloat ? FormatNumber(static_cast<float>(c.In)) : FormatNumber(c.In), c.Out) << c.In;
    }
}

TEST(FormatNumber, ReadsBackAsTheSameFloat)
{
    const float values[] = {0.1f, 0.05f, 4.0f, 0.3f, 1e-7f, 123456.79f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -7.25f};
    for (const float v : values) {
        // The reader ignores exponents, so 1e-7f has to be written in plain decimals; "1e-07"
        // would come back as 1.
        EXPECT_EQ(ToSingle(ReadLeadingNumber(FormatNumber(v))), v) << FormatNumber(v);
    }
    // The smallest double needs over 300 decimals in plain notation, and the reader must take them
    // all.
    EXPECT_EQ(ReadLeadingNumber(FormatNumber(std::numeric_limits<double>::denorm_min())),
              std::numeric_limits<double>::denorm_min());
}

TEST(FormatNumber, IgnoresTheLocale)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(FormatNumber(0.05f), "0.05");
        std::setlocale(LC_NUMERIC, "C");
    }
}

}  // namespace

namespace {

TEST(FormatOneOrTwoDecimals, KeepsOneDecimalAtLeastAndTwoAtMost)
{
    // Values are rounded to two decimals first, then one trailing zero is dropped: 1.999 becomes
    // 2.00 and then 2.0.
    struct Case {
        double In;
        const char* Out;
    } cases[] = {{2.0, "2.0"},     {1.25, "1.25"},  {1.5, "1.5"},   {0.0, "0.0"},  {-0.0, "0.0"},
                 {-1.5, "-1.5"},   {0.004, "0.0"},  {1.999, "2.0"}, {10.1f, "10.1"}, {12345.67, "12345.67"},
                 {-0.001, "0.0"},  {0.125, "0.12"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatOneOrTwoDecimals(c.In), c.Out) << c.In;
    }
}

}  // namespace
