// The hidden-face test: camera passes around a brush, each drawn into the selection
// buffer against one other brush, and the polygons no pass sees marked invisible.
#include "render/mOGLPicking.h"

#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The thin cone around a test view's line of sight that holds its one-pixel pick
// region, with room to spare.
struct PickCone {
    Vec3 Apex;
    Vec3 Direction;  // unit
    double Tangent = 0.0;
    double FarPlane = PreviewFarPlane;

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
        const double slack = 1e-3 + 1e-5 * std::abs(t);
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
        Vec3 p[3];
        for (size_t k = 0; k < 3; ++k) {
            const int32_t v = face.V[k];
            if (v < 0 || v >= brush.VertexCount()) {
                return false;
            }
            p[k] = brush.Vertices[static_cast<size_t>(v)].Position;
        }
        const Vec3 c{(p[0].X + p[1].X + p[2].X) / 3.0f, (p[0].Y + p[1].Y + p[2].Y) / 3.0f,
                     (p[0].Z + p[1].Z + p[2].Z) / 3.0f};
        double radius = 0.0;
        for (const Vec3& q : p) {
            radius = std::max(radius, VectorDistance(c, q));
        }
        return Reaches(c, radius);
    }
};

// The triangles of the pair under their names, without clearing; `cone`, when given,
// leaves out triangles that cannot reach the pick region. Each triangle is drawn from a
// client-side array: Mesa's selection mode keeps every block of glBegin/glEnd vertex
// storage it fills for good, which grew the memory by the size of everything drawn.
void DrawPairTriangles(int32_t b, int32_t o, const PickCone* cone)
{
    LoadCameraMatrix(Render.Camera);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);

    auto drawTriangle = [cone](const Brush& brush, const Face& face) {
        GLuint corners[3] = {};
        for (size_t k = 0; k < 3; ++k) {
            const int32_t v = face.V[k];
            if (v < 0 || v >= brush.VertexCount()) {
                return;  // fewer than three corners draw nothing
            }
            corners[k] = static_cast<GLuint>(v);
        }
        if (cone != nullptr && !cone->Reaches(brush, face)) {
            return;
        }
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, corners);
    };
    auto pointAt = [](const Brush& brush) {
        if (!brush.Vertices.empty()) {
            glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &brush.Vertices.data()->Position);
        }
    };
    const Brush& tested = BrushAt(b);
    pointAt(tested);
    for (size_t t = 0; t < tested.Faces.size(); ++t) {
        if (!tested.Faces[t].Invisible) {
            glLoadName(static_cast<GLuint>(t));
            drawTriangle(tested, tested.Faces[t]);
        }
    }
    if (o >= 0) {
        glLoadName(OtherBrushName);
        const Brush& other = BrushAt(o);
        pointAt(other);
        for (const Face& face : other.Faces) {
            drawTriangle(other, face);
        }
    }
    glPopClientAttrib();
}

}  // namespace

std::vector<Vec3> HiddenFaceTestAngles(float step, bool ZPass, bool PolarPasses)
{
    std::vector<Vec3> angles;
    if (!(step > 0.0f)) {
        return angles;
    }
    struct Pass {
        bool SweepsPitch;  // the angle goes to the pitch, else to the yaw
        float Fixed;       // the other angle
        bool Run;
    };
    const Pass passes[] = {
        {false, 0.0f, true},          // yaw sweep (0, a)
        {true, 0.0f, true},           // pitch sweep (a, 0)
        {true, 90.0f, ZPass},         // Z-axis pass (a, 90)
        {false, 45.0f, PolarPasses},  // upper polar pass (45, a)
        {false, -45.0f, PolarPasses}, // lower polar pass (-45, a)
    };
    for (const Pass& pass : passes) {
        if (!pass.Run) {
            continue;
        }
        for (int k = 0;; ++k) {
            const double a = static_cast<double>(k) * step;
            if (a > 360.0) {
                break;
            }
            angles.push_back(pass.SweepsPitch ? Vec3{static_cast<float>(a), pass.Fixed, 0.0f}
                                              : Vec3{pass.Fixed, static_cast<float>(a), 0.0f});
        }
    }
    return angles;
}

