// The hidden-face test: camera passes around a brush, each drawn into the selection
// buffer against one other brush, and the polygons no pass sees marked invisible.
#include "render/mOGLPicking.h"
#include "render/PickCone.h"

#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// One camera place of the hidden-face test, with its camera transform in double.
struct TestView {
    Vec3 Rotation;   // pitch, yaw, 0
    Vec3 Position;   // D away from the brush's centre, looking at it
    Vec3 Direction;  // unit vector from the camera towards the centre
    double Eye[3][3] = {};  // world to eye rotation of LoadCameraMatrix
};

// A unit vector in double.
struct Direction {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// A point in eye space; the camera looks down -Z, Depth = -Z.
struct EyePoint {
    double X = 0.0;
    double Y = 0.0;
    double Depth = 0.0;
};

// What one named record of a selection pass can be, worked out on the CPU with room
// for the rounding of the GL pipeline: surely no record, surely a record with its
// minimum depth in [Low, High] (eye distances), or too close to a boundary to tell.
enum class Reach { Out, In, Unsure };
struct TriangleHit {
    Reach State = Reach::Out;
    double Low = 0.0;
    double High = 0.0;
};

// The pick region of the test's one-pixel projection in eye space: x / depth and
// y / depth within the bounds, depth between the near and the far plane.
struct PickRegion {
    double X0 = 0.0, X1 = 0.0, Y0 = 0.0, Y1 = 0.0;
    double Near = PreviewNearPlane;
    double Far = PreviewFarPlane;
};

// How far the GL pass may place a point off where it is (Eye, in eye units), what that
// makes of the near and far planes' depths, and the depth from which a record may read 0.
struct PassMargins {
    double Eye = 0.0;
    double Near = 0.0;
    double Far = 0.0;
    double Wrap = 0.0;
};

// The piece of a triangle within the region as seen from the camera: its area and
// perimeter in units of X / depth and Y / depth, and its smallest depth.
struct ClipShape {
    double Area = 0.0;
    double Perimeter = 0.0;
    double NearDepth = 0.0;
};

void FillShape(const EyePoint* polygon, size_t n, ClipShape* shape)
{
    double area = 0.0;
    double perimeter = 0.0;
    double nearest = polygon[0].Depth;
    for (size_t i = 0; i < n; ++i) {
        const EyePoint& p = polygon[i];
        const EyePoint& q = polygon[(i + 1) % n];
        const double px = p.X / p.Depth, py = p.Y / p.Depth;
        const double qx = q.X / q.Depth, qy = q.Y / q.Depth;
        area += px * qy - qx * py;
        perimeter += std::hypot(qx - px, qy - py);
        nearest = std::min(nearest, p.Depth);
    }
    shape->Area = std::abs(area) / 2.0;
    shape->Perimeter = perimeter;
    shape->NearDepth = nearest;
}

// The triangle (after the four side planes moved by `margin` eye units, the near and far
// planes by `nearMargin` and `farMargin`, outwards when positive) clipped to the region:
// whether anything is left, its smallest depth and, when asked, its largest and its shape
// (where the near plane is moved outwards, its shape is not asked for).
bool ClipToRegion(const EyePoint (&corners)[3], const PickRegion& r, double margin, double nearMargin,
                  double farMargin, double* minDepth, double* maxDepth = nullptr, ClipShape* shape = nullptr)
{
    EyePoint a[12];
    EyePoint b[12];
    size_t n = 3;
    std::copy(std::begin(corners), std::end(corners), a);
    // Signed distances of the planes, positive inside.
    auto plane = [&](int k, const EyePoint& p) {
        switch (k) {
        case 0: return p.Depth - r.Near + nearMargin;
        case 1: return r.Far - p.Depth + farMargin;
        case 2: return p.X - r.X0 * p.Depth + margin * (1.0 + std::abs(r.X0));
        case 3: return r.X1 * p.Depth - p.X + margin * (1.0 + std::abs(r.X1));
        case 4: return p.Y - r.Y0 * p.Depth + margin * (1.0 + std::abs(r.Y0));
        default: return r.Y1 * p.Depth - p.Y + margin * (1.0 + std::abs(r.Y1));
        }
    };
    // Wholly outside one plane, or inside all of them: no clipping needed.
    bool inside = true;
    for (int k = 0; k < 6; ++k) {
        const double d0 = plane(k, corners[0]);
        const double d1 = plane(k, corners[1]);
        const double d2 = plane(k, corners[2]);
        if (d0 < 0.0 && d1 < 0.0 && d2 < 0.0) {
            return false;
        }
        inside = inside && d0 >= 0.0 && d1 >= 0.0 && d2 >= 0.0;
    }
    if (inside) {
        *minDepth = std::min({corners[0].Depth, corners[1].Depth, corners[2].Depth});
        if (maxDepth != nullptr) {
            *maxDepth = std::max({corners[0].Depth, corners[1].Depth, corners[2].Depth});
        }
        if (shape != nullptr) {
            FillShape(corners, 3, shape);
        }
        return true;
    }
    EyePoint* in = a;
    EyePoint* out = b;
    for (int k = 0; k < 6 && n > 0; ++k) {
        size_t m = 0;
        for (size_t i = 0; i < n; ++i) {
            const EyePoint& p = in[i];
            const EyePoint& q = in[(i + 1) % n];
            const double dp = plane(k, p);
            const double dq = plane(k, q);
            if (dp >= 0.0) {
                out[m++] = p;
            }
            if ((dp >= 0.0) != (dq >= 0.0)) {
                const double t = dp / (dp - dq);
                out[m++] = EyePoint{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y), p.Depth + t * (q.Depth - p.Depth)};
            }
        }
        n = m;
        std::swap(in, out);
    }
    if (n == 0) {
        return false;
    }
    double depth = in[0].Depth;
    double deepest = in[0].Depth;
    for (size_t i = 1; i < n; ++i) {
        depth = std::min(depth, in[i].Depth);
        deepest = std::max(deepest, in[i].Depth);
    }
    *minDepth = depth;
    if (maxDepth != nullptr) {
        *maxDepth = deepest;
    }
    if (shape != nullptr) {
        FillShape(in, n, shape);
    }
    return true;
}

