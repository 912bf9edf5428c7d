#include "core/mNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(RoundHalfEven, RoundsExactHalvesToEven)
{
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
    EXPECT_EQ(ClampToInt(std::nan(""), -5, 5), -5);
    EXPECT_EQ(ClampToInt(1e300, -5, 5), 5);
    EXPECT_EQ(ClampToInt(-1e300, -5, 5), -5);
    EXPECT_EQ(ClampToInt(3.7, -5, 5), 3);
}

TEST(FormatFixed, UsesADotAndNoNegativeZero)
{
    EXPECT_EQ(FormatFixed(-0.0, 1), "0.0");
    EXPECT_EQ(FormatFixed(-0.00001, 2), "0.00");
    EXPECT_EQ(FormatFixed(-2.5, 1), "-2.5");
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
        std::setlocale(LC_NUMERIC, "C");
    }
}

}  // namespace

namespace {

TEST(FormatGeneral, RoundsHalvesToEvenAndDropsTrailingZeros)
{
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
