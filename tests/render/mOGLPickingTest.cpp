#include "render/mOGLPicking.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/mRender.h"
#include "support/GLFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

TEST(NearestHitName, SmallestUnsignedDepthWinsAndTheEarlierRecordWinsTies)
{
    // Records: names, min depth, max depth, name.
    const std::vector<uint32_t> buffer = {1, 4213281280u, 4213281290u, 7,
                                          1, 4213281280u, 4213281285u, 3,
                                          1, 100u,         200u,         9,
                                          1, 4000000000u, 4000000001u, 5};
    EXPECT_EQ(NearestHitName(buffer.data(), buffer.size(), 2), 7);
    EXPECT_EQ(NearestHitName(buffer.data(), buffer.size(), 4), 9);
    // Above 2^31 the depths still compare as unsigned numbers.
    const std::vector<uint32_t> high = {1, 0x90000000u, 0x90000000u, 1, 1, 0x7FFFFFFFu, 0x7FFFFFFFu, 2};
    EXPECT_EQ(NearestHitName(high.data(), high.size(), 2), 2);
}

TEST(NearestHitName, NoRecordOverflowOrRecordsPastTheBufferGiveMinusOne)
{
    const std::vector<uint32_t> buffer = {1, 10, 20, 4, 5, 10, 20, 4};
    EXPECT_EQ(NearestHitName(buffer.data(), buffer.size(), 0), -1);
    EXPECT_EQ(NearestHitName(buffer.data(), buffer.size(), -1), -1);
    EXPECT_EQ(NearestHitName(nullptr, 0, 3), -1);
    // A record claiming more names than the buffer holds is not read.
    EXPECT_EQ(NearestHitName(buffer.data() + 4, 4, 1), -1);
    // A count larger than the records present stops at the buffer's end.
    EXPECT_EQ(NearestHitName(buffer.data(), 4, 100), 4);
}

class Pick3DTest : public GLSceneTest {
protected:
    void SetUp() override
    {
        GLSceneTest::SetUp();
        // Looking straight down -Z from (0, 0, 10).
        Render.Camera.Position = Vec3{0, 0, 10};
        Render.Camera.Rotation = Vec3{0, 0, 0};
    }
    static int16_t PickCentre() { return Pick3D(Width / 2, Height / 2); }
};

TEST_F(Pick3DTest, EmptySpaceGivesMinusOne)
{
    EXPECT_EQ(PickCentre(), -1);
    AddBox(Vec3{3, 3, 0}, Vec3{4, 4, 1});
    EXPECT_EQ(PickCentre(), -1);
    EXPECT_FALSE(OGL.Picking);
}

TEST_F(Pick3DTest, TheNearerOfTwoBrushesWinsWhateverItsIndex)
{
    AddBox(Vec3{-1, -1, 4}, Vec3{1, 1, 5});    // 0, nearer
    AddBox(Vec3{-1, -1, -1}, Vec3{1, 1, 0});   // 1
    EXPECT_EQ(PickCentre(), 0);
    InitBrushArrays();
    AddBox(Vec3{-1, -1, -1}, Vec3{1, 1, 0});   // 0
    AddBox(Vec3{-1, -1, 4}, Vec3{1, 1, 5});    // 1, nearer
    EXPECT_EQ(PickCentre(), 1);
}

TEST_F(Pick3DTest, CoplanarBrushesGiveTheLowerIndex)
{
    AddBox(Vec3{-5, -5, 0}, Vec3{5, 5, 1});
    AddBox(Vec3{-1, -1, 0}, Vec3{1, 1, 1});
    AddBox(Vec3{-1, -1, 0}, Vec3{1, 1, 1});
    EXPECT_EQ(PickCentre(), 0);
}

TEST_F(Pick3DTest, InvisibleTrianglesCannotBeHitWhenHidden)
{
    AddBox(Vec3{-1, -1, 4}, Vec3{1, 1, 5});
    AddBox(Vec3{-1, -1, -1}, Vec3{1, 1, 0});
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = true;
    }
    Settings.ShowInvisible = true;
    EXPECT_EQ(PickCentre(), 0);
    Settings.ShowInvisible = false;
    EXPECT_EQ(PickCentre(), 1);
}

