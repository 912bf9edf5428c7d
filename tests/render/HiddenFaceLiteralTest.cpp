// The editor's hidden-face test against the literal one, which draws every view of every
// pair in full into the selection buffer: every Invisible flag must come out the same.
#include "render/HiddenFaceLiteral.h"
#include "render/HiddenFaceReference.h"
#include "render/mOGLPicking.h"

#include "ReferenceScene.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mSettings.h"
#include "render/InvisibleFlags.h"
#include "support/GLFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The settings of one run: detail and extra passes.
struct TestRun {
    float Step = 45;
    bool ZPass = false;
    bool Polar = false;
};

class HiddenFaceLiteralTest : public GLSceneTest {
protected:
    // Runs the literal test and the editor's over `brushes` from the flags the scene has
    // now; a brush's result depends on its own flags and the others' shapes. Returns the
    // number of flags that differ.
    static size_t DifferingFlags(const std::vector<int32_t>& brushes, const TestRun& s)
    {
        const auto before = Flags();
        for (const int32_t b : brushes) {
            LiteralHideOccludedFaces(b, s.Step, s.ZPass, s.Polar);
        }
        const auto expected = Flags();
        SetFlags(before);
        for (const int32_t b : brushes) {
            HideOccludedFaces(b, s.Step, s.ZPass, s.Polar);
        }
        const auto actual = Flags();
        size_t differing = 0;
        for (const int32_t b : brushes) {
            const auto& e = expected[static_cast<size_t>(b)];
            const auto& a = actual[static_cast<size_t>(b)];
            for (size_t t = 0; t < e.size(); ++t) {
                if (e[t] != a[t]) {
                    ++differing;
                    ADD_FAILURE() << "brush " << b << " triangle " << t << ": literal " << e[t] << ", editor " << a[t];
                }
            }
        }
        return differing;
    }
};

// ---- Scenes where the decision on the CPU once parted from the selection pass ----------

struct ReducedScene {
    const char* File;
    size_t Triangle;
    TestRun Run;
    bool Culling;
    int Width, Height;
    bool Invisible;  // the literal answer
    bool FirstInvisible;  // the first implementation's
};

void PrintTo(const ReducedScene& c, std::ostream* os)
{
    *os << c.File;
}

class ReducedScenes : public HiddenFaceLiteralTest, public ::testing::WithParamInterface<ReducedScene> {};

TEST_P(ReducedScenes, TheEditorGivesTheLiteralFlag)
{
    const ReducedScene& c = GetParam();
    ASSERT_TRUE(LoadObject(std::string(QF_RENDER_TEST_DATA) + c.File, false, false, false));
    ASSERT_EQ(BrushCount(), 2);
    ResizeGLViewport(c.Width, c.Height, 100, 45);
    if (!c.Culling) {
        glDisable(GL_CULL_FACE);
    }
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = false;
    }
    LiteralHideOccludedFaces(0, c.Run.Step, c.Run.ZPass, c.Run.Polar);
    EXPECT_EQ(BrushAt(0).Faces.at(c.Triangle).Invisible, c.Invisible) << "the literal run";
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = false;
    }
    // Where the depth steps are coarse, its shortcut is off: it is no judge there.
    ReferenceHideOccludedFaces(0, c.Run.Step, c.Run.ZPass, c.Run.Polar);
    EXPECT_EQ(BrushAt(0).Faces.at(c.Triangle).Invisible, c.FirstInvisible) << "the first implementation";
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = false;
    }
    EXPECT_EQ(DifferingFlags({0}, c.Run), 0u);
    EXPECT_EQ(BrushAt(0).Faces.at(c.Triangle).Invisible, c.Invisible);
    glEnable(GL_CULL_FACE);
}

// A thin slab seen edge-on, small triangles against their coordinates (both facings), a
// brush beyond a million units, and one where the depth steps of the selection buffer
// are coarse at the test distance, coarser than the first implementation allows for.
const ReducedScene Reduced[] = {
    {"thin-slab.qfobject", 0, {45, false, false}, true, 596, 371, false, false},
    {"small-facet-behind.qfobject", 0, {5, false, true}, true, 1023, 767, false, false},
    {"small-facet-in-front.qfobject", 2, {45, true, false}, true, 517, 383, true, true},
    {"far-off-brush.qfobject", 0, {45, false, false}, true, 1023, 767, true, true},
    {"distant-depth-steps.qfobject", 0, {30, false, false}, false, 1023, 767, true, false},
};

