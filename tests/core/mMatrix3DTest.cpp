/*
 * Pins down the matrix conventions by sending points through the builders and the product.
 * Elements are stored row by row, a point is treated as a column, and the translation sits in the
 * last column. In a product the right factor therefore acts on the point first. Rotations are
 * compared within a tolerance, apart from one exact check of the quarter turn about X.
 */
#include "core/mMatrix3D.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// The rotation builders take a float, so the narrowing happens here, after the conversion in
// double.
float Rad(double degrees)
{
    return static_cast<float>(DegToRad(degrees));
}

void ExpectMatrixEq(const Matrix4& a, const Matrix4& b)
{
    for (size_t i = 0; i < 16; ++i) {
        // Exact comparison, though 0.0 and -0.0 count as equal.
        EXPECT_EQ(a.M[i], b.M[i]) << "element " << i;
    }
}

TEST(Matrix, RotateXOf90TakesUpToZWithTheFloatAngle)
{
    const Vec3 r = MatrixTransformPoint(MatrixRotateX(Rad(90)), Vec3{0, 1, 0});
    EXPECT_EQ(r.X, 0.0f);
    EXPECT_EQ(r.Z, 1.0f);
    // The angle arrives as the float 1.5707964, whose cosine is not 0.
    EXPECT_EQ(r.Y, -4.371139e-08f);
}

struct RotationCase {
    const char* Name;
    Matrix4 (*Rotate)(float);
    Vec3 In;
    Vec3 Out;
};

TEST(Matrix, RotationsAreRightHanded)
{
    const RotationCase cases[] = {
        {"X", MatrixRotateX, {0, 1, 0}, {0, 0, 1}},
        {"Y", MatrixRotateY, {0, 0, 1}, {1, 0, 0}},
        {"Z", MatrixRotateZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The tolerance absorbs the tiny cosine left over from the rounded 90-degree angle.
        ExpectVec3Near(MatrixTransformPoint(c.Rotate(Rad(90)), c.In), c.Out, 1e-6f);
    }
}

TEST(Matrix, BottomRowIsNeverRead)
{
    Matrix4 m = MatrixTranslate(1, 2, 3);
    Matrix4 odd = m;
    // Elements 12 to 15 form the bottom row. With the point below they would give w = 0.5 - 4 + 21
    // + 4 = 21.5, so a divide by w would show at once.
    odd.M[12] = 1;
    odd.M[13] = 2;
    odd.M[14] = 3;
    odd.M[15] = 4;
    const Vec3 p{0.5f, -2, 7};
    ExpectVec3Eq(MatrixTransformPoint(odd, p), MatrixTransformPoint(m, p));
    ExpectVec3Eq(MatrixTransformPoint(m, p), Vec3{1.5f, 0, 10});
}

TEST(Matrix, IdentityOnEitherSideGivesTheMatrixBack)
{
    const Matrix4 m = MatrixMultiply(MatrixRotateY(0.3f), MatrixTranslate(-1, 2.5f, 4));
    ExpectMatrixEq(MatrixMultiply(m, MatrixIdentity()), m);
    ExpectMatrixEq(MatrixMultiply(MatrixIdentity(), m), m);
}

TEST(Matrix, TranslateByMinusAPointTakesItToTheOrigin)
{
    const float a = 0.37f, b = -12.5f, c = 1e4f;
    ExpectVec3Eq(MatrixTransformPoint(MatrixTranslate(-a, -b, -c), Vec3{a, b, c}), Vec3{0, 0, 0});
}

TEST(Matrix, ProductAppliesTheRightFactorFirst)
{
    // Y x X applied to +Y: the X turn takes it to +Z, the Y turn then to +X.
    const Matrix4 m = MatrixMultiply(MatrixRotateY(Rad(90)), MatrixRotateX(Rad(90)));
    ExpectVec3Near(MatrixTransformPoint(m, Vec3{0, 1, 0}), Vec3{1, 0, 0}, 1e-6f);
    // Rotate after translate: the point moves first.
    const Matrix4 t = MatrixMultiply(MatrixRotateZ(Rad(90)), MatrixTranslate(1, 0, 0));
    // The origin moves to (1, 0, 0) and then turns to (0, 1, 0); the opposite order would end at
    // (1, 0, 0).
    ExpectVec3Near(MatrixTransformPoint(t, Vec3{0, 0, 0}), Vec3{0, 1, 0}, 1e-6f);
}

TEST(Matrix, IdentityAndTranslateLayout)
{
    const Matrix4 i = MatrixIdentity();
    for (size_t k = 0; k < 16; ++k) {
        // Multiples of 5 are the diagonal: 0, 5, 10 and 15.
        EXPECT_EQ(i.M[k], (k % 5 == 0) ? 1.0f : 0.0f);
    }
    const Matrix4 t = MatrixTranslate(4, 5, 6);
    EXPECT_EQ(t.M[3], 4.0f);
    EXPECT_EQ(t.M[7], 5.0f);
    EXPECT_EQ(t.M[11], 6.0f);
}

}  // namespace
