// The property panel: filling it from the selection, and the edits its controls write.
#include "editor/PanelControls.h"
#include "editor/ClientArea.h"
#include "editor/frmMain.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "platform/MessageBox.h"
#include "render/mViewRefresh.h"
#include "support/UnstartedWindow.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A fresh window (not started: no GL) over a scene of `count` prisms, none selected.
class PropertyPanel : public UnstartedWindowTest {
public:
    // Brush i spans x from 2i to 2i + 1, so three brushes lie at 0 to 1, 2 to 3 and 4 to 5 and
    // never touch. It only adds to the scene: indices start at 0 only if the scene was empty
    // before. Public and static because the case tables below call it from lambdas outside the
    // fixture.
    static void AddPrisms(int count)
    {
        for (int i = 0; i < count; ++i) {
            CreatePrismBrush(Vec3{float(2 * i), 0, 0}, Vec3{float(2 * i + 1), 1, 1}, 4);
        }
    }
    // Six pixels from the left edge rather than at the centre, so the click lands at the tick-mark
    // end however wide the box is.
    static void Click(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Selecting everything first makes the typed text replace what a refresh put into the box
    // instead of adding to it. Return then commits it, as a user would.
    static void Type(PanelTextBox* box, const char* text)
    {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }

protected:
    void SetUp() override
    {
        // The base set-up runs first, so the steps assigned below are the ones in force when a
        // test body begins.
        UnstartedWindowTest::SetUp();
        // With no GL behind the window, the drawing steps are replaced by empty ones. RefreshAll
        // can then run in full and still fill the panel.
        RefreshSteps.DrawView = [](int16_t) {};
        RefreshSteps.DrawDepthGauge = [] {};
        // The preview step only counts its calls. It holds a pointer to this fixture, so it must
        // not run once the fixture is gone.
        RefreshSteps.Render3DView = [this] { ++previewDraws; };
    }

    // One prism, selected, each of its faces set by `set`, and the panel filled.
    void OneSelectedPrism(const std::function<void(Face&)>& set)
    {
        // B(0) below is the new prism only because the scene is empty at this point.
        AddPrisms(1);
        B(0).Selected = true;
        for (Face& f : B(0).Faces) {
            set(f);
        }
        // The faces were changed directly in the scene, so the controls show them only after this
        // refresh.
        W().RefreshAll();
    }
    static Brush& B(int i) { return Scene.Brushes[static_cast<size_t>(i)]; }
    static Face& F(int b, int f) { return B(b).Faces[static_cast<size_t>(f)]; }
    // Adds to the selection and clears nothing, so a test that narrows a selection has to reset
    // the flags itself.
    static void SelectBrushes(std::initializer_list<int> brushes)
    {
        for (int b : brushes) {
            B(b).Selected = true;
        }
    }

    frmMain::PropertyPanelControls& P() { return W().Panel; }
    // The seven boxes in panel order: Flipped, Mirrored, Rotated, Local Coordinates,
    // Invisible, Smooth, Transparent.
    std::array<int16_t, 7> Values()
    {
        // Each value is 0 for clear, 1 for ticked or 2 for grayed, the last when the considered
        // faces differ. The order has to match FillCase::Values, since the two arrays are compared
        // as a whole.
        return {P().chkFlipped->Value(),       P().chkMirrored->Value(),   P().chkRotate->Value(),
                P().chkTexLocal->Value(),      P().chkFlagInvisible->Value(), P().chkFlagSmooth->Value(),
                P().chkFlagTransparent->Value()};
    }
    std::array<bool, 7> Enabled()
    {
        return {P().chkFlipped->isEnabled(),       P().chkMirrored->isEnabled(),   P().chkRotate->isEnabled(),
                P().chkTexLocal->isEnabled(),      P().chkFlagInvisible->isEnabled(), P().chkFlagSmooth->isEnabled(),
                P().chkFlagTransparent->isEnabled()};
    }
    // Refreshes may add to this too, so compare it with a count taken just before the action under
    // test.
    int previewDraws = 0;
};

// ---- Filling -------------------------------------------------------------------------------

struct FillCase {
    const char* Name;
    // Runs inside the test body. The table itself is built during static initialisation, before a
    // fixture or its window exists, so the scene can't be prepared there.
    std::function<void()> Build;
    std::array<int16_t, 7> Values;  // Flipped, Mirrored, Rotated, Local, Invisible, Smooth, Transparent
    // One flag for all seven boxes: they are enabled or disabled together.
    bool BoxesEnabled;
    const char* BrushName;
    const char* Group;
    // Applies to the group box and its label alike. The name box has no such field because it is
    // expected to be disabled in every case.
    bool GroupEnabled;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.Name; }

class PanelFilling : public PropertyPanel, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PanelFilling, ShowsTheConsideredFaces)
{
    // The reference stays valid for the whole test, as GoogleTest owns the parameter.
    const FillCase& c = GetParam();
    c.Build();
    W().RefreshAll();
    EXPECT_EQ(Values(), c.Values);
    const bool e = c.BoxesEnabled;
    EXPECT_EQ(Enabled(), (std::array<bool, 7>{e, e, e, e, e, e, e}));
    EXPECT_EQ(P().txtBrushName->text().toStdString(), c.BrushName);
    EXPECT_FALSE(P().txtBrushName->isEnabled());
    EXPECT_EQ(P().txtBrushGroup->text().toStdString(), c.Group);
    EXPECT_EQ(P().txtBrushGroup->isEnabled(), c.GroupEnabled);
    EXPECT_EQ(P().lblBrushGroup->isEnabled(), c.GroupEnabled);
}

