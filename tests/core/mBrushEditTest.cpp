/*
 * Runs the selection's bounds, moves, turns, flips and inversions on small scenes and compares
 * every outcome with values worked out by hand or with a copy taken before the edit. A test builds
 * brushes, marks them selected, runs one edit and reads the vertices and faces back through
 * BrushAt. Scene and Settings are shared global state, so the table-driven tests empty the brush
 * list with InitBrushArrays and set the snap or marker settings they depend on before each case.
 * The later helpers compare bits instead of values, for tests where a result must be kept
 * unchanged rather than merely come out close.
 */
#include "core/mBrush.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

using BrushEdit = SceneTest;

// Selection adds up: boxes made earlier stay selected, so two calls give a selection of two
// brushes.
int32_t SelectedBox(const Vec3& p1, const Vec3& p2)
{
    const int32_t b = CreatePrismBrush(p1, p2, 4);
    BrushAt(b).Selected = true;
    return b;
}

void ExpectBounds(const Vec3& min, const Vec3& max, const Vec3& expectedMin, const Vec3& expectedMax)
{
    ExpectVec3Eq(min, expectedMin);
    ExpectVec3Eq(max, expectedMax);
}

// With nothing to measure, min is 999 and max is -999 on every axis, the wrong way round for a
// real box. FitDepthGaugeToSelection relies on this: 999 is not <= 900, so the depth range stays
// as it was.
TEST_F(BrushEdit, EmptySetsGiveTheSentinelBounds)
{
    Vec3 min, max;
    GetSelectionBounds(min, max);
    ExpectBounds(min, max, Vec3{999, 999, 999}, Vec3{-999, -999, -999});
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);  // not selected
    GetSelectionBounds(min, max);
    ExpectBounds(min, max, Vec3{999, 999, 999}, Vec3{-999, -999, -999});
    // A selected or named brush is not enough to give bounds; one without vertices still yields
    // the sentinel.
    GetBrushBounds(AddBrush(), min, max);
    ExpectBounds(min, max, Vec3{999, 999, 999}, Vec3{-999, -999, -999});
}

TEST_F(BrushEdit, BoundsAreTrueEvenBeyond999)
{
    struct Case {
        Vec3 P1, P2;
    };
    // These boxes lie past the sentinel values. A running minimum started at 999 would stay there
    // for the box from X 1000 to 1002, and a running maximum started at -999 would stay there for
    // the one ending at X -1990.
    const Case cases[] = {{{0, 0, 0}, {2, 1, 3}}, {{1000, 0, 0}, {1002, 1, 3}}, {{-2000, -1500, 0}, {-1990, -1400, 5}}};
    for (const Case& c : cases) {
        InitBrushArrays();
        const int32_t b = SelectedBox(c.P1, c.P2);
        Vec3 min, max;
        GetBrushBounds(b, min, max);
        ExpectBounds(min, max, c.P1, c.P2);
        GetSelectionBounds(min, max);
        ExpectBounds(min, max, c.P1, c.P2);
    }
}

TEST_F(BrushEdit, SelectionBoundsCoverEverySelectedBrushOnly)
{
    SelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    // This unselected box encloses both selected ones, so counting it by mistake would turn every
    // bound into -50 or 50.
    CreatePrismBrush(Vec3{-50, -50, -50}, Vec3{50, 50, 50}, 4);
    SelectedBox(Vec3{3, -2, 0.5f}, Vec3{4, 0, 2});
    Vec3 min, max;
    GetSelectionBounds(min, max);
    // Each axis is gathered over both boxes: the lowest Y, -2, comes from the second and the
    // highest Y, 1, from the first.
    ExpectBounds(min, max, Vec3{0, -2, 0}, Vec3{4, 1, 2});
}

struct SnapCase {
    bool Snap;
    float Start;
    float DeltaX;
    float End;
};