// Whether the triangle covers the whole cross-section of the pick region, with room for
// the rounding. The GL pass clips a triangle to the region before it culls, and culls
// each piece of the fan the clipper cuts on its own: where an edge of the triangle
// crosses the region, a piece can be a sliver whose facing the rounding decides, so a
// back face may leave a record. A triangle that covers the region is cut into the two
// halves of its square, whose facing is the triangle's. The corners of the region,
// moved by up to `margin` sideways, must meet the triangle `margin` inside its edges
// (where the pass may see them, each corner moved by up to `margin`) and between the
// near and the far plane.
bool CoversRegion(const EyePoint (&p)[3], const PickRegion& r, double margin, double nearMargin, double farMargin)
{
    // In (X, Y, Depth): the plane's normal and the edges.
    const double e[3][3] = {{p[1].X - p[0].X, p[1].Y - p[0].Y, p[1].Depth - p[0].Depth},
                            {p[2].X - p[1].X, p[2].Y - p[1].Y, p[2].Depth - p[1].Depth},
                            {p[0].X - p[2].X, p[0].Y - p[2].Y, p[0].Depth - p[2].Depth}};
    const double n[3] = {e[0][1] * -e[2][2] - e[0][2] * -e[2][1], e[0][2] * -e[2][0] - e[0][0] * -e[2][2],
                         e[0][0] * -e[2][1] - e[0][1] * -e[2][0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0.0)) {
        return false;
    }
    const double offset = n[0] * p[0].X + n[1] * p[0].Y + n[2] * p[0].Depth;
    const double corners[4][2] = {{r.X0, r.Y0}, {r.X1, r.Y0}, {r.X1, r.Y1}, {r.X0, r.Y1}};
    for (const auto& corner : corners) {
        const double c[3] = {corner[0], corner[1], 1.0};
        const double along = n[0] * c[0] + n[1] * c[1] + n[2];
        if (along == 0.0) {
            return false;
        }
        const double t = offset / along;
        if (!(t >= r.Near + nearMargin && t <= r.Far - farMargin)) {
            return false;
        }
        // A sideways shift s of the ray moves its hit by up to s / cosine along the plane.
        const double cosine = std::abs(along) / (length * std::sqrt(c[0] * c[0] + c[1] * c[1] + 1.0));
        const double need = 4.0 * margin + 2.0 * margin * (1.0 + std::abs(c[0]) + std::abs(c[1])) / cosine;
        const double q[3] = {c[0] * t, c[1] * t, t};
        for (int k = 0; k < 3; ++k) {
            const EyePoint& a = p[k];
            // n x edge points into the triangle.
            const double w[3] = {n[1] * e[k][2] - n[2] * e[k][1], n[2] * e[k][0] - n[0] * e[k][2],
                                 n[0] * e[k][1] - n[1] * e[k][0]};
            const double wl = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
            const double inside = (q[0] - a.X) * w[0] + (q[1] - a.Y) * w[1] + (q[2] - a.Depth) * w[2];
            if (!(inside >= need * wl)) {
                return false;
            }
        }
    }
    return true;
}

// The nearest hit of one view where the GL pass is needed to tell: the answer of the
// pass itself (Exact) or worked out on the CPU (the winning polygon, its depth range).
struct ViewResult {
    // Open: one of a few polygons or nothing, only the pass can tell which.
    enum Kind { Nothing, Overflow, Polygon, Exact, Open } Type = Nothing;
    int32_t PolygonId = 0;   // Polygon
    int64_t Name = -1;       // Exact: the nearest record's name, -1 for none
    int32_t Records = 0;     // Exact: the records of the tested brush
    double Low = 0.0;        // depth range of the nearest record
    double High = 0.0;
};