using V = std::array<int16_t, 7>;

// Each row gives a name, a scene, the seven box values, whether the boxes are enabled, the name
// text, the group text and whether the group controls are enabled.
const FillCase FillCases[] = {
    {"NothingSelected", [] { PropertyPanel::AddPrisms(2); }, V{0, 0, 0, 0, 0, 0, 0}, false, "", "", false},
    {"OneBrush",
     [] {
         // Only the second brush is selected, so a panel that simply read the first one would fail
         // here.
         PropertyPanel::AddPrisms(2);
         Scene.Brushes[1].Name = "Crate";
         Scene.Brushes[1].Group = "Wood";
         Scene.Brushes[1].Selected = true;
         for (Face& f : Scene.Brushes[1].Faces) {
             f.Mirrored = true;
             f.Smooth = 1;
         }
     },
     V{0, 1, 0, 0, 0, 1, 0}, true, "Crate", "Wood", true},
    {"ThreeBrushesWithDifferingFlags",
     [] {
         PropertyPanel::AddPrisms(3);
         for (Brush& b : Scene.Brushes) {
             b.Selected = true;
         }
         // The other two brushes keep an empty group. Empty against "Wood" already counts as
         // differing, hence the multiple-groups text.
         Scene.Brushes[0].Group = "Wood";
         // One differing face in one brush is enough to gray a box: Invisible becomes 2 although
         // every other face is visible.
         Scene.Brushes[0].Faces[2].Invisible = true;
         for (Face& f : Scene.Brushes[1].Faces) {
             f.Smooth = 1;
             f.LocalCoords = true;
         }
         Scene.Brushes[2].Faces[0].Flipped = true;
         for (Brush& b : Scene.Brushes) {
             for (Face& f : b.Faces) {
                 f.Mirrored = true;  // common: ticked
             }
         }
     },
     V{2, 1, 0, 2, 2, 2, 0}, true, "*Multiple Brushes*", "*Multiple Groups*", true},
    {"TwoSelectedFacesWithMixedInvisible",
     [] {
         PropertyPanel::AddPrisms(1);
         Brush& b = Scene.Brushes[0];
         b.Selected = true;
         // Selecting faces narrows what the panel considers from the whole brush to these two.
         // Face 0 is visible and face 1 is not, so Invisible reads 2.
         b.Faces[0].Selected = true;
         b.Faces[1].Selected = true;
         b.Faces[1].Invisible = true;
         b.Faces[2].Smooth = 1;  // not selected: not considered
     },
     V{0, 0, 0, 0, 2, 0, 0}, true, "Brush-0000", "", true},
    {"GroupsDifferingInCaseAreOne",
     [] {
         PropertyPanel::AddPrisms(3);
         // This brush is not selected, so its group must not turn the result into the
         // multiple-groups text.
         Scene.Brushes[0].Group = "Other";
         Scene.Brushes[1].Group = "Wood";
         // Differs from "Wood" only in case. The box shows the spelling of brush 1, the first
         // selected one.
         Scene.Brushes[2].Group = "WOOD";
         Scene.Brushes[1].Selected = true;
         Scene.Brushes[2].Selected = true;
     },
     V{0, 0, 0, 0, 0, 0, 0}, true, "*Multiple Brushes*", "Wood", true},
    {"DifferentTransparenciesAreGrayed",
     [] {
         PropertyPanel::AddPrisms(2);
         Scene.Brushes[0].Selected = true;
         Scene.Brushes[1].Selected = true;
         for (Face& f : Scene.Brushes[0].Faces) {
             // Both brushes are transparent, at 30 and 50. The box is grayed rather than ticked
             // because the amounts are compared, not just whether they are above zero.
             f.Transparency = 30;
         }
         for (Face& f : Scene.Brushes[1].Faces) {
             f.Transparency = 50;
         }
     },
     V{0, 0, 0, 0, 0, 0, 2}, true, "*Multiple Brushes*", "", true},
    {"RotatedFaces",
     [] {
         PropertyPanel::AddPrisms(1);
         Scene.Brushes[0].Selected = true;
         for (Face& f : Scene.Brushes[0].Faces) {
             f.TextureRotation = 45;
         }
     },
     V{0, 0, 1, 0, 0, 0, 0}, true, "Brush-0000", "", true},
};