// A delta is subtracted, so a negative one moves towards plus. In the first case 0.34 - (-0.1) =
// 0.44, which snaps to 0.4; in the last 0 - 0.25 = -0.25 ends on -0.2. Y and Z already lie on the
// grid and must come through unchanged.
TEST_F(BrushEdit, MovesSubtractTheDeltaAndSnapEachVertex)
{
    const SnapCase cases[] = {
        {true, 0.34f, -0.1f, 0.4f},
        {false, 0.34f, -0.1f, 0.44f},
        {true, 0.85f, 0.0f, 0.9f},  // a zero move still pulls an off-grid point onto the grid
        {false, 0.85f, 0.0f, 0.85f},
        {true, 0.0f, 0.25f, -0.2f},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " by " << c.DeltaX << (c.Snap ? " snapped" : ""));
        InitBrushArrays();
        Settings.SnapToGrid = c.Snap;
        const int32_t b = AddBrush();
        AddVertex(b, Vec3{c.Start, 1, 2});
        BrushAt(b).Selected = true;
        MoveSelectedBrushes(Vec3{c.DeltaX, 0, 0});
        ExpectVec3Eq(BrushAt(b).Vertices[0].Position, Vec3{c.End, 1, 2});
    }
}

TEST_F(BrushEdit, MovesLeaveUnselectedBrushesAndVerticesInPlace)
{
    const int32_t moved = SelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    const int32_t still = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    // The same vertex is marked in both brushes, to show that a vertex moves only if its brush is
    // selected too.
    BrushAt(moved).Vertices[0].Selected = true;
    BrushAt(still).Vertices[0].Selected = true;
    MoveSelectedVertices(Vec3{-1, 0, 0.5f});
    // Vertex 0 starts at (0, 1, 0); less the delta (-1, 0, 0.5) that is (1, 1, -0.5).
    ExpectVec3Eq(BrushAt(moved).Vertices[0].Position, Vec3{1, 1, -0.5f});
    ExpectVec3Eq(BrushAt(moved).Vertices[1].Position, Vec3{0, 1, 3});
    ExpectVec3Eq(BrushAt(still).Vertices[0].Position, Vec3{0, 1, 0});

    // A move of whole brushes ignores the vertex marks: vertex 1 is unmarked, yet its Y goes from
    // 1 to 3.
    MoveSelectedBrushes(Vec3{0, -2, 0});
    ExpectVec3Eq(BrushAt(moved).Vertices[1].Position, Vec3{0, 3, 3});
    ExpectVec3Eq(BrushAt(still).Vertices[1].Position, Vec3{0, 1, 3});
    // Moves recompute nothing.
    ExpectVec3Eq(BrushAt(moved).Faces[0].Normal, Vec3{0, 1, 0});
}

