// The thin cone around a view's line of sight that holds a one-pixel pick region, with
// room to spare: what lies outside it leaves no hit record.
#pragma once

#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "render/mOGLPicking.h"

#include <algorithm>
#include <cmath>

// The bounding sphere of a triangle of `brush` around its centroid; false when a corner
// lies outside the brush's vertices, and the triangle is never drawn.
inline bool TriangleSphereOf(const Brush& brush, const Face& face, Vec3& centre, double& radius)
{
    Vec3 p[3];
    for (size_t k = 0; k < 3; ++k) {
        const int32_t v = face.V[k];
        if (v < 0 || v >= brush.VertexCount()) {
            return false;
        }
        p[k] = brush.Vertices[static_cast<size_t>(v)].Position;
    }
    centre = Vec3{(p[0].X + p[1].X + p[2].X) / 3.0f, (p[0].Y + p[1].Y + p[2].Y) / 3.0f,
                  (p[0].Z + p[1].Z + p[2].Z) / 3.0f};
    radius = 0.0;
    for (const Vec3& q : p) {
        radius = std::max(radius, VectorDistance(centre, q));
    }
    return true;
}

struct PickCone {
    Vec3 Apex;
    Vec3 Direction;  // unit
    double Tangent = 0.0;
    double FarPlane = PreviewFarPlane;
    // How far the GL pass may place a point off where it is, in eye units: the cone is
    // widened by it, so that nothing the pass could record is left out.
    double Margin = 0.0;

    // Distance along the line of sight of `centre`, and whether a sphere there can reach
    // into the cone between the camera and the far plane.
    bool Reaches(const Vec3& centre, double radius, double* along = nullptr) const
    {
        const double vx = double(centre.X) - Apex.X;
        const double vy = double(centre.Y) - Apex.Y;
        const double vz = double(centre.Z) - Apex.Z;
        const double t = vx * Direction.X + vy * Direction.Y + vz * Direction.Z;
        if (along != nullptr) {
            *along = t;
        }
        const double slack = 1e-3 + 1e-5 * std::abs(t) + Margin;
        if (t + radius < 0.0 || t - radius > FarPlane + slack) {
            return false;
        }
        const double px = vx - t * Direction.X;
        const double py = vy - t * Direction.Y;
        const double pz = vz - t * Direction.Z;
        const double off = std::sqrt(px * px + py * py + pz * pz);
        return off <= radius * 1.01 + std::max(t, 0.0) * Tangent + slack;
    }

    // A triangle that cannot reach the cone leaves no hit record.
    bool Reaches(const Brush& brush, const Face& face) const
    {
        Vec3 centre;
        double radius = 0.0;
        return TriangleSphereOf(brush, face, centre, radius) && Reaches(centre, radius);
    }
};