// Everything one run of the hidden-face test over brush b needs: the camera places of
// every pass in order, the pick region and the selection buffer. Each view is decided on
// the CPU where the GL selection pass can only give one answer, and drawn in GL where
// its float rounding could tip it: a triangle whose piece of the pick region is too thin
// to be sure of (a ray through an edge or a corner), a back face that does not cover the
// region, a triangle seen nearly edge-on, depths within rounding, and records that may
// lie where window depth rounds to 1 and reads 0.
class OcclusionRun {
public:
    // `bounds`: every brush's, taken once for a run over many brushes.
    OcclusionRun(int32_t b, float step, bool ZPass, bool PolarPasses, const std::vector<BrushBox>& bounds)
        : b_(b), bounds_(bounds)
    {
        const Vec3 min = bounds_[static_cast<size_t>(b)].Min;
        const Vec3 max = bounds_[static_cast<size_t>(b)].Max;
        centre_ = VectorMidpoint(min, max);
        const double diagonal = VectorDistance(min, max);
        distance_ = 5.0 * diagonal;
        radius_ = diagonal / 2.0;
        // The far plane must reach past the brush from the test position, or a long brush
        // would be out of sight from every direction and end up hidden as a whole.
        farPlane_ = std::max(PreviewFarPlane, distance_ + 2.0 * diagonal + 1.0);

        CameraState& camera = Render.Camera;
        for (const Vec3& rotation : HiddenFaceTestAngles(step, ZPass, PolarPasses)) {
            camera.Position = centre_;
            camera.Rotation = rotation;
            MoveCamera(Vec3{0.0f, 0.0f, static_cast<float>(distance_)});
            TestView view{camera.Rotation, camera.Position, {}};
            const double dx = double(centre_.X) - view.Position.X;
            const double dy = double(centre_.Y) - view.Position.Y;
            const double dz = double(centre_.Z) - view.Position.Z;
            const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (length > 0.0) {
                view.Direction = Vec3{float(dx / length), float(dy / length), float(dz / length)};
            }
            FillEyeRotation(view);
            views_.push_back(view);
        }
        glGetIntegerv(GL_VIEWPORT, viewport_);
        culling_ = CullingNow();
        // Widest angle between the line of sight and a ray through the one-pixel pick
        // region, with room to spare.
        const double height = std::max(1, viewport_[3] - viewport_[1]);
        pickTangent_ = 2.0 * std::tan(PreviewFieldOfView / 2.0 * Pi / 180.0) / height * std::sqrt(2.0) + 1e-6;
        FillPickRegion();
        buffer_.assign(HiddenFaceBufferWords, 0);
        selfResults_.assign(views_.size(), CachedResult{});
        exactResults_.assign(views_.size(), CachedResult{});
        candidates_.assign(views_.size(), {});

        // How far the GL pass may place a point off where it is, in eye units. It turns
        // the camera with sines of float angles (a few 2^-24 of the distance), composes
        // the model-view and projection matrices in float, and takes every clip
        // coordinate as a float sum of four products of numbers up to this size: about 20
        // steps of 2^-24 in all, taken as 64.
        double scale = distance_ + VectorDistance(min, max);
        scale = std::max(scale, MarginOf(min, max) / (64.0 * std::ldexp(1.0, -24)));
        for (const TestView& view : views_) {
            scale = std::max({scale, std::abs(double(view.Position.X)), std::abs(double(view.Position.Y)),
                              std::abs(double(view.Position.Z))});
        }
        eyeMargins_ = MarginsOf(64.0 * std::ldexp(scale, -24));
        FillTriangleSpheres(BrushAt(b), tested_);
        for (const TestView& view : views_) {
            directions_.push_back(Direction{view.Direction.X, view.Direction.Y, view.Direction.Z});
        }
        const Brush& brush = BrushAt(b);
        for (const Face& face : brush.Faces) {
            polygonIds_.push_back(face.PolygonId);
        }
        std::sort(polygonIds_.begin(), polygonIds_.end());
        polygonIds_.erase(std::unique(polygonIds_.begin(), polygonIds_.end()), polygonIds_.end());
        for (const Face& face : brush.Faces) {
            faceSlots_.push_back(static_cast<int32_t>(
                std::lower_bound(polygonIds_.begin(), polygonIds_.end(), face.PolygonId) - polygonIds_.begin()));
        }
        selfSlots_.assign(views_.size(), -1);
    }

    // The pair test against brush o: views whose pick region o cannot reach before the
    // tested brush's own nearest hit take that hit. Returns whether any flag changed.
    bool PairTest(int32_t o)
    {
        Brush& brush = BrushAt(b_);
        const Vec3 otherMin = bounds_[static_cast<size_t>(o)].Min;
        const Vec3 otherMax = bounds_[static_cast<size_t>(o)].Max;
        const Vec3 otherCentre = VectorMidpoint(otherMin, otherMax);
        const double otherRadius = VectorDistance(otherMin, otherMax) / 2.0;
        pairMargins_ = MarginsOf(std::max(eyeMargins_.Eye, MarginOf(otherMin, otherMax)));
        const double margin = pairMargins_.Eye;
        // Every point of a view's line of sight up to the tested brush lies within the
        // camera distance of its centre, so a brush beyond that can be no one's hit.
        const double reach = VectorDistance(otherCentre, centre_);
        // Unless a record of it may read 0 (WrapDepth), far beyond the tested brush.
        const double wrap = pairMargins_.Wrap;
        const bool mayWrap = distance_ + reach + otherRadius + margin >= wrap;
        const bool mayReach = mayWrap || reach - otherRadius <= distance_ + margin + 1e-3 + 1e-5 * distance_;
        const double inverse = reach > 0.0 ? 1.0 / reach : 0.0;
        const double ux = (double(otherCentre.X) - centre_.X) * inverse;
        const double uy = (double(otherCentre.Y) - centre_.Y) * inverse;
        const double uz = (double(otherCentre.Z) - centre_.Z) * inverse;
        // The widest angle from the centre at which the other brush can meet a line of
        // sight, up to the far side of the tested brush.
        const double far = distance_ + radius_;
        const double within = otherRadius * 1.01 + radius_ + far * pickTangent_ + 2.0 * margin + 2e-3 + 1e-5 * far;
        const double cosWithin = reach > within && !mayWrap
                                     ? std::sqrt(std::max(0.0, 1.0 - (within / reach) * (within / reach))) - 1e-6
                                     : -2.0;
        bool spheresFilled = false;

        // Whether the other brush can leave a record before the tested brush's own
        // nearest one in view i.
        auto matters = [&](size_t i, const ViewResult& self) {
            if (!mayReach) {
                return false;
            }
            // The camera lies opposite the view direction.
            const Direction& d = directions_[i];
            if (-(d.X * ux + d.Y * uy + d.Z * uz) < cosWithin) {
                return false;
            }
            const PickCone cone = ConeOf(views_[i], margin);
            double t = 0.0;
            return cone.Reaches(otherCentre, otherRadius, &t) &&
                   (t - otherRadius - margin <= self.High + 1e-3 + 1e-5 * std::abs(t) || t + otherRadius + margin >= wrap);
        };
        auto pair = [&](size_t i, const ViewResult& self) {
            if (self.Type == ViewResult::Exact && self.Records >= RecordsThatFit) {
                // Any record of the other brush, however far, overflows the buffer.
                return FromPass(i, o);
            }
            if (!matters(i, self)) {
                return self;
            }
            if (!spheresFilled) {
                FillTriangleSpheres(BrushAt(o), otherSpheres_);
                spheresFilled = true;
            }
            return PairResult(i, self, o, pairMargins_);
        };

        FillBaseline();
        counts_ = baseCounts_;
        if (mayReach || anyFullView_) {
            for (const size_t i : hitViews_) {
                const int32_t slot = SlotOf(pair(i, selfResults_[i].Result));
                if (slot != selfSlots_[i]) {
                    --counts_[static_cast<size_t>(selfSlots_[i])];
                    if (slot >= 0) {
                        ++counts_[static_cast<size_t>(slot)];
                    }
                }
            }
        }
        // A view left open by the brush alone needs the GL pass only where its answer
        // can change a flag: the other brush may come first, or a polygon it may see is
        // seen by no other view.
        for (const size_t i : openViews_) {
            ViewResult result;
            if (exactResults_[i].Generation == generation_) {
                result = pair(i, exactResults_[i].Result);
            } else {
                result = pair(i, selfResults_[i].Result);
                if (result.Type == ViewResult::Open) {
                    bool settled = true;
                    for (const int32_t slot : candidates_[i]) {
                        settled = settled && counts_[static_cast<size_t>(slot)] > 0;
                    }
                    if (settled) {
                        continue;
                    }
                    result = pair(i, ExactSelf(i));
                }
            }
            const int32_t slot = SlotOf(result);
            if (slot >= 0) {
                ++counts_[static_cast<size_t>(slot)];
            }
        }
        if (!views_.empty()) {
            Render.Camera.Position = views_.back().Position;
            Render.Camera.Rotation = views_.back().Rotation;
        }

        // A polygon is seen when any of its triangles is.
        bool changed = false;
        for (size_t t = 0; t < brush.Faces.size(); ++t) {
            Face& face = brush.Faces[t];
            const bool invisible = counts_[static_cast<size_t>(faceSlots_[t])] == 0;
            changed = changed || invisible != face.Invisible;
            face.Invisible = invisible;
        }
        if (changed) {
            ++generation_;
        }
        return changed;
    }

private:
    struct CachedResult {
        uint64_t Generation = 0;
        ViewResult Result;
    };
    // A triangle's bounding sphere in world space, for the quick test against a view.
    struct TriangleSphere {
        Vec3 Centre;
        double Radius = -1.0;  // below 0: a corner outside the brush, never drawn
    };