namespace {

// One camera place of the hidden-face test.
struct TestView {
    Vec3 Rotation;  // pitch, yaw, 0
    Vec3 Position;  // D away from the brush's centre, looking at it
    Vec3 Direction;  // unit vector from the camera towards the centre
};

// Everything one run of the hidden-face test over brush b needs: the camera places of
// every pass in order, the projection and the selection buffer.
class OcclusionRun {
public:
    OcclusionRun(int32_t b, float step, bool ZPass, bool PolarPasses) : b_(b)
    {
        Vec3 min;
        Vec3 max;
        GetBrushBounds(b, min, max);
        const Vec3 centre = VectorMidpoint(min, max);
        const double diagonal = VectorDistance(min, max);
        const double distance = 5.0 * diagonal;
        // The far plane must reach past the brush from the test position, or a long brush
        // would be out of sight from every direction and end up hidden as a whole.
        farPlane_ = std::max(PreviewFarPlane, distance + 2.0 * diagonal + 1.0);

        CameraState& camera = Render.Camera;
        for (const Vec3& rotation : HiddenFaceTestAngles(step, ZPass, PolarPasses)) {
            camera.Position = centre;
            camera.Rotation = rotation;
            MoveCamera(Vec3{0.0f, 0.0f, static_cast<float>(distance)});
            TestView view{camera.Rotation, camera.Position, {}};
            const double dx = double(centre.X) - view.Position.X;
            const double dy = double(centre.Y) - view.Position.Y;
            const double dz = double(centre.Z) - view.Position.Z;
            const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (length > 0.0) {
                view.Direction = Vec3{float(dx / length), float(dy / length), float(dz / length)};
            }
            views_.push_back(view);
        }
        glGetIntegerv(GL_VIEWPORT, viewport_);
        // Widest angle between the line of sight and a ray through the one-pixel pick
        // region, with room to spare.
        const double height = std::max(1, viewport_[3] - viewport_[1]);
        pickTangent_ = 2.0 * std::tan(PreviewFieldOfView / 2.0 * Pi / 180.0) / height * std::sqrt(2.0) + 1e-6;
        buffer_.assign(HiddenFaceBufferWords, 0);
        selfHits_.assign(views_.size(), CachedHit{});
    }

    // The pair test against brush o. With `skipDistant`, views whose pick region o does
    // not reach take the nearest hit of the tested brush drawn alone, which is what the
    // pair would give there. Returns whether any flag of the tested brush changed.
    bool PairTest(int32_t o, bool skipDistant)
    {
        Brush& brush = BrushAt(b_);
        std::vector<bool> seen(brush.Faces.size(), false);
        Vec3 otherMin;
        Vec3 otherMax;
        GetBrushBounds(o, otherMin, otherMax);
        const Vec3 otherCentre = VectorMidpoint(otherMin, otherMax);
        const double otherRadius = VectorDistance(otherMin, otherMax) / 2.0;
        for (size_t i = 0; i < views_.size(); ++i) {
            const int64_t name = skipDistant ? NameWithShortcut(i, o, otherCentre, otherRadius)
                                             : Nearest(views_[i], o, false).Name;
            if (name >= 0 && static_cast<uint32_t>(name) != OtherBrushName && static_cast<size_t>(name) < seen.size()) {
                seen[static_cast<size_t>(name)] = true;
            }
        }
        if (!views_.empty()) {
            Render.Camera.Position = views_.back().Position;
            Render.Camera.Rotation = views_.back().Rotation;
        }

        // A polygon is seen when any of its triangles is.
        std::vector<int32_t> seenPolygons;
        for (size_t t = 0; t < brush.Faces.size(); ++t) {
            if (seen[t]) {
                seenPolygons.push_back(brush.Faces[t].PolygonId);
            }
        }
        std::sort(seenPolygons.begin(), seenPolygons.end());
        bool changed = false;
        for (Face& face : brush.Faces) {
            const bool invisible = !std::binary_search(seenPolygons.begin(), seenPolygons.end(), face.PolygonId);
            changed = changed || invisible != face.Invisible;
            face.Invisible = invisible;
        }
        if (changed) {
            ++generation_;
        }
        return changed;
    }

private:
    struct CachedHit {
        uint64_t Generation = 0;  // 0: never taken
        SelectionHit Hit;
    };