// Moves snap each value once and look it up after that: every vertex must still come
// out as SnapVector gives it, bit for bit, with values repeating, values crowding out
// each other's slots, and the odd ones (signed zeros, NaN, infinities, ties, tiny ones).
TEST_F(BrushEdit, MovesSnapEveryVertexAsSnapVectorDoes)
{
    const float odd[] = {0.0f,
                         -0.0f,
                         std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min(),
                         0.05f,
                         -0.15f,
                         0.125f,
                         1e9f};
    // A fixed seed gives the same vertices on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<float> pool(odd, odd + std::size(odd));
    std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
    while (pool.size() < 6000) {  // more distinct values than the move keeps
        pool.push_back(spread(random));
    }
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (const float grid : {0.1f, 0.25f, 1.0f}) {
        for (const bool vertices : {false, true}) {
            SCOPED_TRACE(testing::Message() << "grid " << grid << (vertices ? ", selected vertices" : ", brushes"));
            InitBrushArrays();
            Settings.SnapToGrid = true;
            Settings.GridSize = grid;
            const int32_t b = AddBrush();
            BrushAt(b).Selected = true;
            // 20000 vertices draw 60000 coordinates from 6000 values, so each value turns up about
            // ten times, on different axes.
            for (int i = 0; i < 20000; ++i) {
                AddVertex(b, Vec3{pool[pick(random)], pool[pick(random)], pool[pick(random)]});
                // Every third vertex stays unmarked. The vertex move must leave those bit for bit
                // alone, while the brush move takes them along.
                BrushAt(b).Vertices.back().Selected = i % 3 != 0;
            }
            const std::vector<Vertex> before = BrushAt(b).Vertices;
            // The three axes differ on purpose: before snapping, a coordinate of 1 becomes 0.7 on
            // X, 2.25 on Y and stays 1 on Z. A result remembered for one axis and reused on
            // another would show up as wrong.
            const Vec3 delta{0.3f, -1.25f, 0.0f};
            // MoveSelectedBrushes returns a result and MoveSelectedVertices does not; the cast
            // gives both branches the type void, which the conditional operator needs.
            vertices ? MoveSelectedVertices(delta) : static_cast<void>(MoveSelectedBrushes(delta));
            int wrong = 0;
            for (size_t v = 0; v < before.size(); ++v) {
                const bool moves = !vertices || before[v].Selected;
                const Vec3 expected = moves ? SnapVector(VectorBetween(delta, before[v].Position)) : before[v].Position;
                const Vec3& got = BrushAt(b).Vertices[v].Position;
                // Compared by bytes because == would call a NaN different from itself and -0.0
                // equal to 0.0. Misses are counted, so a broken move gives one failure per setting
                // instead of thousands.
                wrong += std::memcmp(&expected, &got, sizeof(Vec3)) != 0 ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

struct RotationCase {
    const char* Name;
    bool Marker;
    Vec3 Angles;  // X, Y, Z in degrees
    Vec3 From;
    Vec3 To;
};

TEST_F(BrushEdit, RotationTurnsAboutTheCentreOrTheMarker)
{
    // The box's centre is (1, 0.5, 1.5). In the first case the corner lies at (-1, 0.5, -1.5) from
    // it; Y +90 takes (x, z) to (z, -x), giving (-1.5, 0.5, 1), and adding the centre back gives
    // (-0.5, 1, 2.5). With the marker at the origin the same turn acts on the coordinates
    // directly: (2, 1, 3) becomes (3, 1, -2).
    const RotationCase cases[] = {
        {"centre, Y +90", false, {0, 90, 0}, {0, 1, 0}, {-0.5f, 1, 2.5f}},
        {"centre, Y +90, far corner", false, {0, 90, 0}, {2, 0, 3}, {2.5f, 0, 0.5f}},
        {"marker at the origin, Y +90", true, {0, 90, 0}, {2, 1, 3}, {3, 1, -2}},
        {"marker at the origin, Z +90", true, {0, 0, 90}, {2, 1, 3}, {-1, 2, 3}},
        {"centre, X -90", false, {-90, 0, 0}, {0, 1, 0}, {0, -1, 1}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        Settings.ShowRotationMarker = c.Marker;
        Settings.RotationMarker = Vec3{0, 0, 0};
        const int32_t b = SelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
        size_t index = 0;
        // The corner is looked up by position, so the table does not depend on the order of a
        // prism's vertices. From must be a corner of the box exactly, because the loop has no
        // other end.
        while (!SameVector(BrushAt(b).Vertices[index].Position, c.From)) {
            ++index;
        }
        RotateSelection(c.Angles.X, c.Angles.Y, c.Angles.Z);
        ExpectVec3Near(BrushAt(b).Vertices[index].Position, c.To, 1e-6f);
    }
}

TEST_F(BrushEdit, RotationTurnsAboutXBeforeY)
{
    // Two opposite points put the centre at the origin; a single point would be its own centre and
    // never move. X first takes (0, 1, 0) to (0, 0, 1), and Y then takes that to (1, 0, 0). With Y
    // first the point would end at (0, 0, 1).
    const int32_t b = AddBrush();
    AddVertex(b, Vec3{0, 1, 0});
    AddVertex(b, Vec3{0, -1, 0});
    BrushAt(b).Selected = true;
    RotateSelection(90, 90, 0);
    ExpectVec3Near(BrushAt(b).Vertices[0].Position, Vec3{1, 0, 0}, 1e-6f);
    ExpectVec3Near(BrushAt(b).Vertices[1].Position, Vec3{-1, 0, 0}, 1e-6f);
}

TEST_F(BrushEdit, RotationRecomputesNormalsAndLeavesOthersAlone)
{
    const int32_t b = SelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    const int32_t other = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    RotateSelection(90, 0, 0);
    // Face 0 is the top, whose normal (0, 1, 0) turns to +Z with the brush.
    ExpectVec3Near(BrushAt(b).Faces[0].Normal, Vec3{0, 0, 1}, 1e-6f);
    ExpectNormalsOutward(BrushAt(b));
    ExpectVec3Eq(BrushAt(other).Vertices[0].Position, Vec3{0, 1, 0});
}

TEST_F(BrushEdit, FlipMirrorsAboutTheCentreAndKeepsFacesOutward)
{
    struct Case {
        bool X, Y, Z;
    };
    // One axis at a time, on a box with three different sides, so a flip along the wrong axis
    // cannot give the right corners.
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << c.Y << c.Z);
        InitBrushArrays();
        Settings.ShowRotationMarker = true;  // flips never use the marker
        Settings.RotationMarker = Vec3{10, 10, 10};
        const int32_t b = SelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
        const Brush before = BrushAt(b);
        FlipSelection(c.X, c.Y, c.Z);
        const Brush& after = BrushAt(b);
        Vec3 min, max;
        GetBrushBounds(b, min, max);
        ExpectBounds(min, max, Vec3{0, 0, 0}, Vec3{2, 1, 3});
        for (size_t i = 0; i < before.Vertices.size(); ++i) {
            const Vec3& p = before.Vertices[i].Position;
            // Mirroring about the centre maps p to min + max - p. The box starts at 0, so this is
            // its size less p: on X, 2 - 0 = 2 and 2 - 2 = 0, which is why the bounds stay the
            // same.
            ExpectVec3Eq(after.Vertices[i].Position,
                         Vec3{c.X ? 2 - p.X : p.X, c.Y ? 1 - p.Y : p.Y, c.Z ? 3 - p.Z : p.Z});
        }
        // A mirror alone would leave the faces wound inside out, so the flip also reverses each
        // face's corner order.
        EXPECT_EQ(after.Faces[0].V, (std::array<int32_t, 3>{2, 1, 0}));
        ExpectNormalsOutward(after);
    }
}

TEST_F(BrushEdit, InvertTurnsFacesInwardAndTwiceGivesBackTheExactBrush)
{
    const int32_t b = CreateConeBrush(Vec3{-1, 0, 0.5f}, Vec3{1.5f, 2, 3}, 7);
    const int32_t s = CreateSphereBrush(Vec3{-1, 0, 0.5f}, Vec3{1.5f, 2, 3}, 5);
    const Brush cone = BrushAt(b);
    const Brush sphere = BrushAt(s);
    BrushAt(b).Selected = true;
    BrushAt(s).Selected = true;
    InvertSelected();
    // Checked after a single inversion, since an InvertSelected that did nothing would pass the
    // round trip below.
    ExpectVec3Eq(BrushAt(b).Faces[0].Normal, Vec3{0, 1, 0});
    InvertSelected();
    for (const auto& [index, original] : {std::pair{b, &cone}, std::pair{s, &sphere}}) {
        const Brush& now = BrushAt(index);
        // An assertion that stops the test, because the loop indexes the original's faces by the
        // same number.
        ASSERT_EQ(now.FaceCount(), original->FaceCount());
        for (size_t f = 0; f < now.Faces.size(); ++f) {
            const Face& x = now.Faces[f];
            const Face& y = original->Faces[f];
            EXPECT_EQ(x.V, y.V);
            ExpectVec3Eq(x.Normal, y.Normal);
            for (size_t k = 0; k < 3; ++k) {
                ExpectVec3Eq(x.VertexNormal[k], y.VertexNormal[k]);
                EXPECT_EQ(x.UV[k].U, y.UV[k].U);
                EXPECT_EQ(x.UV[k].V, y.UV[k].V);
            }
        }
    }
}

TEST_F(BrushEdit, NothingSelectedNothingMoves)
{
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const Brush before = BrushAt(b);
    RotateSelection(0, 90, 0);
    FlipSelection(/*flipX=*/true, /*flipY=*/false, /*flipZ=*/false);
    InvertSelected();
    MoveSelectedBrushes(Vec3{1, 1, 1});
    for (size_t i = 0; i < before.Vertices.size(); ++i) {
        ExpectVec3Eq(BrushAt(b).Vertices[i].Position, before.Vertices[i].Position);
    }
    // An inversion changes the corner order and not the positions, so the vertex loop alone would
    // miss it.
    EXPECT_EQ(BrushAt(b).Faces[0].V, before.Faces[0].V);
}

TEST_F(BrushEdit, NaNCoordinatesFromADamagedFileNeverReachTheBounds)
{
    const float nan = std::nanf("");
    struct Case {
        const char* Name;
        std::vector<Vec3> Vertices;
        Vec3 Min, Max;
    };
    // A NaN drops out on its own axis only: in the first case the vertex (NaN, 1, 2) still
    // supplies the lowest Y, 1. An axis without a single number keeps the sentinel pair 999 and
    // -999.
    const Case cases[] = {
        {"NaN first", {{nan, 1, 2}, {3, nan, 0}, {-1, 4, 5}}, {-1, 1, 0}, {3, 4, 5}},
        {"NaN last", {{0, 0, 0}, {2, 1, 3}, {nan, nan, nan}}, {0, 0, 0}, {2, 1, 3}},
        {"every Y NaN", {{nan, nan, 1}, {1, nan, 2}}, {1, 999, 1}, {1, -999, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        const int32_t b = AddBrush();
        for (const Vec3& v : c.Vertices) {
            AddVertex(b, v);
        }
        BrushAt(b).Selected = true;
        Vec3 min, max;
        GetBrushBounds(b, min, max);
        ExpectBounds(min, max, c.Min, c.Max);
        GetSelectionBounds(min, max);
        ExpectBounds(min, max, c.Min, c.Max);
    }
    // Turned about the centre of a selection holding such a brush, the others stay whole.
    InitBrushArrays();
    const int32_t damaged = AddBrush();
    AddVertex(damaged, Vec3{nan, 0, 0});
    BrushAt(damaged).Selected = true;
    const int32_t box = SelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    RotateSelection(0, 90, 0);
    // The damaged vertex's Y and Z of 0 lie within the box's extent and its X is skipped, so the
    // centre is still (1, 0.5, 1.5) and the corner lands where the rotation table has it.
    ExpectVec3Near(BrushAt(box).Vertices[0].Position, Vec3{-0.5f, 1, 2.5f}, 1e-6f);
}

// ---- Normals after a move -------------------------------------------------------------

bool SameBits(const Vec3& a, const Vec3& b)
{
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

// Every face normal and corner normal of `a` and `b`, bit for bit.
bool SameNormals(const Brush& a, const Brush& b)
{
    // Walks the faces of a, so b must have at least as many; the callers pass copies of one brush.
    for (size_t i = 0; i < a.Faces.size(); ++i) {
        const Face& fa = a.Faces[i];
        const Face& fb = b.Faces[i];
        if (!SameBits(fa.Normal, fb.Normal)) {
            return false;
        }
        for (size_t k = 0; k < 3; ++k) {
            if (!SameBits(fa.VertexNormal[k], fb.VertexNormal[k])) {
                return false;
            }
        }
    }
    return true;
}

bool SameTextureCoords(const Brush& a, const Brush& b)
{
    for (size_t i = 0; i < a.Faces.size(); ++i) {
        if (std::memcmp(a.Faces[i].UV.data(), b.Faces[i].UV.data(), sizeof(a.Faces[i].UV)) != 0) {
            return false;
        }
    }
    return true;
}

enum class Shape { BoxOnGrid, Cone, Sphere, TurnedBox };

int32_t MakeSelected(Shape shape)
{
    int32_t b = 0;
    switch (shape) {
    case Shape::BoxOnGrid:
        b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
        break;
    case Shape::Cone:
        b = CreateConeBrush(Vec3{0, 0, 0}, Vec3{2, 3, 2}, 7);
        break;
    case Shape::Sphere:
        b = CreateSphereBrush(Vec3{-1, -1, -1}, Vec3{1.5f, 1, 1}, 8);
        break;
    case Shape::TurnedBox:
        b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
        // Selected before the shared line below, because RotateSelection turns only selected
        // brushes. At 30 degrees the corner at X 0, Z 0 moves to about X -0.616, Z 0.701, off the
        // grid, so a snapped move bends this box.
        BrushAt(b).Selected = true;
        RotateSelection(0, 30, 0);
        break;
    }
    BrushAt(b).Selected = true;
    return b;
}

TEST_F(BrushEdit, ASnapThatChangesTheShapeRecomputesTheNormalsOnly)
{
    struct Case {
        const char* Name;
        Shape Kind;
        bool Snap;
        Vec3 Delta;
        bool Recomputed;  // else every normal keeps its bits
    };
    // Snapping shifts all corners of a box on the grid alike, so its shape holds: with a delta of
    // 0.03, X 0 and 2 become -0.03 and 1.97 and go back to 0 and 2. Corners off the grid are each
    // pulled by a different amount, even by a zero move, so the normals no longer fit. Without
    // snapping a move is a plain shift and the normals stay valid.
    const Case cases[] = {
        {"box on the grid, snapped", Shape::BoxOnGrid, true, {-0.1f, 0, 0.3f}, false},
        {"box on the grid, snapped less than a step", Shape::BoxOnGrid, true, {0.03f, 0, 0}, false},
        {"box on the grid, far off the origin", Shape::BoxOnGrid, true, {-850.7f, 0, 0}, false},
        {"cone, snapped", Shape::Cone, true, {-0.1f, 0, 0}, true},
        {"cone, snapped by nothing", Shape::Cone, true, {0, 0, 0}, true},
        {"sphere, snapped", Shape::Sphere, true, {0.2f, -0.1f, 0}, true},
        {"turned box, snapped", Shape::TurnedBox, true, {0, 0, -0.5f}, true},
        {"cone, not snapped", Shape::Cone, false, {-0.137f, 0.5f, 2}, false},
        {"sphere, not snapped", Shape::Sphere, false, {0.2f, -0.1f, 0.05f}, false},
        {"turned box, not snapped", Shape::TurnedBox, false, {0.37f, -1.1f, 2.9f}, false},
        {"box, not snapped", Shape::BoxOnGrid, false, {0.011f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        Settings.SnapToGrid = c.Snap;
        const int32_t b = MakeSelected(c.Kind);
        // Taken after MakeSelected, so the turned box is compared with its turned state.
        const Brush before = BrushAt(b);
        MoveSelectedBrushes(c.Delta);
        const Brush& after = BrushAt(b);
        // Holds in every case: a move leaves the texture coordinates alone even when it recomputes
        // the normals.
        EXPECT_TRUE(SameTextureCoords(after, before));
        // A second copy whose normals are computed from the moved vertices shows what a
        // recomputation would give.
        Brush fresh = after;
        ComputeNormalsOfBrush(fresh);
        if (c.Recomputed) {
            EXPECT_TRUE(SameNormals(after, fresh));
            // Proves that the case really bends the shape; otherwise kept normals and recomputed
            // ones could not be told apart.
            EXPECT_FALSE(SameNormals(after, before));
        } else {
            // Compared with the old normals and not with fresh ones, which could differ in the
            // last bits when worked out from shifted coordinates.
            EXPECT_TRUE(SameNormals(after, before));
        }
    }
}

}  // namespace
