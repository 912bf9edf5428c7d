// Vectors and angle conversion. Components are 32-bit floats; arithmetic is done in
// double and rounded once when a component is stored.
#pragma once

struct Vec3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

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
