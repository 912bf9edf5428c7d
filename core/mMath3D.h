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