INSTANTIATE_TEST_SUITE_P(Files, ReducedScenes, ::testing::ValuesIn(Reduced),
                         [](const ::testing::TestParamInfo<ReducedScene>& info) {
                             std::string name;
                             for (const char* p = info.param.File; *p != '.'; ++p) {
                                 if (*p != '-') {
                                     name += *p;
                                 }
                             }
                             return name;
                         });

// ---- Seeded scenes of every kind --------------------------------------------------------

struct SeededScene {
    TestRun Run;
    bool Culling = true;
    int Width = 160, Height = 120;
    std::string Kind;
};

// A handful of boxes, cones and spheres of 3 to 64 sides: turned about all three axes,
// flipped, inverted, pasted in place, nested, in rows along the lines of sight, some of
// them slivers; the whole scene at unit size, tiny, large or far from the origin. Some
// triangles hidden before the run.
SeededScene BuildSeededScene(uint32_t seed)
{
    InitBrushArrays();
    std::mt19937 random(seed);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto real = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    SeededScene s;
    const float steps[] = {5, 10, 20, 30, 45};
    // The fine steps cost the literal run most: they come with fewer extra passes.
    s.Run.Step = steps[pick(0, 4)];
    s.Run.ZPass = pick(0, 1) == 1;
    s.Run.Polar = pick(0, s.Run.Step < 20 ? 3 : 1) == 1;
    s.Culling = pick(0, 4) != 0;
    const int viewports[][2] = {{160, 120}, {596, 371}, {1023, 767}, {517, 383}, {641, 479}};
    const int v = pick(0, 4);
    s.Width = viewports[v][0];
    s.Height = viewports[v][1];

    std::ostringstream kind;
    int triangles = 0;
    const int count = pick(3, 7);
    for (int k = 0; k < count && triangles < 360; ++k) {
        const int shape = pick(0, 2);
        Settings.BaseShape = static_cast<int16_t>(shape == 0 ? BrushKindBox : shape == 1 ? BrushKindCone : BrushKindSphere);
        // Many sides only on cones and boxes, whose triangles grow by the side; a sphere's by its square.
        const int sides = shape == 2 ? pick(3, 10) : pick(0, 3) == 0 ? pick(3, 64) : pick(3, 8);
        Vec3 size{float(real(0.3, 3)), float(real(0.3, 3)), float(real(0.3, 3))};
        Vec3 p1{float(real(-4, 4)), float(real(-2, 4)), float(real(-4, 4))};
        const int place = k == 0 ? 0 : pick(0, 4);
        if (place != 0) {
            Vec3 min;
            Vec3 max;
            GetBrushBounds(pick(0, BrushCount() - 1), min, max);
            const Vec3 centre = VectorMidpoint(min, max);
            switch (place) {
            case 1:  // nested inside it
                size = Vec3{(max.X - min.X) / 3, (max.Y - min.Y) / 3, (max.Z - min.Z) / 3};
                p1 = Vec3{centre.X - size.X / 2, centre.Y - size.Y / 2, centre.Z - size.Z / 2};
                break;
            case 2:  // in a row with it along an axis, where the sweeps look
            {
                const int axis = pick(0, 2);
                const float gap = float(real(0.0, 2.0));
                p1 = Vec3{centre.X - size.X / 2, centre.Y - size.Y / 2, centre.Z - size.Z / 2};
                (axis == 0 ? p1.X : axis == 1 ? p1.Y : p1.Z) =
                    (axis == 0 ? max.X : axis == 1 ? max.Y : max.Z) + gap;
                break;
            }
            case 3:  // touching its top
                p1 = Vec3{min.X, max.Y, min.Z};
                break;
            default:  // overlapping it
                p1 = Vec3{min.X + 0.25f, min.Y + 0.25f, min.Z + 0.25f};
                break;
            }
        }
        const int32_t b = CreateBrush(p1, Vec3{p1.X + size.X, p1.Y + size.Y, p1.Z + size.Z}, sides);
        if (b < 0) {
            continue;
        }
        kind << (shape == 0 ? "box" : shape == 1 ? "cone" : "sphere") << sides;
        // A sliver: one axis squeezed to 1e-5 .. 1e-2 about the brush's centre.
        if (pick(0, 3) == 0) {
            const int axis = pick(0, 2);
            const double thin = std::pow(10.0, real(-5, -2));
            Vec3 min;
            Vec3 max;
            GetBrushBounds(b, min, max);
            const Vec3 c = VectorMidpoint(min, max);
            const double extent = axis == 0 ? max.X - min.X : axis == 1 ? max.Y - min.Y : max.Z - min.Z;
            for (Vertex& vertex : BrushAt(b).Vertices) {
                float& x = axis == 0 ? vertex.Position.X : axis == 1 ? vertex.Position.Y : vertex.Position.Z;
                const float m = axis == 0 ? c.X : axis == 1 ? c.Y : c.Z;
                x = float(m + (double(x) - m) * thin / extent);
            }
            kind << "-sliver";
        }
        UnselectAllBrushes();
        BrushAt(b).Selected = true;
        switch (pick(0, 5)) {
        case 0:
            RotateSelection(float(pick(0, 359)), float(pick(0, 359)), float(pick(0, 359)));
            kind << "-turned";
            break;
        case 1:
            FlipSelection(pick(0, 1) == 1, pick(0, 1) == 1, true);
            kind << "-flipped";
            break;
        case 2:
            InvertSelected();
            kind << "-inverted";
            break;
        case 3:
            CopySelectedBrushes();
            PasteBrushes();
            kind << "-pasted";
            break;
        default:
            break;
        }
        UnselectAllBrushes();
        kind << " ";
        triangles = 0;
        for (const Brush& brush : Scene.Brushes) {
            triangles += brush.FaceCount();
        }
    }
    // The whole scene at unit size, tiny, large or far from the origin.
    double scale = 1.0;
    Vec3 offset{};
    switch (pick(0, 4)) {
    case 1:
        scale = 1e-3;
        kind << "tiny";
        break;
    case 2:
        scale = 1e4;
        kind << "large";
        break;
    case 3:
        offset = Vec3{float(real(-1.2e4, 1.2e4)), float(real(-1.2e4, 1.2e4)), float(real(-1.2e4, 1.2e4))};
        kind << "far";
        break;
    default:
        kind << "unit";
        break;
    }
    for (Brush& brush : Scene.Brushes) {
        for (Vertex& vertex : brush.Vertices) {
            vertex.Position = Vec3{float(vertex.Position.X * scale + offset.X), float(vertex.Position.Y * scale + offset.Y),
                                   float(vertex.Position.Z * scale + offset.Z)};
        }
        for (Face& face : brush.Faces) {
            face.Invisible = pick(0, 29) == 0;
        }
    }
    s.Kind = kind.str();
    return s;
}