TEST_F(Pick3DTest, FaceModePicksTrianglesOfTheOneSelectedBrushOnly)
{
    Settings.CurrentEditMode = EditModeFace;
    AddBox(Vec3{-1, -1, -1}, Vec3{1, 1, 0});  // 0, selected, behind
    AddBox(Vec3{-1, -1, 4}, Vec3{1, 1, 5});   // 1, in front
    BrushAt(0).Selected = true;
    // The other brush in front picks nothing, never a triangle of brush 0 under a stale name.
    EXPECT_EQ(PickCentre(), -1);

    DeleteBrush(1);
    const int16_t t = PickCentre();
    ASSERT_GE(t, 0);
    ASSERT_LT(t, BrushAt(0).FaceCount());
    // The face looking at the camera: the side at Z = 0 faces +Z.
    EXPECT_EQ(BrushAt(0).Faces[static_cast<size_t>(t)].Normal.Z, 1.0f);

    // With two brushes selected no names are pickable.
    AddBox(Vec3{3, 3, 0}, Vec3{4, 4, 1});
    BrushAt(1).Selected = true;
    EXPECT_EQ(PickCentre(), -1);

    // Outside face mode the brush index comes back.
    Settings.CurrentEditMode = EditModeBrush;
    EXPECT_EQ(PickCentre(), 0);
}

TEST_F(Pick3DTest, AnOverflowingSelectionBufferPicksNothing)
{
    // 130 thin boxes one behind the other under the pointer: 130 records of 4 words.
    for (int i = 0; i < 130; ++i) {
        const float z = -5.0f + 0.05f * static_cast<float>(i);
        AddBox(Vec3{-0.5f, -0.5f, z}, Vec3{0.5f, 0.5f, z + 0.02f});
    }
    EXPECT_EQ(PickCentre(), -1);
    // 120 records fit: the nearest, the last one, is picked.
    while (BrushCount() > 120) {
        DeleteBrush(0);
    }
    EXPECT_EQ(PickCentre(), 119);
}

TEST_F(Pick3DTest, ThePickLeavesTheProjectionAsItWas)
{
    AddBox(Vec3{-1, -1, -1}, Vec3{1, 1, 0});
    GLdouble before[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, before);
    PickCentre();
    GLdouble after[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(before[i], after[i]);
    }
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER);
}

using HiddenFaceTest = GLSceneTest;

TEST_F(HiddenFaceTest, ASingleBrushIsLeftAlone)
{
    AddBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    BrushAt(0).Faces[0].Invisible = true;
    HideOccludedFaces(0, 45, true, true);
    EXPECT_TRUE(BrushAt(0).Faces[0].Invisible);
}

TEST_F(HiddenFaceTest, FarApartCubesStayVisibleButWhollyHiddenPolygonsStayHidden)
{
    AddBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    AddBox(Vec3{50, 0, 0}, Vec3{51, 1, 1});
    Brush& cube = BrushAt(0);
    // Half of the top cap hidden before: it is seen and comes back as a whole.
    cube.Faces[0].Invisible = true;
    // The whole bottom cap hidden before: never drawn, so it stays hidden.
    for (Face& f : cube.Faces) {
        if (f.PolygonId == PolygonBottomCap) {
            f.Invisible = true;
        }
    }
    HideOccludedFaces(0, 45, true, true);
    EXPECT_EQ(InvisiblePolygons(0), std::vector<int32_t>{PolygonBottomCap});
    HideOccludedFaces(1, 45, true, true);
    EXPECT_TRUE(InvisiblePolygons(1).empty());
}

TEST_F(HiddenFaceTest, TheFaceRestingOnALargerBoxIsHidden)
{
    AddBox(Vec3{0, 1, 0}, Vec3{1, 2, 1});
    AddBox(Vec3{-2, 0, -2}, Vec3{3, 1, 3});
    HideOccludedFaces(0, 10, true, true);
    EXPECT_EQ(InvisiblePolygons(0), std::vector<int32_t>{PolygonBottomCap});
}