    static void FillTriangleSpheres(const Brush& brush, std::vector<TriangleSphere>& spheres)
    {
        spheres.assign(brush.Faces.size(), TriangleSphere{});
        for (size_t t = 0; t < brush.Faces.size(); ++t) {
            TriangleSphere& sphere = spheres[t];
            if (!TriangleSphereOf(brush, brush.Faces[t], sphere.Centre, sphere.Radius)) {
                sphere.Radius = -1.0;
            }
        }
    }

    // The rotation of LoadCameraMatrix: about X by 360 - pitch, then about Y by 360 - yaw.
    static void FillEyeRotation(TestView& view)
    {
        const double px = double(360.0f - view.Rotation.X) * Pi / 180.0;
        const double py = double(360.0f - view.Rotation.Y) * Pi / 180.0;
        const double cx = std::cos(px), sx = std::sin(px);
        const double cy = std::cos(py), sy = std::sin(py);
        // Rx * Ry
        const double rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
        const double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                view.Eye[r][c] = rx[r][0] * ry[0][c] + rx[r][1] * ry[1][c] + rx[r][2] * ry[2][c];
            }
        }
    }

    // The pick region of BeginPickProjection at the centre of the viewport.
    void FillPickRegion()
    {
        const double vw = viewport_[2] - viewport_[0];
        const double vh = viewport_[3] - viewport_[1];
        const double aspect = vh != 0.0 ? vw / vh : 1.0;
        const double f = 1.0 / std::tan(PreviewFieldOfView / 2.0 * Pi / 180.0);
        const double sx = viewport_[2] != 0 ? double(viewport_[2]) : 1.0;
        const double sy = viewport_[3] != 0 ? double(viewport_[3]) : 1.0;
        const double tx = (viewport_[2] - 2.0 * (viewport_[2] / 2.0 - viewport_[0]));
        const double ty = (viewport_[3] - 2.0 * (viewport_[3] / 2.0 - viewport_[1]));
        region_.X0 = (-1.0 - tx) / sx * aspect / f;
        region_.X1 = (1.0 - tx) / sx * aspect / f;
        region_.Y0 = (-1.0 - ty) / sy / f;
        region_.Y1 = (1.0 - ty) / sy / f;
        region_.Near = PreviewNearPlane;
        region_.Far = farPlane_;
        reach_ = std::max(std::abs(region_.X0), std::abs(region_.X1)) + std::max(std::abs(region_.Y0), std::abs(region_.Y1));
        // The pass's piece of a triangle is cut into at most seven fan pieces, and the
        // float product that gives a piece's facing rounds by a few 2^-24 of the
        // region's size squared: the least area a piece that faces surely needs, seven
        // times over, with room to spare.
        minArea_ = std::ldexp((region_.X1 - region_.X0) * (region_.Y1 - region_.Y0), -16);
    }

    EyePoint ToEye(const TestView& view, const Vec3& p) const
    {
        const double x = double(p.X) - view.Position.X;
        const double y = double(p.Y) - view.Position.Y;
        const double z = double(p.Z) - view.Position.Z;
        return EyePoint{view.Eye[0][0] * x + view.Eye[0][1] * y + view.Eye[0][2] * z,
                        view.Eye[1][0] * x + view.Eye[1][1] * y + view.Eye[1][2] * z,
                        -(view.Eye[2][0] * x + view.Eye[2][1] * y + view.Eye[2][2] * z)};
    }

    // How far a depth may be off from what the GL pass compares, in eye units. The pass
    // gets clip z = A ze + B and w = -ze in float, each up to `margin` off (|A| is about
    // 1), so z / w is up to (|A| + 1) margin / d off, window z = (z / w + 1) / 2 half
    // that, and its float, near 1, a few steps of 2^-24 more before it is scaled to 32
    // bits. Window z grows by f n / ((f - n) d^2) per eye unit at depth d.
    double DepthMargin(double depth, double margin) const
    {
        const double n = PreviewNearPlane;
        const double f = farPlane_;
        const double d = std::max(depth, n);
        const double a = (f + n) / (f - n);
        const double window = (a + 1.0) / 2.0 * margin / d + std::ldexp(1.0, -22);
        return 2.0 * margin + window * (f - n) * d * d / (f * n);
    }

    // The margins of the pass for points up to `eye` eye units off, taken once per brush
    // or pair rather than for every triangle of every view.
    PassMargins MarginsOf(double eye) const
    {
        return PassMargins{eye, DepthMargin(region_.Near, eye), DepthMargin(region_.Far, eye), WrapDepth(eye)};
    }

    // Eye depth from which a record's window depth may come out as 1 in float: the pass
    // scales it by 2^32 in float, and that does not fit 32 bits; the record reads 0
    // and comes before every other. Window z is 1 - (1 - n / d) f / (f - n) short of 1,
    // up to a few steps of 2^-24 and the rounding of DepthMargin off.
    double WrapDepth(double margin) const
    {
        const double n = PreviewNearPlane;
        const double f = farPlane_;
        const double a = (f + n) / (f - n);
        const double gap = (a + 1.0) / 2.0 * margin / f + std::ldexp(1.0, -20);
        const double below = 1.0 - (1.0 - gap) * (f - n) / f;  // n / d at the wrap
        return below > 0.0 ? n / below : n;
    }

    // Whether the pass's clipping of the triangle to the region may cut a sliver into
    // its fan: where a corner of the triangle lies near a side of the region, an edge of
    // it passes near a corner of the region (near: within 4 delta, delta the most the
    // pass may see a corner off in X / depth and Y / depth), or it reaches the near or
    // the far plane there. Elsewhere every corner of the pass's piece is a corner of the
    // region, a corner of the triangle or where an edge crosses a side, each far from
    // the others, and every piece of its fan is a fair triangle facing as the whole.
    bool FanMaySliver(const EyePoint (&p)[3], double margin, double nearMargin, double farMargin, double outer,
                      double deepest) const
    {
        const PickRegion& r = region_;
        if (outer <= r.Near + 2.0 * nearMargin || deepest >= r.Far - 2.0 * farMargin) {
            return true;
        }
        double x[3];
        double y[3];
        double nearest = p[0].Depth;
        for (size_t k = 0; k < 3; ++k) {
            if (!(p[k].Depth > r.Near + nearMargin)) {
                return true;
            }
            x[k] = p[k].X / p[k].Depth;
            y[k] = p[k].Y / p[k].Depth;
            nearest = std::min(nearest, p[k].Depth);
        }
        const double near = 4.0 * margin * (1.0 + reach_ + std::max({std::abs(x[0]), std::abs(x[1]), std::abs(x[2])}) +
                                            std::max({std::abs(y[0]), std::abs(y[1]), std::abs(y[2])})) /
                            nearest;
        for (size_t k = 0; k < 3; ++k) {
            const bool within = x[k] >= r.X0 - near && x[k] <= r.X1 + near && y[k] >= r.Y0 - near && y[k] <= r.Y1 + near;
            const bool side = std::abs(x[k] - r.X0) < near || std::abs(x[k] - r.X1) < near ||
                              std::abs(y[k] - r.Y0) < near || std::abs(y[k] - r.Y1) < near;
            if (within && side) {
                return true;
            }
        }
        const double corners[4][2] = {{r.X0, r.Y0}, {r.X1, r.Y0}, {r.X1, r.Y1}, {r.X0, r.Y1}};
        for (size_t k = 0; k < 3; ++k) {
            const double ax = x[k], ay = y[k];
            const double ex = x[(k + 1) % 3] - ax, ey = y[(k + 1) % 3] - ay;
            const double length2 = ex * ex + ey * ey;
            for (const auto& c : corners) {
                // Distance from the corner to the edge, the segment.
                double t = length2 > 0.0 ? ((c[0] - ax) * ex + (c[1] - ay) * ey) / length2 : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const double dx = ax + t * ex - c[0], dy = ay + t * ey - c[1];
                if (dx * dx + dy * dy < near * near) {
                    return true;
                }
            }
        }
        return false;
    }

    // The record a triangle of `brush` can leave in view `view`.
    TriangleHit HitOf(const TestView& view, const PickCone& cone, const Brush& brush, size_t t,
                      const TriangleSphere& sphere, const PassMargins& margins) const
    {
        const double margin = margins.Eye;
        const double nearMargin = margins.Near;
        const double farMargin = margins.Far;
        if (sphere.Radius < 0.0 || !cone.Reaches(sphere.Centre, sphere.Radius)) {
            return {};
        }
        const Face& face = brush.Faces[t];
        EyePoint p[3];
        for (size_t k = 0; k < 3; ++k) {
            p[k] = ToEye(view, brush.Vertices[static_cast<size_t>(face.V[k])].Position);
        }
        double outer = 0.0;
        double deepest = 0.0;
        if (!ClipToRegion(p, region_, margin, nearMargin, farMargin, &outer, &deepest)) {
            return {};
        }
        TriangleHit hit;
        hit.State = Reach::Unsure;
        // A record whose window depth may round to 1 reads 0 in the buffer and so comes
        // first (WrapDepth).
        hit.Low = deepest + DepthMargin(deepest, margin) >= margins.Wrap ? 0.0 : outer - DepthMargin(outer, margin);
        hit.High = hit.Low;
        if (culling_ == Culling::Other) {
            return hit;
        }
        if (culling_ == Culling::Back) {
            // Facing: culled when its corners run clockwise on the screen, decided from
            // the side of its plane the camera is on.
            const double ux = p[1].X - p[0].X, uy = p[1].Y - p[0].Y, uz = p[0].Depth - p[1].Depth;
            const double vx = p[2].X - p[0].X, vy = p[2].Y - p[0].Y, vz = p[0].Depth - p[2].Depth;
            const double nx = uy * vz - uz * vy;
            const double ny = uz * vx - ux * vz;
            const double nz = ux * vy - uy * vx;
            const double facing = -(p[0].X * nx + p[0].Y * ny - p[0].Depth * nz);
            // The pass's corners are each up to r = sqrt(3) margin off; the facing is
            // p0 . (u x v), which they change by at most r |u'| |v'| + |p0| |u' x v' - u x v|
            // with |u'| <= |u| + 2r, |v'| <= |v| + 2r. Its own float product rounds by a
            // few units in the last place of |p0| |u| |v|.
            const double r = std::sqrt(3.0) * margin;
            const double p0 = std::sqrt(p[0].X * p[0].X + p[0].Y * p[0].Y + p[0].Depth * p[0].Depth);
            const double u = std::sqrt(ux * ux + uy * uy + uz * uz);
            const double v = std::sqrt(vx * vx + vy * vy + vz * vz);
            const double doubt = r * (u + 2.0 * r) * (v + 2.0 * r) + 2.0 * r * p0 * (u + v + 2.0 * r) +
                                 64.0 * std::ldexp(p0 * u * v, -24);
            if (!(std::abs(facing) > doubt)) {
                return hit;
            }
            // The pass culls each piece of the fan the clipper cuts on its own; a sliver
            // piece may come out front-facing. A back face that covers the region, cut
            // into the two halves of its square, or one the clipper cuts into fair
            // pieces only, surely leaves nothing.
            if (facing < 0.0) {
                const bool none = !FanMaySliver(p, margin, nearMargin, farMargin, outer, deepest) ||
                                  CoversRegion(p, region_, margin, nearMargin, farMargin);
                return none ? TriangleHit{} : hit;
            }
        }
        // Recorded when the piece of it within the region, each corner of which the pass
        // may see up to delta = margin (1 + |X / depth| + |Y / depth|) / depth off in
        // X / depth and Y / depth, keeps an area the rounding cannot take: then the
        // pass's piece has area, and the largest triangle of its fan, a good part of
        // that, faces the camera as the triangle does. Its record's depth is that of
        // one of the pass's corners.
        double inner = 0.0;
        ClipShape shape;
        if (!ClipToRegion(p, region_, -margin, -nearMargin, -farMargin, &inner, nullptr, &shape)) {
            return hit;
        }
        const double delta = margin * (1.0 + reach_) / shape.NearDepth;
        if (!(shape.Area > 2.0 * shape.Perimeter * delta + 4.0 * delta * delta + minArea_)) {
            return hit;
        }
        hit.State = Reach::In;
        hit.High = deepest + DepthMargin(deepest, margin);
        if (hit.High >= margins.Wrap) {
            hit.Low = 0.0;
        }
        return hit;
    }

    enum class Culling { None, Back, Other };

    // Back faces culled with counter-clockwise fronts is what the program sets up; any
    // other state leaves the facing to the GL pass.
    static Culling CullingNow()
    {
        if (!glIsEnabled(GL_CULL_FACE)) {
            return Culling::None;
        }
        GLint mode = 0;
        GLint front = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &mode);
        glGetIntegerv(GL_FRONT_FACE, &front);
        return mode == GL_BACK && front == GL_CCW ? Culling::Back : Culling::Other;
    }

    // Rounding of the float pipeline in eye units, with a wide margin, for coordinates
    // up to the size of the box's corners.
    static double MarginOf(const Vec3& min, const Vec3& max)
    {
        const double scale = std::max({std::abs(double(min.X)), std::abs(double(min.Y)), std::abs(double(min.Z)),
                                       std::abs(double(max.X)), std::abs(double(max.Y)), std::abs(double(max.Z))});
        return 64.0 * std::ldexp(scale, -24);
    }

    // The polygon (its slot) a view's nearest hit sees, -1 for none.
    int32_t SlotOf(const ViewResult& result) const
    {
        int32_t id = 0;
        if (result.Type == ViewResult::Polygon) {
            id = result.PolygonId;
        } else if (result.Type == ViewResult::Exact && result.Name >= 0 &&
                   static_cast<uint32_t>(result.Name) != OtherBrushName &&
                   static_cast<size_t>(result.Name) < faceSlots_.size()) {
            return faceSlots_[static_cast<size_t>(result.Name)];
        } else {
            return -1;
        }
        const auto at = std::lower_bound(polygonIds_.begin(), polygonIds_.end(), id);
        return at != polygonIds_.end() && *at == id ? static_cast<int32_t>(at - polygonIds_.begin()) : -1;
    }

    // The tested brush alone in every view: which polygon each view sees and how many
    // views see each polygon, kept while the brush's flags stay as they were.
    void FillBaseline()
    {
        if (baselineGeneration_ == generation_) {
            return;
        }
        baselineGeneration_ = generation_;
        baseCounts_.assign(polygonIds_.size(), 0);
        hitViews_.clear();
        openViews_.clear();
        anyFullView_ = false;
        for (size_t i = 0; i < views_.size(); ++i) {
            if (SelfResult(i).Type == ViewResult::Open) {
                openViews_.push_back(i);
                continue;
            }
            const int32_t slot = SlotOf(SelfResult(i));
            selfSlots_[i] = slot;
            if (slot >= 0) {
                ++baseCounts_[static_cast<size_t>(slot)];
                hitViews_.push_back(i);
                const ViewResult& self = selfResults_[i].Result;
                anyFullView_ = anyFullView_ || (self.Type == ViewResult::Exact && self.Records >= RecordsThatFit);
            }
        }
    }

    // The tested brush alone in view i, kept while its flags stay as they were.
    ViewResult SelfResult(size_t i)
    {
        CachedResult& cached = selfResults_[i];
        if (cached.Generation == generation_) {
            return cached.Result;
        }
        cached.Generation = generation_;
        const TestView& view = views_[i];
        const PickCone cone = ConeOf(view, eyeMargins_.Eye);
        const Brush& brush = BrushAt(b_);
        int32_t sure = 0;
        int32_t unsure = 0;
        double nearestHigh = 0.0;
        hits_.clear();
        for (size_t t = 0; t < brush.Faces.size(); ++t) {
            if (brush.Faces[t].Invisible) {
                continue;
            }
            const TriangleHit hit = HitOf(view, cone, brush, t, tested_[t], eyeMargins_);
            if (hit.State == Reach::Out) {
                continue;
            }
            if (hit.State == Reach::In) {
                nearestHigh = sure == 0 ? hit.High : std::min(nearestHigh, hit.High);
                ++sure;
            } else {
                ++unsure;
            }
            hits_.push_back(IndexedHit{t, hit});
        }
        ViewResult result;
        if (sure == 0 && unsure == 0) {
            result.Type = ViewResult::Nothing;
        } else if (sure > RecordsThatFit) {
            result.Type = ViewResult::Overflow;
        } else if (sure > 0 && sure + unsure < RecordsThatFit) {
            // Every record that can come first: one polygon, or the pass must tell.
            int32_t polygon = 0;
            bool one = true;
            bool first = true;
            double low = nearestHigh;
            for (const IndexedHit& h : hits_) {
                if (h.Hit.Low <= nearestHigh) {
                    const int32_t id = brush.Faces[h.Triangle].PolygonId;
                    one = one && (first || id == polygon);
                    polygon = id;
                    first = false;
                    low = std::min(low, h.Hit.Low);
                }
            }
            result.Type = one ? ViewResult::Polygon : ViewResult::Open;
            result.PolygonId = polygon;
            result.Low = low;
            result.High = nearestHigh;
        } else if (sure + unsure < RecordsThatFit) {
            // Nothing sure: any of the doubtful triangles, or nothing at all.
            result.Type = ViewResult::Open;
            result.Low = hits_.front().Hit.Low;
            result.High = farPlane_ * 2.0;
            for (const IndexedHit& h : hits_) {
                result.Low = std::min(result.Low, h.Hit.Low);
            }
        } else {
            result = ExactSelf(i);
        }
        if (result.Type == ViewResult::Open) {
            std::vector<int32_t>& maybe = candidates_[i];
            maybe.clear();
            for (const IndexedHit& h : hits_) {
                if (h.Hit.Low <= result.High) {
                    maybe.push_back(faceSlots_[h.Triangle]);
                }
            }
        }
        cached.Result = result;
        return result;
    }

    // The tested brush alone in view i from the GL pass, kept while its flags stay.
    ViewResult ExactSelf(size_t i)
    {
        CachedResult& cached = exactResults_[i];
        if (cached.Generation != generation_) {
            cached.Generation = generation_;
            cached.Result = FromPass(i, -1);
        }
        return cached.Result;
    }

    // The pair in view i, given the tested brush alone there.
    ViewResult PairResult(size_t i, const ViewResult& self, int32_t o, const PassMargins& margins)
    {
        const TestView& view = views_[i];
        const PickCone cone = ConeOf(view, margins.Eye);
        const Brush& other = BrushAt(o);
        bool sure = false;
        bool any = false;
        double high = 0.0;
        double low = 0.0;
        for (size_t t = 0; t < other.Faces.size(); ++t) {
            const TriangleHit hit = HitOf(view, cone, other, t, otherSpheres_[t], margins);
            if (hit.State == Reach::Out) {
                continue;
            }
            if (hit.State == Reach::In) {
                high = sure ? std::min(high, hit.High) : hit.High;
                sure = true;
            }
            low = any ? std::min(low, hit.Low) : hit.Low;
            any = true;
        }
        if (!any) {
            return self;
        }
        // One more record may overflow the buffer.
        if (self.Type == ViewResult::Exact && self.Records + 1 > RecordsThatFit) {
            return FromPass(i, o);
        }
        if (self.Type == ViewResult::Exact && self.Name < 0) {
            return self;
        }
        if (sure && high < self.Low) {
            return ViewResult{};  // the other brush comes first
        }
        if (low > self.High) {
            return self;  // a tie goes to the tested brush, drawn first
        }
        return FromPass(i, o);
    }

    // The answer of the GL selection pass of view i (o = -1: the tested brush alone).
    ViewResult FromPass(size_t i, int32_t o)
    {
        int32_t records = 0;
        const SelectionHit hit = Nearest(views_[i], o, true, &records);
        ViewResult result;
        result.Type = records < 0 ? ViewResult::Overflow : ViewResult::Exact;
        result.Name = hit.Name;
        result.Records = records;
        if (hit.Name >= 0) {
            const double margin = o >= 0 ? pairMargins_.Eye : eyeMargins_.Eye;
            const double depth = EyeDistance(hit.MinDepth);
            result.Low = depth - DepthMargin(depth, margin);
            result.High = depth + DepthMargin(depth, margin);
        }
        return result;
    }

    // Distance along the line of sight of a selection depth (window z scaled to 32 bits).
    double EyeDistance(uint32_t depth) const
    {
        const double n = PreviewNearPlane;
        const double f = farPlane_;
        const double zNdc = 2.0 * (static_cast<double>(depth) / 4294967295.0) - 1.0;
        return 2.0 * f * n / ((f + n) - zNdc * (f - n));
    }

    // The cone that holds what the pass can record in view `view`, for points up to
    // `margin` off.
    PickCone ConeOf(const TestView& view, double margin) const
    {
        return PickCone{view.Position, view.Direction, pickTangent_, farPlane_ + DepthMargin(farPlane_, margin), margin};
    }

    // Draws the pair (o = -1: the tested brush alone) from view `view` in selection mode;
    // `culled` leaves out the triangles that cannot reach the pick region.
    SelectionHit Nearest(const TestView& view, int32_t o, bool culled, int32_t* records = nullptr)
    {
        Render.Camera.Position = view.Position;
        Render.Camera.Rotation = view.Rotation;
        glSelectBuffer(static_cast<GLsizei>(buffer_.size()), buffer_.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        BeginPickProjection(viewport_[2] / 2.0, viewport_[3] / 2.0, farPlane_);
        if (culled) {
            const PickCone cone = ConeOf(view, o >= 0 ? pairMargins_.Eye : eyeMargins_.Eye);
            DrawPairTriangles(b_, o, &cone);
        } else {
            DrawPairForPicking(b_, o);
        }
        EndPickProjection();
        const GLint count = glRenderMode(GL_RENDER);
        if (records != nullptr) {
            // The records of the tested brush: the other brush's is the last one.
            int32_t own = count;
            if (count > 0 && o >= 0 && buffer_[4 * static_cast<size_t>(count - 1) + 3] == OtherBrushName) {
                --own;
            }
            *records = count < 0 ? -1 : own;
        }
        return NearestHit(buffer_.data(), buffer_.size(), count);
    }

    static constexpr int32_t RecordsThatFit = static_cast<int32_t>(HiddenFaceBufferWords / 4);

    struct IndexedHit {
        size_t Triangle;
        TriangleHit Hit;
    };

    int32_t b_;
    const std::vector<BrushBox>& bounds_;
    Vec3 centre_;
    double distance_ = 0.0;
    double radius_ = 0.0;
    double farPlane_ = PreviewFarPlane;
    std::vector<TestView> views_;
    GLint viewport_[4] = {};
    double pickTangent_ = 0.0;
    PickRegion region_;
    double reach_ = 0.0;    // the largest |X / depth| + |Y / depth| in the region
    double minArea_ = 0.0;  // in X / depth by Y / depth
    PassMargins eyeMargins_;   // the tested brush's
    PassMargins pairMargins_;  // of the pair under test
    Culling culling_ = Culling::Back;
    std::vector<GLuint> buffer_;
    std::vector<CachedResult> selfResults_;
    std::vector<CachedResult> exactResults_;
    std::vector<std::vector<int32_t>> candidates_;  // the polygon slots an open view may see
    std::vector<size_t> openViews_;  // views the brush alone leaves open
    std::vector<TriangleSphere> tested_;
    std::vector<TriangleSphere> otherSpheres_;
    std::vector<IndexedHit> hits_;
    std::vector<Direction> directions_;  // each view's line of sight, in double
    std::vector<int32_t> polygonIds_;   // the brush's polygons, sorted
    std::vector<int32_t> faceSlots_;    // each triangle's polygon slot
    std::vector<int32_t> selfSlots_;    // each view's polygon slot, the brush alone
    std::vector<int32_t> baseCounts_;   // views seeing each polygon, the brush alone
    std::vector<int32_t> counts_;
    std::vector<size_t> hitViews_;      // views in which the brush alone sees a polygon
    bool anyFullView_ = false;  // a view whose records fill the buffer by themselves
    uint64_t baselineGeneration_ = 0;
    uint64_t generation_ = 1;
};

