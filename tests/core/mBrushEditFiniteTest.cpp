// Edits whose result a brush cannot hold (a number infinite or NaN) are refused as a
// whole: nothing changes, no undo level, the scene not marked modified. The same edits
// on ordinary brushes give exactly what the bare edit gives.
#include "core/mBrush.h"
#include "core/mRotateMultiply.h"
#include "core/mUndo.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every field, by its bits.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameFace(const Face& a, const Face& b)
{
    return a.Selected == b.Selected && a.V == b.V && SameBits(a.UV, b.UV) && SameBits(a.Normal, b.Normal) &&
           SameBits(a.VertexNormal, b.VertexNormal) && a.TextureIndex == b.TextureIndex &&
           a.LocalCoords == b.LocalCoords && SameBits(a.OffsetX, b.OffsetX) && SameBits(a.OffsetY, b.OffsetY) &&
           SameBits(a.RepeatX, b.RepeatX) && SameBits(a.RepeatY, b.RepeatY) && a.Flipped == b.Flipped &&
           a.Mirrored == b.Mirrored && a.TextureRotation == b.TextureRotation && a.PolygonId == b.PolygonId &&
           a.Transparency == b.Transparency && a.Invisible == b.Invisible && a.Smooth == b.Smooth;
}

// The first difference between two brush lists, "" when they agree in every field.
std::string Difference(const std::vector<Brush>& a, const std::vector<Brush>& b)
{
    if (a.size() != b.size()) {
        return std::to_string(a.size()) + " brushes against " + std::to_string(b.size());
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const Brush& x = a[i];
        const Brush& y = b[i];
        const std::string at = "brush " + std::to_string(i);
        if (x.Selected != y.Selected || x.Kind != y.Kind || x.Name != y.Name || x.Group != y.Group) {
            return at;
        }
        if (x.Vertices.size() != y.Vertices.size() || x.Faces.size() != y.Faces.size()) {
            return at + ": counts";
        }
        for (size_t v = 0; v < x.Vertices.size(); ++v) {
            if (x.Vertices[v].Selected != y.Vertices[v].Selected ||
                !SameBits(x.Vertices[v].Position, y.Vertices[v].Position)) {
                return at + " vertex " + std::to_string(v);
            }
        }
        for (size_t f = 0; f < x.Faces.size(); ++f) {
            if (!SameFace(x.Faces[f], y.Faces[f])) {
                return at + " face " + std::to_string(f);
            }
        }
    }
    return {};
}

// Huge, yet every number of them finite:
//   0  a slab in the plane Z = 3e38 from X 0 to 1.5e38 (in world mapping U = 2 X here),
//   1  a box mapped on itself whose -X side maps U from -2e38 to 0: a side facing the
//      other way would map it from -4e38;
// ordinary: the same two at everyday sizes.
void BuildScene(bool huge)
{
    InitBrushArrays();
    const float far = huge ? 3e38f : 3.0f;
    const float wide = huge ? 1.5e38f : 1.5f;
    CreatePrismBrush(Vec3{0, 0, far}, Vec3{wide, 1, far}, 4);
    const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    for (Face& f : BrushAt(box).Faces) {
        if (f.PolygonId == PolygonFirstSide) {
            f.LocalCoords = true;
            f.OffsetX = huge ? -2e38f : -2.0f;
            f.RepeatX = huge ? 2e38f : 2.0f;
        }
    }
    // Both in "NO Material"; the texture list's selection is kept for the texture case.
    for (int32_t b = 0; b < BrushCount(); ++b) {
        for (Face& f : BrushAt(b).Faces) {
            f.TextureIndex = 0;
        }
        ComputeTextureCoords(b);
    }
    ASSERT_TRUE(SceneIsFinite());
}

void SelectOnly(int32_t brush)
{
    UnselectAllBrushes();
    BrushAt(brush).Selected = true;
}

void SelectAllVertices(int32_t brush)
{
    for (Vertex& v : BrushAt(brush).Vertices) {
        v.Selected = true;
    }
}

constexpr Vec3 FarAlongZ{0, 0, -1e38f};  // a Delta: the vertices go 1e38 towards +Z

// The moves the mouse makes, without the snapshot (taken at the press) and the redraw.
void PlainMove(const Vec3& delta)
{
    ForEachSelectedBrush([&](int32_t b) {
        for (Vertex& v : BrushAt(b).Vertices) {
            const Vec3 p = VectorBetween(delta, v.Position);
            v.Position = Settings.SnapToGrid ? SnapVector(p) : p;
        }
    });
}

void PlainVertexDrag(const Vec3& delta)
{
    MoveSelectedVertices(delta);
    RecalcNormalsOfSelected();
    RecalcTexCoordsOfSelected();
}

void PlainMultiply(int16_t count, const Vec3& move, const Vec3& rotate)
{
    CopySelectedBrushes();
    for (int i = 1; i <= count; ++i) {
        PasteBrushes();
        PlainMove(Vec3{-i * move.X, -i * move.Y, -i * move.Z});
        RotateSelection(i * rotate.X, i * rotate.Y, i * rotate.Z);
    }
    ClearClipboardBrushes();
}

