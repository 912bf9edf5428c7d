// 4 x 4 matrices: row-major, applied to column vectors (x, y, z, 1), translation in
// m3, m7 and m11. Angles in radians as 32-bit floats; rotations are right-handed.
// MatrixMultiply(A, B) applied to a point acts with B first.
#pragma once

#include "core/mMath3D.h"

#include <array>

struct Matrix4 {
    std::array<float, 16> M{};
};

Matrix4 MatrixIdentity();
Matrix4 MatrixRotateX(float a);
Matrix4 MatrixRotateY(float a);
Matrix4 MatrixRotateZ(float a);
Matrix4 MatrixTranslate(float x, float y, float z);
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);

// The bottom row is never read: there is no division by w.
Vec3 MatrixTransformPoint(const Matrix4& m, const Vec3& p);
