#include "core/mBrush.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Selection = SceneTest;

int32_t Box(const Vec3& p1, const Vec3& p2)
{
    return CreatePrismBrush(p1, p2, 4);
}

void SelectEverything(int32_t brush)
{
    Brush& b = BrushAt(brush);
    b.Selected = true;
    for (Vertex& v : b.Vertices) {
        v.Selected = true;
    }
    for (Face& f : b.Faces) {
        f.Selected = true;
    }
}

int32_t SelectedVerticesOf(int32_t brush)
{
    int32_t n = 0;
    for (const Vertex& v : BrushAt(brush).Vertices) {
        n += v.Selected ? 1 : 0;
    }
    return n;
}

struct PickCase {
    const char* Name;
    int16_t View;
    Vec3 P;
    bool Picked;
};

TEST_F(Selection, PicksTestTheTwoAxesOfTheViewPlaneStrictly)
{
    // A box from (0, 0, 0) to (2, 1, 3); the depth axis of each view is ignored.
    const PickCase cases[] = {
        {"top inside", OrthoTop, {1, 99, 1.5f}, true},
        {"left inside", OrthoLeft, {99, 0.5f, 1.5f}, true},
        {"front inside", OrthoFront, {1, 0.5f, 99}, true},
        {"top on the edge", OrthoTop, {0, 0.5f, 1.5f}, false},
        {"top on the far edge", OrthoTop, {1, 0.5f, 3}, false},
        {"left outside Z", OrthoLeft, {1, 0.5f, 3.5f}, false},
        {"front above", OrthoFront, {1, 1.01f, 1}, false},
        {"no such view", 3, {1, 0.5f, 1.5f}, false},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        const int32_t b = Box(Vec3{0, 0, 0}, Vec3{2, 1, 3});
        PickBrushAt2D(c.View, c.P);
        EXPECT_EQ(BrushAt(b).Selected, c.Picked);
    }
}

TEST_F(Selection, APickTogglesEveryBrushContainingThePoint)
{
    const int32_t a = Box(Vec3{0, 0, 0}, Vec3{2, 1, 2});
    const int32_t b = Box(Vec3{1, 5, 1}, Vec3{3, 6, 3});  // overlaps in the top view, higher up
    const int32_t c = Box(Vec3{5, 0, 5}, Vec3{6, 1, 6});
    SelectEverything(c);
    BrushAt(a).Faces[0].Selected = true;
    BrushAt(a).Vertices[0].Selected = true;

    PickBrushAt2D(OrthoTop, Vec3{1.5f, 0, 1.5f});
    EXPECT_TRUE(BrushAt(a).Selected);
    EXPECT_TRUE(BrushAt(b).Selected);
    EXPECT_TRUE(BrushAt(c).Selected);
    EXPECT_FALSE(BrushAt(a).Faces[0].Selected);  // selecting clears the brush's faces and vertices
    EXPECT_FALSE(BrushAt(a).Vertices[0].Selected);

    BrushAt(a).Vertices[0].Selected = true;
    PickBrushAt2D(OrthoTop, Vec3{1.5f, 0, 1.5f});
    EXPECT_FALSE(BrushAt(a).Selected);
    EXPECT_FALSE(BrushAt(b).Selected);
    EXPECT_TRUE(BrushAt(a).Vertices[0].Selected);  // unselecting leaves them
    EXPECT_TRUE(BrushAt(c).Selected);
}

TEST_F(Selection, AFlatBrushCanOnlyBePickedInTheViewThatShowsItsArea)
{
    const int32_t b = AddBrush();
    for (const Vec3& p : {Vec3{0, 1, 0}, Vec3{0, 1, 2}, Vec3{2, 1, 2}, Vec3{2, 1, 0}}) {
        AddVertex(b, p);
    }
    PickBrushAt2D(OrthoLeft, Vec3{1, 1, 1});
    PickBrushAt2D(OrthoFront, Vec3{1, 1, 1});
    EXPECT_FALSE(BrushAt(b).Selected);
    PickBrushAt2D(OrthoTop, Vec3{1, 1, 1});
    EXPECT_TRUE(BrushAt(b).Selected);
    AddBrush();  // no vertices: never picked
    PickBrushAt2D(OrthoTop, Vec3{1, 1, 1});
    EXPECT_FALSE(BrushAt(1).Selected);
}

