// Edits in the started window that would leave a number infinite or NaN are refused
// whole: the scene as it was, no undo level, no mark in the title, the views drawn as
// before; a drag stops where its last sound move left the brush.
#include "editor/frmMain.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "support/StartedWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

bool SamePositions(const std::vector<Brush>& a, const std::vector<Brush>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Vertices.size() != b[i].Vertices.size()) {
            return false;
        }
        for (size_t v = 0; v < a[i].Vertices.size(); ++v) {
            if (std::memcmp(&a[i].Vertices[v].Position, &b[i].Vertices[v].Position, sizeof(Vec3)) != 0) {
                return false;
            }
        }
    }
    return true;
}

class FiniteEditsInTheWindow : public StartedWindowTest {
protected:
    // A slab in the plane Z = `far`, from X 0 to `wide`, selected: at 3e38 every turn
    // about its centre but a half one carries it past the float range.
    void Slab(float far, float wide)
    {
        InitBrushArrays();
        BrushAt(CreatePrismBrush(Vec3{0, 0, far}, Vec3{wide, 1, far}, 4)).Selected = true;
        Settings.CurrentEditMode = EditModeBrush;
        Settings.SceneModified = false;
        W().RefreshAll();
        ASSERT_TRUE(SceneIsFinite());
    }

    // Runs `act` on the huge slab and expects it refused as the user sees it, then on an
    // ordinary one and expects it taken.
    void RefusedOnlyWhenHuge(const std::function<void()>& act, int32_t ordinaryBrushes = 1)
    {
        Slab(3e38f, 1.5e38f);
        const std::vector<Brush> before = Scene.Brushes;
        const QString title = W().windowTitle();
        const QImage top = W().pbView(OrthoTop)->Frame();
        act();
        EXPECT_TRUE(SceneIsFinite());
        EXPECT_TRUE(SamePositions(Scene.Brushes, before));
        EXPECT_EQ(Undo.UndoCount, 0);
        EXPECT_FALSE(Settings.SceneModified);
        EXPECT_EQ(W().windowTitle(), title);
        EXPECT_FALSE(title.endsWith('*'));
        EXPECT_FALSE(W().MenuItem("mnuUndo")->isEnabled());
        EXPECT_EQ(W().pbView(OrthoTop)->Frame(), top);

        Slab(3.0f, 1.5f);
        const std::vector<Brush> ordinary = Scene.Brushes;
        act();
        EXPECT_TRUE(SceneIsFinite());
        EXPECT_EQ(BrushCount(), ordinaryBrushes);
        EXPECT_FALSE(SamePositions(Scene.Brushes, ordinary));
        EXPECT_EQ(Undo.UndoCount, 1);
        EXPECT_TRUE(W().windowTitle().endsWith('*'));
        EXPECT_TRUE(W().MenuItem("mnuUndo")->isEnabled());
        ClearUndoCache();
    }
};

TEST_F(FiniteEditsInTheWindow, MenuCommandsThatWouldOverflowChangeNothing)
{
    for (const char* item : {"mnuRotY", "mnuRotYc"}) {
        SCOPED_TRACE(item);
        RefusedOnlyWhenHuge([&] { W().MenuItem(item)->trigger(); });
    }
}

TEST_F(FiniteEditsInTheWindow, FreeRotateOkThatWouldOverflowChangesNothing)
{
    RefusedOnlyWhenHuge([&] {
        W().MenuItem("mnuFreeRotate")->trigger();
        frmFreeRotate* form = W().FreeRotateDialog();
        ASSERT_NE(form, nullptr);
        form->txtRotate[0]->setText("0");
        form->txtRotate[1]->setText("60");
        form->txtRotate[2]->setText("0");
        QTest::mouseClick(form->btnOkay, Qt::LeftButton);
        EXPECT_EQ(W().FreeRotateDialog(), nullptr);
    });
}

TEST_F(FiniteEditsInTheWindow, MultiplyOkThatWouldOverflowMakesNoCopy)
{
    // 2e37 a copy: the third lands at 3.6e38.
    RefusedOnlyWhenHuge(
        [&] {
            W().MenuItem("mnuMultiply")->trigger();
            frmMultiply* form = W().MultiplyDialog();
            ASSERT_NE(form, nullptr);
            form->txtCount->setText("3");
            form->txtMove[2]->setText(QString::fromStdString("2" + std::string(37, '0')));
            QTest::mouseClick(form->btnOkay, Qt::LeftButton);
            EXPECT_EQ(W().MultiplyDialog(), nullptr);
        },
        4);
}

TEST_F(FiniteEditsInTheWindow, AVertexDragStopsWhereItsLastSoundMoveLeftTheVertices)
{
    // A box whose -X side maps U from -2e38 to 0. Dragging its corners at X = 0, Z = 0
    // along +X turns that side until, from X = 3 on, it faces more along -Z than -X and
    // would map U from -4e38.
    InitBrushArrays();
    const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    BrushAt(box).Selected = true;
    for (Face& f : BrushAt(box).Faces) {
        if (f.PolygonId == PolygonFirstSide) {
            f.LocalCoords = true;
            f.OffsetX = -2e38f;
            f.RepeatX = 2e38f;
        }
    }
    ComputeTextureCoords(box);
    ASSERT_TRUE(SceneIsFinite());
    Settings.SnapToGrid = true;
    W().mnuModeVertex_Click();
    W().RefreshAll();

    ViewPane* pane = W().pbView(OrthoTop);
    const auto pixel = [](float x) {
        return WorldToPane(OrthoTop, Render.Views[OrthoTop], Vec3{x, 0, 0}).toPoint();
    };
    const auto cornerX = [&] { return BrushAt(box).Vertices[0].Position.X; };
    QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, pixel(0));
    ASSERT_TRUE(BrushAt(box).Vertices[0].Selected);
    const int32_t levels = Undo.UndoCount;  // the press's snapshot
    QTest::mouseMove(pane, pixel(1.5f));
    EXPECT_FLOAT_EQ(cornerX(), 1.5f);
    QTest::mouseMove(pane, pixel(2.5f));
    EXPECT_FLOAT_EQ(cornerX(), 2.5f);
    for (const float x : {3.0f, 3.5f, 4.0f}) {
        QTest::mouseMove(pane, pixel(x));
        EXPECT_FLOAT_EQ(cornerX(), 2.5f) << "pointer at " << x;
        EXPECT_TRUE(SceneIsFinite());
    }
    // Back where it is sound, the corners follow the pointer again.
    QTest::mouseMove(pane, pixel(2.0f));
    EXPECT_FLOAT_EQ(cornerX(), 2.0f);
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, pixel(2.0f));
    EXPECT_EQ(Undo.UndoCount, levels);
    EXPECT_TRUE(SceneIsFinite());
    EXPECT_FLOAT_EQ(BrushAt(box).Vertices[4].Position.X, 2.0f);  // its partner below
}

}  // namespace