TEST_F(HiddenFaceTest, ABoxInsideALargerBoxIsHiddenWhole)
{
    AddBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    AddBox(Vec3{-2, -2, -2}, Vec3{3, 3, 3});
    HideOccludedFaces(0, 30, false, false);
    for (const Face& f : BrushAt(0).Faces) {
        EXPECT_TRUE(f.Invisible);
    }
    HideOccludedFaces(1, 30, false, false);
    EXPECT_TRUE(InvisiblePolygons(1).empty());
}

TEST_F(HiddenFaceTest, ALongBrushIsNotLostBeyondTheFarPlane)
{
    AddBox(Vec3{0, 0, 0}, Vec3{50, 1, 1});
    AddBox(Vec3{0, 10, 0}, Vec3{1, 11, 1});
    HideOccludedFaces(0, 45, true, true);
    EXPECT_TRUE(InvisiblePolygons(0).empty());
}

TEST_F(HiddenFaceTest, TriangleIndicesAbove255CanBeSeen)
{
    Settings.BaseShape = BrushKindSphere;
    const int32_t sphere = CreateBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 16);
    ASSERT_GT(BrushAt(sphere).FaceCount(), 256);
    AddBox(Vec3{40, 0, 0}, Vec3{41, 1, 1});
    HideOccludedFaces(sphere, 10, true, true);
    bool highSeen = false;
    for (size_t t = 256; t < BrushAt(sphere).Faces.size(); ++t) {
        highSeen = highSeen || !BrushAt(sphere).Faces[t].Invisible;
    }
    EXPECT_TRUE(highSeen);
}

}  // namespace

namespace {

class HiddenFaceShortcutTest : public HiddenFaceTest {
protected:
    // A tight 3 x 3 x 3 lattice of boxes, cones and spheres, some touching.
    static void BuildLattice()
    {
        InitBrushArrays();
        for (int k = 0; k < 27; ++k) {
            const float x = 1.5f * static_cast<float>(k % 3);
            const float y = 1.2f * static_cast<float>(k / 3 % 3);
            const float z = 1.5f * static_cast<float>(k / 9);
            Settings.BaseShape = static_cast<int16_t>(k % 3);
            CreateBrush(Vec3{x, y, z}, Vec3{x + 1.2f, y + 1.2f, z + 1.2f}, 6);
        }
    }
    static std::vector<bool> Flags()
    {
        std::vector<bool> flags;
        for (const Brush& b : Scene.Brushes) {
            for (const Face& f : b.Faces) {
                flags.push_back(f.Invisible);
            }
        }
        return flags;
    }
};

TEST_F(HiddenFaceShortcutTest, SkippingDistantBrushesGivesTheSameFlagsAsDrawingEveryPair)
{
    BuildLattice();
    for (int32_t b = 0; b < BrushCount(); ++b) {
        for (int32_t o = 0; o < BrushCount(); ++o) {
            if (o != b) {
                HideFacesOccludedBy(b, o, 30, true, true);
            }
        }
    }
    const std::vector<bool> everyPair = Flags();
    const Vec3 cameraAfter = Render.Camera.Position;

    BuildLattice();
    for (int32_t b = 0; b < BrushCount(); ++b) {
        HideOccludedFaces(b, 30, true, true);
    }
    EXPECT_EQ(Flags(), everyPair);
    // Some faces are hidden, some are not: the lattice exercises both.
    EXPECT_NE(std::count(everyPair.begin(), everyPair.end(), true), 0);
    EXPECT_NE(std::count(everyPair.begin(), everyPair.end(), false), 0);
    ExpectVec3Eq(Render.Camera.Position, cameraAfter);
}

}  // namespace

