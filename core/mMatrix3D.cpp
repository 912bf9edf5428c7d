#include "core/mMatrix3D.h"

#include <cmath>

Matrix4 MatrixIdentity()
{
    Matrix4 r;
    r.M[0] = r.M[5] = r.M[10] = r.M[15] = 1.0f;
    return r;
}

namespace {

// The identity with cos A at c1 and c2, sin A at s and -sin A at negS; the sine and
// cosine are taken of the angle widened to double and each rounded to a float.
Matrix4 Rotation(float a, size_t c1, size_t c2, size_t s, size_t negS)
{
    const double sine = std::sin(double(a));
    const float cosine = static_cast<float>(std::cos(double(a)));
    Matrix4 r = MatrixIdentity();
    r.M[c1] = cosine;
    r.M[c2] = cosine;
    r.M[s] = static_cast<float>(sine);
    r.M[negS] = static_cast<float>(-sine);
    return r;
}

}  // namespace

Matrix4 MatrixRotateX(float a)
{
    return Rotation(a, 5, 10, 9, 6);
}

Matrix4 MatrixRotateY(float a)
{
    return Rotation(a, 0, 10, 2, 8);
}

Matrix4 MatrixRotateZ(float a)
{
    return Rotation(a, 0, 5, 4, 1);
}

Matrix4 MatrixTranslate(float x, float y, float z)
{
    Matrix4 r = MatrixIdentity();
    r.M[3] = x;
    r.M[7] = y;
    r.M[11] = z;
    return r;
}

Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = double(a.M[static_cast<size_t>(4 * row)]) * double(b.M[static_cast<size_t>(col)]);
            for (int k = 1; k < 4; ++k) {
                sum += double(a.M[static_cast<size_t>(4 * row + k)]) * double(b.M[static_cast<size_t>(4 * k + col)]);
            }
            r.M[static_cast<size_t>(4 * row + col)] = static_cast<float>(sum);
        }
    }
    return r;
}

Vec3 MatrixTransformPoint(const Matrix4& m, const Vec3& p)
{
    const auto row = [&](size_t r) {
        return static_cast<float>(double(m.M[r]) * p.X + double(m.M[r + 1]) * p.Y + double(m.M[r + 2]) * p.Z +
                                  double(m.M[r + 3]));
    };
    return Vec3{row(0), row(4), row(8)};
}