    // The pair's nearest hit in view i, drawn only when the other brush could come
    // before the tested brush's own nearest hit there. Otherwise the tested brush alone
    // gives the answer: the other brush lies outside the pick region or wholly behind
    // that hit (a tie in depth goes to the tested brush, drawn first), and when the tested
    // brush is not hit at all the pair can only give nothing or the other brush.
    int64_t NameWithShortcut(size_t i, int32_t o, const Vec3& otherCentre, double otherRadius)
    {
        const TestView& view = views_[i];
        const PickCone cone = ConeOf(view);
        double t = 0.0;
        const bool reaches = cone.Reaches(otherCentre, otherRadius, &t);
        const double slack = 1e-3 + 1e-5 * std::abs(t);
        const SelectionHit self = SelfHit(i);
        if (!reaches || self.Name < 0) {
            return self.Name;
        }
        if (t - otherRadius > EyeDistance(self.MinDepth) * 1.001 + slack) {
            return self.Name;
        }
        return Nearest(view, o, true).Name;
    }

    // Distance along the line of sight of a selection depth (window z scaled to 32 bits).
    double EyeDistance(uint32_t depth) const
    {
        const double n = PreviewNearPlane;
        const double f = farPlane_;
        const double zNdc = 2.0 * (static_cast<double>(depth) / 4294967295.0) - 1.0;
        return 2.0 * f * n / ((f + n) - zNdc * (f - n));
    }

    // The nearest hit of view i with the tested brush drawn alone, kept while the
    // tested brush's flags stay as they were.
    SelectionHit SelfHit(size_t i)
    {
        CachedHit& hit = selfHits_[i];
        if (hit.Generation != generation_) {
            hit.Hit = Nearest(views_[i], -1, true);
            hit.Generation = generation_;
        }
        return hit.Hit;
    }

    PickCone ConeOf(const TestView& view) const
    {
        return PickCone{view.Position, view.Direction, pickTangent_, farPlane_};
    }

    // Draws the pair (o = -1: the tested brush alone) from view `view` in selection mode;
    // `culled` leaves out the triangles that cannot reach the pick region.
    SelectionHit Nearest(const TestView& view, int32_t o, bool culled)
    {
        Render.Camera.Position = view.Position;
        Render.Camera.Rotation = view.Rotation;
        glSelectBuffer(static_cast<GLsizei>(buffer_.size()), buffer_.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        BeginPickProjection(viewport_[2] / 2.0, viewport_[3] / 2.0, farPlane_);
        if (culled) {
            const PickCone cone = ConeOf(view);
            DrawPairTriangles(b_, o, &cone);
        } else {
            DrawPairForPicking(b_, o);
        }
        EndPickProjection();
        const GLint records = glRenderMode(GL_RENDER);
        return NearestHit(buffer_.data(), buffer_.size(), records);
    }

    int32_t b_;
    double farPlane_ = PreviewFarPlane;
    std::vector<TestView> views_;
    GLint viewport_[4] = {};
    double pickTangent_ = 0.0;
    std::vector<GLuint> buffer_;
    std::vector<CachedHit> selfHits_;
    uint64_t generation_ = 1;
};

bool ValidBrush(int32_t b)
{
    return b >= 0 && b < BrushCount();
}

}  // namespace

void HideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses)
{
    if (!ValidBrush(b) || !(step > 0.0f) || BrushCount() < 2) {
        return;
    }
    OcclusionRun run(b, step, ZPass, PolarPasses);
    for (int32_t j = 0; j < BrushCount(); ++j) {
        if (j != b) {
            run.PairTest(j, true);
        }
    }
}

void HideFacesOccludedBy(int32_t b, int32_t o, float step, bool ZPass, bool PolarPasses)
{
    if (!ValidBrush(b) || !ValidBrush(o) || !(step > 0.0f)) {
        return;
    }
    OcclusionRun run(b, step, ZPass, PolarPasses);
    run.PairTest(o, false);
}

void DrawPairForPicking(int32_t b, int32_t o)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPairTriangles(b, o, nullptr);
}
