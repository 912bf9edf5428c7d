// Brush moves dragged with the mouse in the started window: a snap that changes a brush's
// shape leaves it with normals that fit its faces, and its undo brings back the old ones.
#include "editor/frmMain.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "support/StartedWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

bool SameBits(const Vec3& a, const Vec3& b)
{
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

// Positions, normals and texture coordinates of `a` and `b`: bit for bit, the normals
// up to `slack` in each component.
::testing::AssertionResult SameShading(const Brush& a, const Brush& b, float slack = 0.0f)
{
    const auto near = [slack](const Vec3& p, const Vec3& q) {
        return slack == 0.0f ? SameBits(p, q)
                             : std::fabs(p.X - q.X) <= slack && std::fabs(p.Y - q.Y) <= slack &&
                                   std::fabs(p.Z - q.Z) <= slack;
    };
    for (size_t v = 0; v < a.Vertices.size(); ++v) {
        if (!SameBits(a.Vertices[v].Position, b.Vertices[v].Position)) {
            return ::testing::AssertionFailure() << "vertex " << v;
        }
    }
    for (size_t i = 0; i < a.Faces.size(); ++i) {
        const Face& fa = a.Faces[i];
        const Face& fb = b.Faces[i];
        bool same = near(fa.Normal, fb.Normal) && std::memcmp(fa.UV.data(), fb.UV.data(), sizeof(fa.UV)) == 0;
        for (size_t k = 0; k < 3; ++k) {
            same = same && near(fa.VertexNormal[k], fb.VertexNormal[k]);
        }
        if (!same) {
            return ::testing::AssertionFailure() << "face " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

class SnappedMove : public StartedWindowTest {
protected:
    // A real left drag in the Top view between two world points.
    void Drag(const Vec3& from, const Vec3& to, Qt::KeyboardModifiers modifiers)
    {
        ViewPane* top = W().pbView(OrthoTop);
        const ViewState& view = Render.Views[OrthoTop];
        const QPoint a = WorldToPane(OrthoTop, view, from).toPoint();
        const QPoint b = WorldToPane(OrthoTop, view, to).toPoint();
        QTest::mousePress(top, Qt::LeftButton, modifiers, a);
        QTest::mouseMove(top, (a + b) / 2);
        QTest::mouseMove(top, b);
        QTest::mouseRelease(top, Qt::LeftButton, modifiers, b);
    }
};

TEST_F(SnappedMove, NormalsFitTheSnappedShapeAndUndoBringsBackTheOld)
{
    const struct {
        const char* Name;
        bool Snap;
        bool Ctrl;  // the press takes no snapshot; the first move that moves does
        int Sides;  // 0 for a box on the grid
    } cases[] = {
        {"cone, snapped", true, false, 7},
        {"cone, snapped, Ctrl", true, true, 7},
        {"cone, not snapped", false, false, 7},
        {"box on the grid, snapped", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        InitBrushArrays();
        ClearUndoCache();
        Settings.SnapToGrid = c.Snap;
        const int32_t b = c.Sides > 0 ? CreateConeBrush(Vec3{0, 0, 0}, Vec3{2, 3, 2}, c.Sides)
                                      : CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 3, 2}, 4);
        BrushAt(b).Selected = true;
        W().RefreshAll();
        const Brush before = BrushAt(b);

        // A Ctrl press inside the brush would toggle it: press beside it.
        const Vec3 from = c.Ctrl ? Vec3{3.5f, 0, 3.5f} : Vec3{1, 0, 1};
        Drag(from, Vec3{from.X + 1.03f, 0, from.Z - 0.51f}, c.Ctrl ? Qt::ControlModifier : Qt::NoModifier);
        const Brush& after = BrushAt(b);
        ASSERT_FALSE(SameBits(after.Vertices[0].Position, before.Vertices[0].Position));
        // The texture travels with the brush; the normals are redone only for a new shape,
        // at the drag's first snapped move: later moves by whole steps round differently.
        Brush expected = before;
        for (size_t v = 0; v < after.Vertices.size(); ++v) {
            expected.Vertices[v].Position = after.Vertices[v].Position;
        }
        const bool newShape = c.Snap && c.Sides > 0;
        if (newShape) {
            ComputeNormalsOfBrush(expected);
            EXPECT_FALSE(SameShading(after, before));
        }
        EXPECT_TRUE(SameShading(after, expected, newShape ? 1e-5f : 0.0f));

        ASSERT_EQ(Undo.UndoCount, 1);
        W().mnuUndo_Click();
        EXPECT_TRUE(SameShading(BrushAt(b), before));
    }
}

}  // namespace