// The generator uses the row's name as the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, PanelFilling, ::testing::ValuesIn(FillCases),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.Name); });

TEST_F(PropertyPanel, RotatedFacesPutTheBarAtTheirAngleAndLeaveTheLabelEmpty)
{
    AddPrisms(1);
    SelectBrushes({0});
    // A first refresh at angle 0 leaves the box clear, so the second one has to take it from clear
    // to ticked, which is the change being tested.
    W().RefreshAll();
    ASSERT_EQ(P().chkRotate->Value(), 0);
    for (Face& f : B(0).Faces) {
        f.TextureRotation = 45;
    }
    W().RefreshAll();
    EXPECT_EQ(P().chkRotate->Value(), 1);
    EXPECT_EQ(P().hsRotate->value(), 45);
    EXPECT_TRUE(P().hsRotate->isEnabled());
    // Filling moves the bar but writes no angle beside it. The label gets its text when the bar is
    // moved as an edit, as a later test shows with 90°.
    EXPECT_EQ(P().lblRotate->text(), QString());
    // Moving the bar during a fill must not be taken for an edit and written back.
    for (const Face& f : B(0).Faces) {
        EXPECT_EQ(f.TextureRotation, 45);
    }
}

TEST_F(PropertyPanel, OffsetsAndRepeatsShowTheCommonValueOrTheirNeutralOne)
{
    AddPrisms(2);
    SelectBrushes({0, 1});
    for (Brush& b : Scene.Brushes) {
        for (Face& f : b.Faces) {
            f.OffsetX = 0.25f;
            f.RepeatY = 1.0f / 3.0f;
        }
    }
    // One face is enough to end agreement: OffsetY falls back to its neutral 0, and RepeatX, with
    // a single 4 among its values, to its neutral 1.
    F(1, 0).OffsetY = -2.0f;
    F(0, 3).RepeatX = 4.0f;
    W().RefreshAll();
    EXPECT_EQ(P().txtTextureOffset[0]->text(), QStringLiteral("0.25"));
    EXPECT_EQ(P().txtTextureOffset[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(P().txtTextureRepeat[0]->text(), QStringLiteral("1"));
    // One third is shown with seven significant digits.
    EXPECT_EQ(P().txtTextureRepeat[1]->text(), QStringLiteral("0.3333333"));
}

TEST_F(PropertyPanel, ClearingTheSelectionDisablesTheBoxesAndLeavesTheMappingControls)
{
    // Local coordinates are what enable the repeat and offset controls, so the panel starts with
    // them usable.
    OneSelectedPrism([](Face& f) { f.LocalCoords = true; });
    ASSERT_TRUE(P().txtTextureRepeat[0]->isEnabled());
    B(0).Selected = false;
    W().RefreshAll();
    EXPECT_EQ(Values(), (V{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(P().chkTexLocal->isEnabled());
    // The local box went to clear, and its handler disabled what depends on it.
    EXPECT_FALSE(P().txtTextureRepeat[0]->isEnabled());
    EXPECT_FALSE(P().lblOffset[1]->isEnabled());
}

// Every face field a panel control writes, and the texture coordinates they lead to.
std::vector<std::string> FaceFields()
{
    // One string per brush for name and group, then one per face, so a mismatch shows which entry
    // changed. std::to_string writes floats with six decimals, and differences below that go
    // unnoticed.
    std::vector<std::string> out;
    for (const Brush& b : Scene.Brushes) {
        out.push_back(b.Name + "|" + b.Group);
        for (const Face& f : b.Faces) {
            std::string s = std::to_string(f.Invisible) + std::to_string(f.Smooth) + " " +
                            std::to_string(f.Transparency) + " " + std::to_string(f.LocalCoords) + " " +
                            std::to_string(f.OffsetX) + " " + std::to_string(f.OffsetY) + " " +
                            std::to_string(f.RepeatX) + " " + std::to_string(f.RepeatY) + " " +
                            std::to_string(f.Flipped) + std::to_string(f.Mirrored) + " " +
                            std::to_string(f.TextureRotation);
            for (const TexCoord& uv : f.UV) {
                s += " " + std::to_string(uv.U) + "," + std::to_string(uv.V);
            }
            out.push_back(s);
        }
    }
    return out;
}

TEST_F(PropertyPanel, ARefreshAloneNeverChangesAFace)
{
    AddPrisms(4);
    for (Face& f : B(0).Faces) {
        f.TextureRotation = 45;
        f.Transparency = 30;
        f.LocalCoords = true;
        f.OffsetX = 0.5f;
        f.RepeatY = 3.0f;
    }
    for (Face& f : B(1).Faces) {
        f.Flipped = true;
        f.Invisible = true;
        f.Smooth = 1;
    }
    F(2, 0).Mirrored = true;
    F(2, 1).Transparency = 70;
    B(3).Group = "Wood";
    // Coordinates are computed before the snapshot so that they already fit the fields set above.
    // Otherwise a harmless recomputation later would look like a changed face.
    for (int32_t b = 0; b < BrushCount(); ++b) {
        ComputeTextureCoords(b);
    }
    const std::vector<std::string> before = FaceFields();
    // Selections that move every box through clear, ticked and grayed, both ways.
    const std::vector<std::vector<int>> selections = {{0}, {1}, {0, 1}, {2}, {}, {1, 2, 3}, {0}, {3}, {0, 2}, {}};
    for (const std::vector<int>& selection : selections) {
        // Selections do not replace each other by themselves, so the previous round's flags are
        // cleared first.
        for (Brush& b : Scene.Brushes) {
            b.Selected = false;
        }
        for (int b : selection) {
            B(b).Selected = true;
        }
        W().RefreshAll();
        // Each round is compared with the same starting snapshot, so a change made by any earlier
        // refresh would still show.
        EXPECT_EQ(FaceFields(), before);
    }
    EXPECT_FALSE(Settings.SceneModified);
}

// ---- Edits ---------------------------------------------------------------------------------

TEST_F(PropertyPanel, AGrayedBoxClickedWritesOneValueToBothFaces)
{
    AddPrisms(1);
    SelectBrushes({0});
    F(0, 0).Selected = true;
    F(0, 1).Selected = true;
    // Faces 0 and 1 now disagree, which is what puts the box into its grayed state.
    F(0, 1).Invisible = true;
    W().RefreshAll();
    ASSERT_EQ(P().chkFlagInvisible->Value(), 2);
    Click(P().chkFlagInvisible);
    EXPECT_TRUE(F(0, 0).Invisible);
    EXPECT_TRUE(F(0, 1).Invisible);
    // Face 2 belongs to the selected brush but is not itself selected, so the click must pass it
    // by.
    EXPECT_FALSE(F(0, 2).Invisible);
    EXPECT_EQ(P().chkFlagInvisible->Value(), 1);
    // The clicks go from 2 to 1 to 0: a user leaves the grayed state but does not return to it
    // here.
    Click(P().chkFlagInvisible);
    EXPECT_FALSE(F(0, 0).Invisible);
    EXPECT_FALSE(F(0, 1).Invisible);
    EXPECT_EQ(P().chkFlagInvisible->Value(), 0);
}

TEST_F(PropertyPanel, ClearingTransparentMakesFacesOpaqueAndTickingWaitsForTheBar)
{
    OneSelectedPrism([](Face& f) { f.Transparency = 40; });
    ASSERT_EQ(P().chkFlagTransparent->Value(), 1);
    ASSERT_EQ(P().hsTransparent->value(), 40);
    Click(P().chkFlagTransparent);
    for (const Face& f : B(0).Faces) {
        EXPECT_EQ(f.Transparency, 0);
    }
    EXPECT_FALSE(P().hsTransparent->isEnabled());
    EXPECT_EQ(P().lblTransparent->text(), QString());

    // Ticking only enables the bar. No amount has been chosen yet, so the faces stay at 0.
    Click(P().chkFlagTransparent);
    EXPECT_EQ(P().chkFlagTransparent->Value(), 1);
    EXPECT_TRUE(P().hsTransparent->isEnabled());
    for (const Face& f : B(0).Faces) {
        EXPECT_EQ(f.Transparency, 0);
    }
    // At 0 % the box cannot stay ticked.
    W().RefreshAll();
    EXPECT_EQ(P().chkFlagTransparent->Value(), 0);

    // The refresh cleared the box again, so it is ticked once more before the bar is used.
    Click(P().chkFlagTransparent);
    // A scroll bar signals a new value only when it differs from the current one, and that signal
    // is what leads to the write.
    P().hsTransparent->setValue(25);
    for (const Face& f : B(0).Faces) {
        EXPECT_EQ(f.Transparency, 25);
    }
    EXPECT_EQ(P().lblTransparent->text(), QStringLiteral("25%"));
}

TEST_F(PropertyPanel, ClearingRotatedSetsTheRotationToZeroAndTheBarWritesItsValue)
{
    OneSelectedPrism([](Face& f) { f.TextureRotation = 45; });
    // Taken after the set-up's own refresh, so the difference below belongs to the click alone.
    const int draws = previewDraws;
    Click(P().chkRotate);
    for (const Face& f : B(0).Faces) {
        EXPECT_EQ(f.TextureRotation, 0);
    }
    EXPECT_EQ(P().hsRotate->value(), 0);
    EXPECT_FALSE(P().hsRotate->isEnabled());
    EXPECT_EQ(P().lblRotate->text(), QString());
    EXPECT_EQ(previewDraws, draws + 1);  // the preview alone, once

    Click(P().chkRotate);
    P().hsRotate->setValue(90);
    for (const Face& f : B(0).Faces) {
        EXPECT_EQ(f.TextureRotation, 90);
    }
    EXPECT_EQ(P().lblRotate->text(), QStringLiteral("90°"));
}

TEST_F(PropertyPanel, RepeatAndOffsetBoxesStoreWhatEnterReads)
{
    OneSelectedPrism([](Face& f) { f.LocalCoords = true; });
    ASSERT_TRUE(P().txtTextureRepeat[0]->isEnabled());
    // The member pointer lets one loop check four different fields. Text is read up to the first
    // character that doesn't fit a number: "2.5x" gives 2.5, "1,5" gives 1 and "abc" gives 0.
    struct Case {
        PanelTextBox* Box;
        const char* Text;
        float Face::*Field;
        float Expected;
    } cases[] = {
        {P().txtTextureRepeat[0], "abc", &Face::RepeatX, 0.0f},
        {P().txtTextureRepeat[1], "2.5x", &Face::RepeatY, 2.5f},
        {P().txtTextureOffset[0], "-0.75", &Face::OffsetX, -0.75f},
        {P().txtTextureOffset[1], "1,5", &Face::OffsetY, 1.0f},
        // Too large for a 32-bit float: nothing is written.
        {P().txtTextureRepeat[0], "1000000000000000000000000000000000000000", &Face::RepeatX, 0.0f},
    };
    // The order matters: the rows share one brush, and the last expects the 0 that "abc" stored in
    // RepeatX in the first. The expected values are exact in binary, so plain equality works.
    for (const Case& c : cases) {
        Type(c.Box, c.Text);
        for (const Face& f : B(0).Faces) {
            EXPECT_EQ(f.*c.Field, c.Expected) << c.Text;
        }
    }
}

TEST_F(PropertyPanel, AnUnreadableRepeatLeavesTheSceneUnmodified)
{
    OneSelectedPrism([](Face& f) { f.LocalCoords = true; });
    Type(P().txtTextureRepeat[1], "9999999999999999999999999999999999999999999");
    for (const Face& f : B(0).Faces) {
        // 1 is the repeat the prism was created with, still in place because the typed number was
        // not accepted.
        EXPECT_EQ(f.RepeatY, 1.0f);
    }
    EXPECT_FALSE(Settings.SceneModified);
}

TEST_F(PropertyPanel, WithFacesSelectedTheFlagsChangeOnlyThoseFaces)
{
    const int16_t modes[] = {EditModeBrush, EditModeFace, EditModeEdge, EditModeVertex};
    for (int16_t mode : modes) {
        // Empties the scene so that each mode starts with fresh, clear faces at the same indices.
        InitBrushArrays();
        AddPrisms(2);
        Settings.CurrentEditMode = mode;
        SelectBrushes({0, 1});
        // The same single face is selected in every mode, to show that the edit mode has no say in
        // which faces a flag reaches.
        F(1, 2).Selected = true;
        W().RefreshAll();
        Click(P().chkFlagSmooth);
        for (int b = 0; b < 2; ++b) {
            for (int f = 0; f < B(b).FaceCount(); ++f) {
                // The && binds before the ?:, so 1 is expected for face 2 of brush 1 and 0 for all
                // the others.
                EXPECT_EQ(F(b, f).Smooth, b == 1 && f == 2 ? 1 : 0) << mode << " " << b << " " << f;
            }
        }
    }
    // Without selected faces, every face of the selected brushes.
    F(1, 2).Selected = false;
    // Goes on with the two brushes of the last round, both still selected. Only the face selection
    // is gone.
    W().RefreshAll();
    Click(P().chkFlagInvisible);
    for (int b = 0; b < 2; ++b) {
        for (const Face& f : B(b).Faces) {
            EXPECT_TRUE(f.Invisible);
        }
    }
}

TEST_F(PropertyPanel, EnterInTheGroupBoxGroupsTheSelectedBrushes)
{
    AddPrisms(3);
    // The unselected brush lies between the selected ones, so writing to a run of indices would be
    // caught.
    SelectBrushes({0, 2});
    W().RefreshAll();
    Type(P().txtBrushGroup, "Metal");
    EXPECT_EQ(B(0).Group, "Metal");
    EXPECT_EQ(B(1).Group, "");
    EXPECT_EQ(B(2).Group, "Metal");
}

// Each kind of panel edit, from a refreshed panel over brush 0 (its faces local,
// rotated by 10 degrees and 20 % transparent).
struct EditCase {
    const char* Name;
    // Receives the controls of the window under test, as the table is built before that window
    // exists.
    std::function<void(frmMain::PropertyPanelControls&)> Edit;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Name; }

class PanelEdits : public PropertyPanel, public ::testing::WithParamInterface<EditCase> {};

TEST_P(PanelEdits, MarkTheSceneModifiedInTheTitle)
{
    // The angle and transparency are not zero so that clicking their boxes clears something and
    // both bars start enabled. They also differ from the 30 and 60 the bar cases set, as an
    // unchanged value would send no signal.
    OneSelectedPrism([](Face& f) {
        f.LocalCoords = true;
        f.TextureRotation = 10;
        f.Transparency = 20;
    });
    // Filling the panel must not mark the scene, or the checks after the edit would prove nothing.
    ASSERT_FALSE(Settings.SceneModified);
    ASSERT_FALSE(W().windowTitle().endsWith(QLatin1Char('*')));
    GetParam().Edit(P());
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_TRUE(W().windowTitle().endsWith(QLatin1Char('*'))) << W().windowTitle().toStdString();
}

// The lambdas reach Click and Type through the fixture's public static members. An edit added here
// must change a value from the state the test sets up.
const EditCase EditCases[] = {
    {"Invisible", [](auto& p) { PropertyPanel::Click(p.chkFlagInvisible); }},
    {"Smooth", [](auto& p) { PropertyPanel::Click(p.chkFlagSmooth); }},
    {"LocalCoordinates", [](auto& p) { PropertyPanel::Click(p.chkTexLocal); }},
    {"Flipped", [](auto& p) { PropertyPanel::Click(p.chkFlipped); }},
    {"Mirrored", [](auto& p) { PropertyPanel::Click(p.chkMirrored); }},
    {"RotatedCleared", [](auto& p) { PropertyPanel::Click(p.chkRotate); }},
    {"RotationBar", [](auto& p) { p.hsRotate->setValue(30); }},
    {"TransparentCleared", [](auto& p) { PropertyPanel::Click(p.chkFlagTransparent); }},
    {"TransparencyBar", [](auto& p) { p.hsTransparent->setValue(60); }},
    {"Offset", [](auto& p) { PropertyPanel::Type(p.txtTextureOffset[1], "0.5"); }},
    {"Repeat", [](auto& p) { PropertyPanel::Type(p.txtTextureRepeat[0], "2"); }},
    {"Group", [](auto& p) { PropertyPanel::Type(p.txtBrushGroup, "Stone"); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PanelEdits, ::testing::ValuesIn(EditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.Name); });

// ---- Keyboard ------------------------------------------------------------------------------

TEST_F(PropertyPanel, TheBoxesHandTheKeyboardBackToTheFocusKeeper)
{
    AddPrisms(1);
    SelectBrushes({0});
    W().show();
    // Keyboard focus is only dependable in a window that is exposed and active, so both are
    // awaited before the focus checks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    W().RefreshAll();
    // Without a focus policy the bars can be dragged without taking the keyboard.
    EXPECT_EQ(P().hsRotate->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(P().hsTransparent->focusPolicy(), Qt::NoFocus);

    P().txtBrushGroup->setFocus();
    ASSERT_EQ(W().focusWidget(), P().txtBrushGroup);
    // The keypad's Enter key, where Type uses Return: both have to work.
    QTest::keyClick(P().txtBrushGroup, Qt::Key_Enter);
    EXPECT_EQ(W().focusWidget(), W().pbFocusKeeper);

    // Leaving the group box by other means hands the keyboard back as well.
    P().txtBrushGroup->setFocus();
    // The panel keeps the name box disabled, and a disabled widget can't take the focus. It is
    // enabled here only to give the focus somewhere else to go.
    P().txtBrushName->setEnabled(true);
    P().txtBrushName->setFocus();
    // The keyboard may be handed back after setFocus has returned, so this polls. The check after
    // it decides the result.
    WaitUntil([&] { return W().focusWidget() == W().pbFocusKeeper; });
    EXPECT_EQ(W().focusWidget(), W().pbFocusKeeper);

    Click(P().chkFlagSmooth);
    EXPECT_EQ(W().focusWidget(), W().pbFocusKeeper);
}

}  // namespace