namespace {

// The camera passes of the hidden-face test by detail and extra passes: how many views
// each pass gives, and where the passes meet.
TEST(HiddenFaceTestAngles, PassesInOrderForEachDetail)
{
    struct Case {
        const char* Name;
        float Step;
        bool ZPass;
        bool PolarPasses;
        size_t Views;
        size_t PerPass;
    };
    const Case cases[] = {
        // name                    step   ZPass  Polar  views  per pass
        {"quarterTurnsOnly",       90.0f, false, false, 10,    5},
        {"quarterTurnsWithZ",      90.0f, true,  false, 15,    5},
        {"quarterTurnsWithPolar",  90.0f, false, true,  20,    5},
        {"quarterTurnsWithBoth",   90.0f, true,  true,  25,    5},
        {"defaultDetail",          5.0f,  true,  true,  365,   73},
        {"stepMissing360",         7.0f,  false, false, 104,   52},
        {"stepAbove360",           400.0f, true, true,  5,     1},
        {"zeroStep",               0.0f,  true,  true,  0,     0},
        {"negativeStep",           -5.0f, true,  true,  0,     0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<Vec3> angles = HiddenFaceTestAngles(c.Step, c.ZPass, c.PolarPasses);
        ASSERT_EQ(angles.size(), c.Views);
        if (c.Views == 0) {
            continue;
        }
        // Yaw sweep first, then the pitch sweep, both starting at (0, 0).
        ExpectVec3Eq(angles[0], Vec3{0, 0, 0});
        ExpectVec3Eq(angles[c.PerPass], Vec3{0, 0, 0});
        if (c.PerPass > 1) {
            ExpectVec3Eq(angles[1], Vec3{0, c.Step, 0});
            ExpectVec3Eq(angles[c.PerPass + 1], Vec3{c.Step, 0, 0});
        }
        size_t next = 2 * c.PerPass;
        if (c.ZPass) {
            ExpectVec3Eq(angles[next], Vec3{0, 90, 0});
            next += c.PerPass;
        }
        if (c.PolarPasses) {
            ExpectVec3Eq(angles[next], Vec3{45, 0, 0});
            ExpectVec3Eq(angles[next + c.PerPass], Vec3{-45, 0, 0});
            ExpectVec3Eq(angles.back(), Vec3{-45, static_cast<float>((c.PerPass - 1) * c.Step), 0});
        }
    }
}

}  // namespace

namespace {

// Resident memory of this process in bytes.
size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The driver once kept the vertex storage of every selection pass: a thousand passes
// over two spheres of 1,152 triangles each held on to about 80 MB.
TEST_F(HiddenFaceTest, SelectionPassesLeaveTheMemoryWhereItWas)
{
    Settings.BaseShape = BrushKindSphere;
    CreateBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 24);
    CreateBrush(Vec3{3, 0, 0}, Vec3{5, 2, 2}, 24);
    Render.Camera.Position = Vec3{1, 1, 10};
    Render.Camera.Rotation = Vec3{0, 0, 0};
    std::vector<GLuint> buffer(HiddenFaceBufferWords, 0);
    auto passes = [&buffer](int count) {
        for (int i = 0; i < count; ++i) {
            glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
            glRenderMode(GL_SELECT);
            glInitNames();
            glPushName(0);
            BeginPickProjection(Width / 2.0, Height / 2.0, PreviewFarPlane);
            DrawPairForPicking(0, 1);
            EndPickProjection();
            ASSERT_GT(glRenderMode(GL_RENDER), 0);
        }
    };
    passes(50);  // the driver's caches fill up
    const size_t before = ResidentBytes();
    passes(1000);
    EXPECT_LT(ResidentBytes(), before + 8u * 1024u * 1024u);
}

}  // namespace
namespace {

// Picking draws the whole scene in selection mode: repeated picks must not keep what
// each drew (ten spheres of 1,152 triangles once held on to some 100 MB over 100 picks).
TEST_F(Pick3DTest, RepeatedPicksLeaveTheMemoryWhereItWas)
{
    Settings.BaseShape = BrushKindSphere;
    for (int i = 0; i < 10; ++i) {
        CreateBrush(Vec3{static_cast<float>(i), 0, 0}, Vec3{static_cast<float>(i) + 1, 1, 1}, 24);
    }
    for (int i = 0; i < 10; ++i) {
        PickCentre();  // the driver's caches fill up
    }
    const size_t before = ResidentBytes();
    for (int i = 0; i < 100; ++i) {
        PickCentre();
    }
    EXPECT_LT(ResidentBytes(), before + 8u * 1024u * 1024u);
}

}  // namespace
