// The hidden-face test against the literal one that draws every view of every pair in
// full, and, on the thousand brushes of the reference scene where that takes too long,
// against the first implementation, which draws a selection pass for every view another
// brush can reach: every Invisible flag must come out the same.
#include "render/HiddenFaceLiteral.h"
#include "render/HiddenFaceReference.h"
#include "render/mOGLPicking.h"

#include "ReferenceScene.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/InvisibleFlags.h"
#include "support/GLFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::array<float, 5> Steps = {5, 10, 20, 30, 45};

struct Detail {
    float Step;
    bool Extras;  // the Z-axis pass and the polar passes
};

// Every detail, with and without the extra passes.
std::vector<Detail> AllDetails()
{
    std::vector<Detail> details;
    for (const float step : Steps) {
        details.push_back({step, true});
        details.push_back({step, false});
    }
    return details;
}

class HiddenFaceReferenceTest : public GLSceneTest {
protected:
    // Runs the judge and the editor's test over `brushes` from the flags the scene has
    // now and compares them brush by brush: a brush's result depends on its own flags
    // and the others' shapes.
    static void ExpectSameFlags(const std::vector<int32_t>& brushes, const Detail& detail, bool literal = true)
    {
        const auto before = Flags();
        for (const int32_t b : brushes) {
            if (literal) {
                LiteralHideOccludedFaces(b, detail.Step, detail.Extras, detail.Extras);
            } else {
                ReferenceHideOccludedFaces(b, detail.Step, detail.Extras, detail.Extras);
            }
        }
        const auto expected = Flags();
        const Vec3 cameraAfter = Render.Camera.Position;
        SetFlags(before);
        for (const int32_t b : brushes) {
            HideOccludedFaces(b, detail.Step, detail.Extras, detail.Extras);
        }
        const auto actual = Flags();
        for (const int32_t b : brushes) {
            EXPECT_EQ(actual[static_cast<size_t>(b)], expected[static_cast<size_t>(b)]) << "brush " << b;
        }
        ExpectVec3Eq(Render.Camera.Position, cameraAfter);
    }
};

// ---- The reference scene ------------------------------------------------------------

// Each detail takes every tenth brush of the thousand, a different tenth each, so that
// the ten cases together cover every brush once; half of them on a wider viewport. The
// literal run of so many pairs would take hours: the first implementation is the judge
// here, whose shortcut is sound at this scene's depths.
class ReferenceSceneDetail : public HiddenFaceReferenceTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ReferenceSceneDetail, EveryFlagEqualsTheReference)
{
    const size_t index = GetParam();
    const Detail detail = AllDetails()[index];
    if (index % 2 == 1) {
        ResizeGLViewport(641, 479, 100, 45);
    }
    BuildReferenceScene();
    std::vector<int32_t> brushes;
    for (int32_t b = static_cast<int32_t>(index); b < BrushCount(); b += 10) {
        brushes.push_back(b);
    }
    ExpectSameFlags(brushes, detail, false);
}

INSTANTIATE_TEST_SUITE_P(Details, ReferenceSceneDetail, ::testing::Range<size_t>(0, 10),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const Detail d = AllDetails()[info.param];
                             return "Step" + std::to_string(static_cast<int>(d.Step)) + (d.Extras ? "WithExtras" : "Plain");
                         });

// ---- Seeded random scenes -------------------------------------------------------------

// A dozen boxes, cones and spheres on a half-unit grid, each placed apart, touching a
// brush before it, inside it or overlapping it; some triangles hidden before the run.
void BuildRandomScene(uint32_t seed)
{
    InitBrushArrays();
    std::mt19937 random(seed);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto half = [](int n) { return 0.5f * static_cast<float>(n); };
    const int count = pick(8, 12);
    for (int k = 0; k < count; ++k) {
        const int kind = pick(0, 2);
        Settings.BaseShape = static_cast<int16_t>(kind == 0 ? BrushKindBox : kind == 1 ? BrushKindCone : BrushKindSphere);
        const int sides = kind == 0 ? 4 : pick(3, 8);
        Vec3 size{half(pick(1, 6)), half(pick(1, 6)), half(pick(1, 6))};
        Vec3 p1{half(pick(-12, 12)), half(pick(-4, 8)), half(pick(-12, 12))};
        if (k > 0) {
            Vec3 min;
            Vec3 max;
            GetBrushBounds(pick(0, k - 1), min, max);
            switch (pick(0, 3)) {
            case 0:  // touching: on top of it or beside it
                if (pick(0, 1) == 0) {
                    p1 = Vec3{min.X, max.Y, min.Z};
                } else {
                    p1 = Vec3{max.X, min.Y, min.Z + half(pick(-1, 1))};
                }
                break;
            case 1:  // inside it, where it is large enough
                size = Vec3{(max.X - min.X) / 2, (max.Y - min.Y) / 2, (max.Z - min.Z) / 2};
                p1 = Vec3{min.X + size.X / 2, min.Y + size.Y / 2, min.Z + size.Z / 2};
                break;
            case 2:  // overlapping it
                p1 = Vec3{min.X + half(pick(0, 2)), min.Y + half(pick(0, 2)), min.Z + half(pick(0, 2))};
                break;
            default:
                break;
            }
        }
        CreateBrush(p1, Vec3{p1.X + size.X, p1.Y + size.Y, p1.Z + size.Z}, sides);
    }
    for (Brush& brush : Scene.Brushes) {
        for (Face& face : brush.Faces) {
            face.Invisible = pick(0, 19) == 0;
        }
    }
}