constexpr Vec3 MultiplyMove{0, 0, 2e37f};  // the third copy of the slab lands at 3.6e38

struct Case {
    const char* Name;
    std::function<void()> Select;  // on the scene just built
    std::function<bool()> Held;  // the edit as the program makes it
    std::function<void()> Plain;  // the same arithmetic, unguarded
    bool Snapshots;  // a sound edit adds an undo level
    bool Snap = false;
};

std::vector<Case> Cases()
{
    const auto slab = [] { SelectOnly(0); };
    const auto box = [] { SelectOnly(1); };
    const auto marked = [] {
        SelectOnly(0);
        Vec3 min, max;
        GetSelectionBounds(min, max);
        Settings.RotationMarker = VectorMidpoint(min, max);
        Settings.ShowRotationMarker = true;
    };
    const auto slabVertices = [] {
        SelectOnly(0);
        SelectAllVertices(0);
    };
    return {
        {"a move", slab, [] { return MoveSelectedBrushes(FarAlongZ); }, [] { PlainMove(FarAlongZ); }, false},
        {"a snapped move", slab, [] { return MoveSelectedBrushes(FarAlongZ); }, [] { PlainMove(FarAlongZ); }, false,
         true},
        {"a vertex drag", slabVertices, [] { return TryEditOfSelected([] { PlainVertexDrag(FarAlongZ); }); },
         [] { PlainVertexDrag(FarAlongZ); }, false},
        {"a turn by the menu", slab, [] { return EditSelectionWithUndo([] { RotateSelection(0, 90, 0); }); },
         [] { RotateSelection(0, 90, 0); }, true},
        {"a turn of the box's mapping", box, [] { return EditSelectionWithUndo([] { RotateSelection(0, -90, 0); }); },
         [] { RotateSelection(0, -90, 0); }, true},
        {"a Free Rotate", marked, [] { return FreeRotateSelection(Vec3{0, 60, 0}); },
         [] { RotateSelection(0, 60, 0); }, true},
        {"a flip", box, [] { return EditSelectionWithUndo([] { FlipSelection(true, false, false); }); },
         [] { FlipSelection(true, false, false); }, true},
        {"an inversion", box, [] { return EditSelectionWithUndo(InvertSelected); }, InvertSelected, true},
        {"a multiply", marked, [] { return MultiplySelection(3, MultiplyMove, Vec3{}); },
         [] { PlainMultiply(3, MultiplyMove, Vec3{}); }, true},
        {"a texture applied", slab,
         [] {
             return EditSelectionWithUndo([] {
                 ApplyTextureToSelectedBrushes();
                 RecalcTexCoordsOfSelected();
             });
         },
         [] {
             ApplyTextureToSelectedBrushes();
             RecalcTexCoordsOfSelected();
         },
         true},
    };
}

class FiniteEdits : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGlobals();
        ClearUndoCache();
        // A small texture, selected: applied to the slab it maps U = 4 X.
        TextureTable table = DefaultTextureTable();
        table.SelectedID = table.Add(TextureEntry{"Small", "small.bmp", 32, 32});
        UseTextures(table);
    }
    void TearDown() override
    {
        ClearUndoCache();
        SceneTest::TearDown();
    }

    // Builds the scene, selects, and fills the copy buffer, which a refused multiply
    // must leave as it was.
    void Prepare(const Case& c, bool huge)
    {
        Settings.ShowRotationMarker = false;
        Settings.SnapToGrid = c.Snap;
        BuildScene(huge);
        SelectOnly(1);
        CopySelectedBrushes();
        c.Select();
        Settings.SceneModified = false;
    }

    TempProgramFolder Folder;
};

TEST_F(FiniteEdits, HugeBrushesRefuseTheEditWholeAndOrdinaryOnesTakeIt)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        Prepare(c, true);
        const BrushModelState before = Scene;
        const int32_t levels = Undo.UndoCount;
        EXPECT_FALSE(c.Held());
        EXPECT_TRUE(SceneIsFinite());
        EXPECT_EQ(Difference(Scene.Brushes, before.Brushes), "");
        EXPECT_EQ(Difference(Scene.ClipBrushes, before.ClipBrushes), "");
        EXPECT_EQ(Undo.UndoCount, levels);
        EXPECT_FALSE(Settings.SceneModified);

        // Unguarded, the same edit would have made a number that is not finite.
        c.Plain();
        EXPECT_FALSE(SceneIsFinite()) << "the case does not overflow";

        Prepare(c, false);
        c.Plain();
        const BrushModelState plain = Scene;
        Prepare(c, false);
        const int32_t before2 = Undo.UndoCount;
        EXPECT_TRUE(c.Held());
        EXPECT_EQ(Difference(Scene.Brushes, plain.Brushes), "");
        EXPECT_EQ(Difference(Scene.ClipBrushes, plain.ClipBrushes), "");
        EXPECT_EQ(Undo.UndoCount, before2 + (c.Snapshots ? 1 : 0));
        EXPECT_EQ(Settings.SceneModified, c.Snapshots);
    }
}

