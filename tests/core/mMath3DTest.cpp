/*
 * Compares the degree conversion and the vector helpers with expected values without a tolerance,
 * so even a last-bit change in the arithmetic fails.
 */
#include "core/mMath3D.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DegToRad, GivesTheProgramsPiAtHalfTurn)
{
    // This constant differs from the double nearest to pi, so a conversion built on a fuller value
    // would fail here.
    EXPECT_EQ(DegToRad(180), 3.14159265358979);
    EXPECT_EQ(DegToRad(90), 3.14159265358979 / 2);
    EXPECT_EQ(DegToRad(0), 0.0);
}

TEST(Vectors, BetweenRunsFromTheFirstToTheSecond)
{
    ExpectVec3Eq(VectorBetween(Vec3{1, 2, 3}, Vec3{4, 0, -3}), Vec3{3, -2, -6});
    ExpectVec3Eq(VectorBetween(Vec3{1, 2, 3}, Vec3{1, 2, 3}), Vec3{0, 0, 0});
}

TEST(Vectors, MidpointOfAPointWithItselfIsThePoint)
{
    const Vec3 p{0.3f, -7.1f, 1e6f};
    ExpectVec3Eq(VectorMidpoint(p, p), p);
    ExpectVec3Eq(VectorMidpoint(Vec3{0, 0, 0}, Vec3{2, 1, 3}), Vec3{1, 0.5f, 1.5f});
}

TEST(Vectors, AbsDistanceAndMake)
{
    ExpectVec3Eq(VectorAbs(Vec3{-1, 0, 2.5f}), Vec3{1, 0, 2.5f});
    // 9 + 16 + 144 is 169, a perfect square.
    EXPECT_EQ(VectorDistance(Vec3{0, 0, 0}, Vec3{3, 4, 12}), 13.0);
    EXPECT_EQ(VectorDistance(Vec3{1, 1, 1}, Vec3{1, 1, 1}), 0.0);
    ExpectVec3Eq(MakeVector(1, 2, 3), Vec3{1, 2, 3});
}

}  // namespace