struct ReachCase {
    int16_t View;
    Vec3 Vertex;
    Vec3 P;
    bool Hit;
};

TEST_F(Selection, VertexPicksReachExactlyThePickTolerance)
{
    const ReachCase cases[] = {
        {OrthoTop, {0, 0, 0}, {0.05f, 7, 0.05f}, true},  // at the tolerance on both axes
        {OrthoTop, {0, 0, 0}, {0.06f, 0, 0}, false},
        {OrthoTop, {1, 0, 1}, {1.05f, 0, 1}, true},
        {OrthoTop, {1, 0, 1}, {0.95f, 0, 1}, false},  // 1 - 0.95 is a little more than 0.05 in floats
        {OrthoLeft, {5, 0, 0}, {-9, 0.05f, -0.05f}, true},
        {OrthoLeft, {0, 0, 0}, {0, 0, 0.06f}, false},
        {OrthoFront, {0, 0, 5}, {0.05f, -0.05f, -9}, true},
        {OrthoFront, {0, 0, 0}, {0, 0.06f, 0}, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.View << " at " << c.P.X << ", " << c.P.Y << ", " << c.P.Z);
        InitBrushArrays();
        const int32_t b = AddBrush();
        AddVertex(b, c.Vertex);
        BrushAt(b).Selected = true;
        SelectVertexAt(c.View, c.P, /*state=*/true);
        EXPECT_EQ(BrushAt(b).Vertices[0].Selected, c.Hit);
    }
}