class SeededScenes : public HiddenFaceLiteralTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SeededScenes, EveryFlagIsTheLiteralOne)
{
    // Each entry runs a batch of seeds, so that the entries take about the same time.
    constexpr uint32_t SeedsPerEntry = 60;
    for (uint32_t seed = GetParam() * SeedsPerEntry; seed < (GetParam() + 1) * SeedsPerEntry; ++seed) {
        const SeededScene s = BuildSeededScene(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + s.Kind + ", step " + std::to_string(int(s.Run.Step)) +
                     (s.Run.ZPass ? " Z" : "") + (s.Run.Polar ? " polar" : "") + (s.Culling ? "" : " no culling") + ", " +
                     std::to_string(s.Width) + " x " + std::to_string(s.Height));
        ResizeGLViewport(s.Width, s.Height, 100, 45);
        if (!s.Culling) {
            glDisable(GL_CULL_FACE);
        }
        std::vector<int32_t> brushes;
        for (int32_t b = 0; b < BrushCount(); ++b) {
            brushes.push_back(b);
        }
        EXPECT_EQ(DifferingFlags(brushes, s.Run), 0u);
        glEnable(GL_CULL_FACE);
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, SeededScenes, ::testing::Range<uint32_t>(0, 16));

// ---- The reference scene --------------------------------------------------------------

// Brushes of the thousand at the dialog's default detail, each against all the others:
// one at a corner of the lattice, one inside it, one on a face.
class ReferenceSceneBrush : public HiddenFaceLiteralTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ReferenceSceneBrush, EveryFlagIsTheLiteralOneAtTheDefaults)
{
    BuildReferenceScene();
    EXPECT_EQ(DifferingFlags({GetParam()}, TestRun{5, true, true}), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lattice, ReferenceSceneBrush, ::testing::Values(0, 445, 903));

}  // namespace