TEST_F(FiniteEdits, TheSnapshotOfASoundEditHoldsTheSceneBeforeIt)
{
    for (const Case& c : Cases()) {
        if (!c.Snapshots) {
            continue;
        }
        SCOPED_TRACE(c.Name);
        Prepare(c, false);
        const std::vector<Brush> before = Scene.Brushes;
        ASSERT_TRUE(c.Held());
        RestoreUndoState();
        // The snapshot keeps the brush and face selection, not the vertices'.
        for (Brush& b : Scene.Brushes) {
            for (Vertex& v : b.Vertices) {
                v.Selected = false;
            }
        }
        std::vector<Brush> expected = before;
        for (Brush& b : expected) {
            for (Vertex& v : b.Vertices) {
                v.Selected = false;
            }
            // A load computes the normals afresh, from the same positions.
            ComputeNormalsOfBrush(b);
        }
        EXPECT_EQ(Difference(Scene.Brushes, expected), "");
    }
}

TEST_F(FiniteEdits, ABrushThatCannotBeHeldIsNotCreated)
{
    struct {
        const char* Name;
        Vec3 P1, P2;
        bool Kept;
    } const cases[] = {
        {"ordinary", Vec3{0, 0, 0}, Vec3{2, 1, 3}, true},
        {"long, yet all of it fits", Vec3{-4e37f, 0, 0}, Vec3{4e37f, 1, 1}, true},
        {"its edges overflow", Vec3{-3e38f, 0, 0}, Vec3{3e38f, 1, 1}, false},
        {"its normals overflow a float on the way", Vec3{0, 0, 0}, Vec3{1e20f, 1e20f, 1e20f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        CreatePrismBrush(Vec3{5, 5, 5}, Vec3{6, 6, 6}, 4);
        Settings.SceneModified = false;
        const int32_t levels = Undo.UndoCount;
        bool snapshot = false;
        const int32_t b = CreatePrismBrush(c.P1, c.P2, 4);
        // The snapshot is taken while the object is still without the new brush.
        EXPECT_EQ(KeepNewBrushIfFinite(b, [&] {
                      snapshot = true;
                      EXPECT_EQ(BrushCount(), 1);
                      return true;
                  }),
                  c.Kept);
        EXPECT_EQ(snapshot, c.Kept);
        EXPECT_EQ(BrushCount(), c.Kept ? 2 : 1);
        EXPECT_TRUE(SceneIsFinite());
        EXPECT_EQ(Undo.UndoCount, levels);
    }
}

TEST_F(FiniteEdits, DamageAlreadyThereDoesNotStopAnEditButSpreadingItDoes)
{
    // One vertex at infinity, as a damaged file could hold it: the selection's centre is
    // infinite, and a turn about it would make every vertex of both boxes NaN.
    BuildScene(false);
    BrushAt(0).Vertices[6].Position.X = std::numeric_limits<float>::infinity();
    BrushAt(0).Selected = true;
    BrushAt(1).Selected = true;
    const std::vector<Brush> before = Scene.Brushes;
    EXPECT_FALSE(EditSelectionWithUndo([] { RotateSelection(90, 0, 0); }));
    EXPECT_EQ(Difference(Scene.Brushes, before), "");
    EXPECT_EQ(Undo.UndoCount, 0);

    // A texture coordinate NaN on one face: moving the brush leaves it NaN, and is taken.
    BuildScene(false);
    BrushAt(1).Faces[0].UV[0].U = std::numeric_limits<float>::quiet_NaN();
    SelectOnly(1);
    EXPECT_TRUE(MoveSelectedBrushes(Vec3{-1, 0, 0}));
    EXPECT_EQ(BrushAt(1).Vertices[0].Position.X, 1.0f);
}

TEST_F(FiniteEdits, ARefusedMoveOfManyBrushesMovesNoneOfThem)
{
    // The brush that overflows comes last: those before it must be put back.
    for (const bool snap : {false, true}) {
        SCOPED_TRACE(snap ? "snapped" : "free");
        Settings.SnapToGrid = snap;
        InitBrushArrays();
        for (int i = 0; i < 5; ++i) {
            CreatePrismBrush(Vec3{float(i), 0, 0}, Vec3{i + 0.3f, 1, 1}, 8);  // off the grid
        }
        CreatePrismBrush(Vec3{0, 0, 3e38f}, Vec3{1, 1, 3e38f}, 4);
        for (int32_t b = 0; b < BrushCount(); ++b) {
            BrushAt(b).Selected = true;
        }
        const std::vector<Brush> before = Scene.Brushes;
        EXPECT_FALSE(MoveSelectedBrushes(Vec3{0.05f, 0, -1e38f}));
        EXPECT_EQ(Difference(Scene.Brushes, before), "");
    }
}

}  // namespace