class RandomScene : public HiddenFaceReferenceTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RandomScene, EveryFlagEqualsTheLiteralRunAtEveryDetail)
{
    BuildRandomScene(GetParam());
    std::vector<int32_t> brushes;
    for (int32_t b = 0; b < BrushCount(); ++b) {
        brushes.push_back(b);
    }
    const auto start = Flags();
    for (const Detail& detail : AllDetails()) {
        SCOPED_TRACE("step " + std::to_string(detail.Step) + (detail.Extras ? " with extras" : ""));
        SetFlags(start);
        ExpectSameFlags(brushes, detail);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomScene, ::testing::Range<uint32_t>(1, 21));

// With face culling off the back faces leave records too.
TEST_F(HiddenFaceReferenceTest, WithoutFaceCullingEveryFlagEqualsTheLiteralRun)
{
    glDisable(GL_CULL_FACE);
    for (const uint32_t seed : {3u, 7u, 11u}) {
        SCOPED_TRACE(seed);
        BuildRandomScene(seed);
        std::vector<int32_t> brushes;
        for (int32_t b = 0; b < BrushCount(); ++b) {
            brushes.push_back(b);
        }
        ExpectSameFlags(brushes, Detail{20, true});
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace

namespace {

// ---- Where a CPU answer and the selection pass can part ------------------------------

// The records of one selection pass of the test's view `rotation` around brush b drawn
// with brush o (-1: alone): name and minimum depth of each.
std::vector<std::pair<uint32_t, uint32_t>> RecordsOfView(int32_t b, const Vec3& rotation, int32_t o = -1)
{
    Vec3 min;
    Vec3 max;
    GetBrushBounds(b, min, max);
    Render.Camera.Position = VectorMidpoint(min, max);
    Render.Camera.Rotation = rotation;
    MoveCamera(Vec3{0, 0, static_cast<float>(5.0 * VectorDistance(min, max))});
    std::vector<GLuint> buffer(HiddenFaceBufferWords, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    BeginPickProjection(viewport[2] / 2.0, viewport[3] / 2.0, PreviewFarPlane);
    DrawPairForPicking(b, o);
    EndPickProjection();
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<std::pair<uint32_t, uint32_t>> records;
    for (GLint r = 0; r < count; ++r) {
        records.emplace_back(buffer[4 * static_cast<size_t>(r) + 3], buffer[4 * static_cast<size_t>(r) + 1]);
    }
    return records;
}

// Seen along its edges, a unit box's side faces tie: the ray of the yaw 45 and 135
// views runs through a vertical edge, and both faces meeting there leave a record at
// the same depth. The earlier record (the lower triangle index) comes first. With a
// small brush hiding the face the yaw 90 view sees straight on, that face is hit first
// only at yaw 135, through the tie, and stays visible: on the CPU the two depths are
// equal too, so such a view is left to the selection pass.
TEST_F(HiddenFaceReferenceTest, ARayThroughAnEdgeTiesAndTheLowerTriangleComesFirst)
{
    AddBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    struct Case {
        float Yaw;
        uint32_t First;   // the triangle hit first
        uint32_t Second;  // the triangle at the same depth
    };
    const Case cases[] = {{45, 7, 8}, {135, 9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Yaw);
        const auto records = RecordsOfView(0, Vec3{0, c.Yaw, 0});
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].first, c.First);
        EXPECT_EQ(records[1].first, c.Second);
        EXPECT_EQ(records[0].second, records[1].second);
        EXPECT_NE(BrushAt(0).Faces[c.First].PolygonId, BrushAt(0).Faces[c.Second].PolygonId);
    }
    const int32_t side = BrushAt(0).Faces[9].PolygonId;

    // A small box on the line of sight of the yaw 90 view, halfway to its camera.
    RecordsOfView(0, Vec3{0, 90, 0});
    const Vec3 camera = Render.Camera.Position;
    const Vec3 half{(camera.X + 0.5f) / 2, (camera.Y + 0.5f) / 2, (camera.Z + 0.5f) / 2};
    AddBox(Vec3{half.X - 0.1f, half.Y - 0.1f, half.Z - 0.1f}, Vec3{half.X + 0.1f, half.Y + 0.1f, half.Z + 0.1f});
    // Straight on, the small box comes first; edge on, the tie decides.
    const auto blocked = RecordsOfView(0, Vec3{0, 90, 0}, 1);
    ASSERT_EQ(blocked.size(), 3u);
    EXPECT_EQ(blocked[2].first, OtherBrushName);
    EXPECT_LT(blocked[2].second, blocked[0].second);
    LiteralHideOccludedFaces(0, 45, false, false);
    const std::vector<int32_t> expected = InvisiblePolygons(0);
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = false;
    }
    HideOccludedFaces(0, 45, false, false);
    EXPECT_EQ(InvisiblePolygons(0), expected);
    for (const Face& f : BrushAt(0).Faces) {
        if (f.PolygonId == side) {
            EXPECT_FALSE(f.Invisible);
        }
    }
}

// Two brushes in the same place tie everywhere: the tested brush's records come before
// the other brush's, so it is hit first from every side and nothing of it is hidden.
TEST_F(HiddenFaceReferenceTest, EqualDepthsGoToTheTestedBrush)
{
    AddBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    AddBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    const auto records = RecordsOfView(0, Vec3{0, 0, 0});
    ASSERT_FALSE(records.empty());
    for (int32_t b = 0; b < 2; ++b) {
        HideOccludedFaces(b, 30, true, true);
        EXPECT_TRUE(InvisiblePolygons(b).empty()) << "brush " << b;
    }
    ExpectSameFlags({0, 1}, Detail{30, true});
}

}  // namespace