TEST_F(Selection, VertexPicksSetEveryVertexInReachOfSelectedBrushesOnly)
{
    const int32_t a = Box(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    const int32_t b = Box(Vec3{0, 4, 0}, Vec3{2, 5, 3});
    const int32_t c = Box(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    BrushAt(a).Selected = true;
    BrushAt(b).Selected = true;
    SelectVertexAt(OrthoTop, Vec3{0.01f, 0, 0.02f}, /*state=*/true);
    EXPECT_EQ(SelectedVerticesOf(a), 2);  // top and bottom lie behind each other
    EXPECT_EQ(SelectedVerticesOf(b), 2);
    EXPECT_EQ(SelectedVerticesOf(c), 0);
    EXPECT_EQ(CountSelectedVertices(), 4);
    SelectVertexAt(OrthoFront, Vec3{0, 1, 0}, /*state=*/false);
    EXPECT_FALSE(BrushAt(a).Vertices[0].Selected);
    EXPECT_TRUE(BrushAt(a).Vertices[4].Selected);
}

TEST_F(Selection, TopRingEdgeInTheTopViewAlsoSelectsTheBottomVerticesBelow)
{
    const int32_t b = Box(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    BrushAt(b).Selected = true;
    // Edge (0, 1) runs from (0, 1, 0) to (0, 1, 3); its midpoint is at X 0, Z 1.5.
    SelectEdgeAt(OrthoTop, Vec3{0.03f, 0, 1.5f}, /*state=*/true);
    const bool expected[] = {true, true, false, false, true, true, false, false};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(BrushAt(b).Vertices[i].Selected, expected[i]) << i;
    }
    SelectEdgeAt(OrthoTop, Vec3{0, 0, 1.5f}, /*state=*/false);
    EXPECT_EQ(CountSelectedVertices(), 0);
}

TEST_F(Selection, EdgePicksInTheSideViews)
{
    struct Case {
        int16_t View;
        Vec3 P;
        int32_t Selected;
    };
    // Left view: the side edges (0, 4) and (3, 7) both have their midpoint at Z 0, Y 0.5;
    // their ends are vertices 0, 3, 4 and 7. Front view: the top ring edges (3, 0) and
    // (1, 2) have theirs at X 1, Y 1; their ends are the four top vertices. No edge has its
    // midpoint at X 1, Y 0.5.
    const Case cases[] = {
        {OrthoLeft, {-5, 0.5f, 0}, 4},
        {OrthoFront, {1, 1, -5}, 4},
        {OrthoFront, {1, 0.5f, -5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.View);
        InitBrushArrays();
        const int32_t b = Box(Vec3{0, 0, 0}, Vec3{2, 1, 3});
        BrushAt(b).Selected = true;
        SelectEdgeAt(c.View, c.P, /*state=*/true);
        EXPECT_EQ(SelectedVerticesOf(b), c.Selected);
    }
}

TEST_F(Selection, EachSelectedBrushIsPickedAgainstItsOwnEdges)
{
    const int32_t a = Box(Vec3{0, 0, 0}, Vec3{2, 1, 2});
    const int32_t b = Box(Vec3{2, 0, 0}, Vec3{4, 1, 2});
    const int32_t cone = CreateConeBrush(Vec3{10, 0, 0}, Vec3{12, 1, 2}, 4);
    const int32_t sphere = CreateSphereBrush(Vec3{20, 0, 0}, Vec3{22, 2, 2}, 4);
    for (const int32_t i : {a, b, cone, sphere}) {
        BrushAt(i).Selected = true;
    }
    // The midpoint of the second box's edge from X 2 to X 4 at Z 0; the first box has no
    // edge there, but its corners at X 2, Z 0 are ends of the picked edge.
    SelectEdgeAt(OrthoTop, Vec3{3, 0, 0}, /*state=*/true);
    EXPECT_EQ(SelectedVerticesOf(b), 4);
    EXPECT_EQ(SelectedVerticesOf(a), 2);
    EXPECT_EQ(SelectedVerticesOf(cone), 0);
    // A cone's edge to its apex, at a quarter of the way around.
    SelectEdgeAt(OrthoFront, VectorMidpoint(BrushAt(cone).Vertices[0].Position, BrushAt(cone).Vertices[4].Position),
                 /*state=*/true);
    EXPECT_TRUE(BrushAt(cone).Vertices[4].Selected);
    // A sphere's edge from its first vertex triple.
    const Brush& s = BrushAt(sphere);
    SelectEdgeAt(OrthoFront, VectorMidpoint(s.Vertices[0].Position, s.Vertices[1].Position), /*state=*/true);
    EXPECT_TRUE(BrushAt(sphere).Vertices[0].Selected);
    EXPECT_TRUE(BrushAt(sphere).Vertices[1].Selected);
}

TEST_F(Selection, SelectByNameGroupAndTexture)
{
    for (int i = 0; i < 4; ++i) {
        Box(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    }
    BrushAt(1).Group = "Wheels";
    BrushAt(2).Group = "wheels";
    BrushAt(3).Faces[5].TextureIndex = 7;
    for (int i = 0; i < 4; ++i) {
        BrushAt(i).Vertices[0].Selected = true;
        BrushAt(i).Faces[0].Selected = true;
    }

    SelectBrushesByName("brush-0003");
    EXPECT_TRUE(BrushAt(3).Selected);
    EXPECT_FALSE(BrushAt(3).Vertices[0].Selected);
    EXPECT_FALSE(BrushAt(3).Faces[0].Selected);
    EXPECT_EQ(CountSelectedBrushes(), 1);

    SelectBrushesByGroup("WHEELS");
    EXPECT_EQ(CountSelectedBrushes(), 3);
    EXPECT_FALSE(BrushAt(0).Selected);

    UnselectAllBrushes();
    SelectBrushesByGroup("");
    EXPECT_TRUE(BrushAt(0).Selected);
    EXPECT_TRUE(BrushAt(3).Selected);
    EXPECT_EQ(CountSelectedBrushes(), 2);

    UnselectAllBrushes();
    BrushAt(3).Vertices[1].Selected = true;
    SelectBrushesByTexture(7);
    EXPECT_EQ(GetFirstSelectedBrush(), 3);
    EXPECT_TRUE(BrushAt(3).Vertices[1].Selected);  // selecting by texture keeps them
    SelectBrushesByTexture(0);
    EXPECT_EQ(CountSelectedBrushes(), 4);
}

TEST_F(Selection, UnselectingInEachEditMode)
{
    const int32_t a = Box(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    const int32_t b = Box(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    SelectEverything(a);
    SelectEverything(b);
    BrushAt(b).Selected = false;  // its faces and vertices no longer count
    EXPECT_EQ(CountSelectedBrushes(), 1);
    EXPECT_EQ(CountSelectedFaces(), 12);
    EXPECT_EQ(CountSelectedVertices(), 8);

    UnselectVerticesOfSelected();  // edge and vertex mode
    EXPECT_EQ(CountSelectedVertices(), 0);
    EXPECT_EQ(SelectedVerticesOf(b), 8);
    EXPECT_EQ(CountSelectedFaces(), 12);

    UnselectFacesOfSelected();  // face mode
    EXPECT_EQ(CountSelectedFaces(), 0);
    EXPECT_TRUE(BrushAt(b).Faces[3].Selected);

    SelectEverything(a);
    UnselectAllBrushes();  // brush mode: faces and vertices stay as they are
    EXPECT_EQ(GetFirstSelectedBrush(), -1);
    EXPECT_TRUE(BrushAt(a).Faces[0].Selected);
    EXPECT_TRUE(BrushAt(a).Vertices[0].Selected);
    EXPECT_EQ(CountSelectedFaces(), 0);

    UnselectBrushFaces(b);
    UnselectBrushVertices(b);
    EXPECT_FALSE(BrushAt(b).Faces[3].Selected);
    EXPECT_EQ(SelectedVerticesOf(b), 0);
}

TEST_F(Selection, TogglePolygonSelectsWholePolygons)
{
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 2}, 8);
    Brush& box = BrushAt(b);
    // Side 0 is faces 12 and 13 (after the two caps of six triangles).
    ASSERT_EQ(box.Faces[12].PolygonId, 3);
    TogglePolygonSelection(b, 13);
    EXPECT_TRUE(box.Faces[12].Selected);
    EXPECT_TRUE(box.Faces[13].Selected);
    EXPECT_FALSE(box.Faces[14].Selected);

    TogglePolygonSelection(b, 2);  // the top cap
    for (size_t f = 0; f < 6; ++f) {
        EXPECT_TRUE(box.Faces[f].Selected);
    }
    EXPECT_FALSE(box.Faces[6].Selected);

    // A partly selected polygon follows the clicked triangle.
    box.Faces[3].Selected = false;
    TogglePolygonSelection(b, 3);
    EXPECT_TRUE(box.Faces[0].Selected);
    TogglePolygonSelection(b, 0);
    for (size_t f = 0; f < 6; ++f) {
        EXPECT_FALSE(box.Faces[f].Selected);
    }
}

TEST_F(Selection, DeletingSelectedBrushesKeepsTheOrderAndRenamesByPosition)
{
    for (int i = 0; i < 5; ++i) {
        BrushAt(Box(Vec3{0, 0, 0}, Vec3{1, 1, 1})).Group = std::to_string(i);
    }
    for (const int i : {0, 1, 3}) {
        BrushAt(i).Selected = true;
    }
    DeleteSelectedBrushes();
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(0).Name, "Brush-0000");
    EXPECT_EQ(BrushAt(0).Group, "2");
    EXPECT_EQ(BrushAt(1).Name, "Brush-0001");
    EXPECT_EQ(BrushAt(1).Group, "4");
    DeleteSelectedBrushes();  // nothing selected
    EXPECT_EQ(BrushCount(), 2);
}

}  // namespace