bool ValidBrush(int32_t b)
{
    return b >= 0 && b < BrushCount();
}

}  // namespace

std::vector<BrushBox> AllBrushBounds()
{
    std::vector<BrushBox> bounds(static_cast<size_t>(BrushCount()));
    for (int32_t b = 0; b < BrushCount(); ++b) {
        GetBrushBounds(b, bounds[static_cast<size_t>(b)].Min, bounds[static_cast<size_t>(b)].Max);
    }
    return bounds;
}

void HideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses)
{
    if (!ValidBrush(b) || !(step > 0.0f) || BrushCount() < 2) {
        return;
    }
    HideOccludedFaces(b, step, ZPass, PolarPasses, AllBrushBounds());
}

void HideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses, const std::vector<BrushBox>& bounds)
{
    if (!ValidBrush(b) || !(step > 0.0f) || BrushCount() < 2 || bounds.size() != static_cast<size_t>(BrushCount())) {
        return;
    }
    OcclusionRun run(b, step, ZPass, PolarPasses, bounds);
    for (int32_t j = 0; j < BrushCount(); ++j) {
        if (j != b) {
            run.PairTest(j);
        }
    }
}

void HideFacesOccludedBy(int32_t b, int32_t o, float step, bool ZPass, bool PolarPasses)
{
    if (!ValidBrush(b) || !ValidBrush(o) || !(step > 0.0f)) {
        return;
    }
    std::vector<BrushBox> bounds(static_cast<size_t>(BrushCount()));
    GetBrushBounds(b, bounds[static_cast<size_t>(b)].Min, bounds[static_cast<size_t>(b)].Max);
    GetBrushBounds(o, bounds[static_cast<size_t>(o)].Min, bounds[static_cast<size_t>(o)].Max);
    OcclusionRun run(b, step, ZPass, PolarPasses, bounds);
    run.PairTest(o);
}

void DrawPairForPicking(int32_t b, int32_t o)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPairTriangles(b, o, nullptr);
}
