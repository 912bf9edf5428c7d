/*
 * Implements the vector helpers by widening float components to double, so that intermediate
 * results neither overflow nor lose digits early.
 */
#include "core/mMath3D.h"

#include <cmath>

double DegToRad(double degrees)
{
    return degrees * Pi / 180.0;
}

Vec3 VectorAbs(const Vec3& p)
{
    return Vec3{std::fabs(p.X), std::fabs(p.Y), std::fabs(p.Z)};
}

namespace {
float Midpoint(float a, float b)
{
    // In float, b - a would overflow for ends near opposite float limits; in double it fits, and
    // rounding happens once.
    return static_cast<float>(double(a) + (double(b) - double(a)) * 0.5);
}
}  // namespace

Vec3 VectorMidpoint(const Vec3& p1, const Vec3& p2)
{
    return Vec3{Midpoint(p1.X, p2.X), Midpoint(p1.Y, p2.Y), Midpoint(p1.Z, p2.Z)};
}

double VectorDistance(const Vec3& p1, const Vec3& p2)
{
    const double dx = double(p2.X) - double(p1.X);
    const double dy = double(p2.Y) - double(p1.Y);
    const double dz = double(p2.Z) - double(p1.Z);
    return std::sqrt(dy * dy + dx * dx + dz * dz);
}

Vec3 MakeVector(float x, float y, float z)
{
    return Vec3{x, y, z};
}
