// Vectors and angle conversion. Components are 32-bit floats; arithmetic is done in
// double and rounded once when a component is stored.
#pragma once

#include <cmath>

struct Vec3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

// Every component is finite: neither infinite nor NaN.
inline bool VectorIsFinite(const Vec3& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

// The program's value of pi (not the closest double to pi).
inline constexpr double Pi = 3.14159265358979;

// Degrees x pi / 180, unrounded.
double DegToRad(double degrees);

// P2 - P1: the vector from P1 to P2. Inline: it runs in every per-vertex loop.
inline Vec3 VectorBetween(const Vec3& p1, const Vec3& p2)
{
    return Vec3{static_cast<float>(double(p2.X) - double(p1.X)), static_cast<float>(double(p2.Y) - double(p1.Y)),
                static_cast<float>(double(p2.Z) - double(p1.Z))};
}

// The absolute value of each component.
Vec3 VectorAbs(const Vec3& p);

// P1 + (P2 - P1) x 0.5, evaluated in that form.
Vec3 VectorMidpoint(const Vec3& p1, const Vec3& p2);

// The length of P2 - P1, the squares summed Y, X, Z; unrounded.
double VectorDistance(const Vec3& p1, const Vec3& p2);

Vec3 MakeVector(float x, float y, float z);

// All three components equal as numbers: -0 equals +0, a NaN equals nothing.
inline bool SameVector(const Vec3& a, const Vec3& b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// Component 0 (X), 1 (Y) or 2 (Z).
inline float VectorComponent(const Vec3& p, int axis)
{
    return axis == 0 ? p.X : (axis == 1 ? p.Y : p.Z);
}
