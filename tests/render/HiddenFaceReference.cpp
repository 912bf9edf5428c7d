// The hidden-face test drawn pass by pass into the GL selection buffer.
#include "render/HiddenFaceReference.h"

#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"
#include "render/PickCone.h"
#include "render/mRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

}  // namespace

void ReferenceHideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses)
{
    if (b < 0 || b >= BrushCount() || !(step > 0.0f) || BrushCount() < 2) {
        return;
    }
    OcclusionRun run(b, step, ZPass, PolarPasses);
    for (int32_t j = 0; j < BrushCount(); ++j) {
        if (j != b) {
            run.PairTest(j, true);
        }
    }
}
