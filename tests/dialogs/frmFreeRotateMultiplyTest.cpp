/*
 * Tests the free rotate and multiply dialogs, which share the rotation marker and an open count in
 * MarkerDialogs. Opening either one shows the marker, and it is hidden when the last of them
 * unloads. OK stores the values in the global Settings, changes the selected brushes and takes one
 * undo step, while Cancel and the close box only unload. The fixture replaces the drawing steps
 * with counters, so the tests can see how often and in which state a refresh was asked for.
 */
#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/mViewRefresh.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A fresh scene in a temporary program folder; the views and RefreshAll only count.
class MarkerDialogTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGlobals();
        ClearUndoCache();
        MarkerDialogs = MarkerDialogState{};
        // The view steps do nothing here except the 3D one, which counts. RefreshAll is a separate
        // service with its own counter, so the two kinds of refresh can be told apart.
        RefreshSteps.DrawView = [](int16_t) {};
        RefreshSteps.DrawDepthGauge = [] {};
        RefreshSteps.Render3DView = [this] { ++viewRefreshes; };
        CoreServices.RefreshAll = [this] {
            ++refreshAlls;
            // Keeps the marker flag as it is at the moment of the call, since a refresh that ran
            // before the flag changed would draw the old state.
            markerAtRefresh.push_back(Settings.ShowRotationMarker);
        };
    }
    void TearDown() override
    {
        // Some tests make German the default locale for the whole process, so it is put back here
        // even if they fail.
        QLocale::setDefault(QLocale::c());
        // This function and the view steps capture the fixture, so they are taken out before it is
        // destroyed.
        CoreServices.RefreshAll = nullptr;
        RefreshSteps = DefaultViewRefreshSteps();
        MarkerDialogs = MarkerDialogState{};
        ClearUndoCache();
        SceneTest::TearDown();
    }

    TempProgramFolder folder;
    int viewRefreshes = 0;
    int refreshAlls = 0;
    // One entry for each RefreshAll, in order: whether the marker was shown at that time.
    std::vector<bool> markerAtRefresh;
};

// Reads one row of the multiply dialog: boxes 0 to 2 are the X, Y and Z values for each copy, 3 to
// 5 the final values after all copies.
std::vector<QString> Texts(const std::array<QLineEdit*, 6>& row)
{
    std::vector<QString> t;
    for (const QLineEdit* box : row) {
        t.push_back(box->text());
    }
    return t;
}

// The widgets Tab visits, from the first.
std::vector<QWidget*> TabOrder(QWidget* form)
{
    // The focus chain is a ring that comes back to the form, which ends the loop. The test is on
    // the focus policy alone, so disabled boxes are listed too although Tab would skip them at run
    // time.
    std::vector<QWidget*> order;
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0) {
            order.push_back(w);
        }
    }
    return order;
}

// ---- Free rotate -------------------------------------------------------------------

using FreeRotate = MarkerDialogTest;

TEST_F(FreeRotate, OpensWithTheLastAnglesAndTheMarkerAtTheSelectionsCentre)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    Settings.FreeRotateAngles = Vec3{12.345679f, 360, 0.1f};
    frmFreeRotate form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Free Rotate...");
    EXPECT_EQ(form.size(), QSize(174, 117));
    EXPECT_EQ(form.txtRotate[0]->text(), "12.345679");
    EXPECT_EQ(form.txtRotate[1]->text(), "360");
    EXPECT_EQ(form.txtRotate[2]->text(), "0.1");
    // The middle of the box from 0, 0, 0 to 2, 1, 3.
    ExpectVec3Eq(Settings.RotationMarker, Vec3{1, 0.5f, 1.5f});
    EXPECT_TRUE(Settings.ShowRotationMarker);
    // Opening redraws the views only; RefreshAll is kept for the unload.
    EXPECT_EQ(viewRefreshes, 1);
    EXPECT_EQ(refreshAlls, 0);
    EXPECT_FALSE(form.btnOkay->isDefault() || form.btnOkay->autoDefault());
    EXPECT_FALSE(form.btnCancel->isDefault() || form.btnCancel->autoDefault());
}

TEST_F(FreeRotate, WithoutAutoSetTheMarkerStaysWhereItWas)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    // With this off, opening still shows the marker but must not move it to the selection.
    Settings.AutoSetRotationMarker = false;
    Settings.RotationMarker = Vec3{5, 6, 7};
    frmFreeRotate form(nullptr);
    ExpectVec3Eq(Settings.RotationMarker, Vec3{5, 6, 7});
    EXPECT_TRUE(Settings.ShowRotationMarker);
}

TEST_F(FreeRotate, OkOfZNinetyTurnsAsMinusNinetyAboutTheMarkerInOneUndoStep)
{
    const int32_t b = AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    {
        frmFreeRotate form(nullptr);
        form.show();
        form.txtRotate[2]->setText("90");
        QTest::mouseClick(form.btnOkay, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    // Checked after the form has been destroyed, so its destructor must not add an undo step or a
    // second refresh.
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_FALSE(Settings.ShowRotationMarker);
    EXPECT_EQ(refreshAlls, 1);
    const std::vector<Vec3> turned = BrushPositions(b);

    // Builds the same box again and turns it with the core routine, which gives the expected
    // corners without writing them out. The index b still fits because the emptied scene hands out
    // the same numbers.
    InitBrushArrays();
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    RotateSelection(0, 0, -90);  // about the centre of the selection, where the marker was
    ExpectSamePositions(turned, BrushPositions(b));
}

TEST_F(FreeRotate, OkStoresTheNormalisedAnglesAndShowsThemNextTime)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    {
        frmFreeRotate form(nullptr);
        form.show();
        form.txtRotate[0]->setText("720");
        form.txtRotate[1]->setText("-360");
        form.txtRotate[2]->setText("12.3456789");
        form.btnOkay_Click();
    }
    // Whole turns end at the edges of the range 0 to 360: 720 is stored as 360 and -360 as 0. The
    // last angle is cut to what a float can hold.
    ExpectVec3Eq(Settings.FreeRotateAngles, Vec3{360, 0, 12.345679f});
    frmFreeRotate again(nullptr);
    EXPECT_EQ(again.txtRotate[0]->text(), "360");
    EXPECT_EQ(again.txtRotate[1]->text(), "0");
    EXPECT_EQ(again.txtRotate[2]->text(), "12.345679");
}

TEST_F(FreeRotate, AHugeAngleEndsAndEmptyBoxesTurnByNothing)
{
    const int32_t b = AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    const std::vector<Vec3> before = BrushPositions(b);
    frmFreeRotate form(nullptr);
    form.show();
    // At this size neighbouring floats are 1024 apart, so taking 360 off rounds back to the same
    // number, and a loop doing that would never end. Only the range of the result is checked, as
    // the exact angle is already lost in rounding.
    form.txtRotate[0]->setText("9000000000");
    form.txtRotate[1]->setText("");
    form.txtRotate[2]->setText("abc");
    form.btnOkay_Click();
    EXPECT_GE(Settings.FreeRotateAngles.X, 0.0f);
    EXPECT_LE(Settings.FreeRotateAngles.X, 360.0f);

    // The first form turned the box, so a fresh one is needed to compare with the positions taken
    // at the start.
    InitBrushArrays();
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    frmFreeRotate zero(nullptr);
    zero.show();
    for (QLineEdit* box : zero.txtRotate) {
        // A lone minus can be typed but is no number, and it must count as 0.
        box->setText("-");
    }
    zero.btnOkay_Click();
    ExpectSamePositions(BrushPositions(b), before);
    // One step for each OK, including the one that turned by nothing.
    EXPECT_EQ(Undo.UndoCount, 2);
}

TEST_F(FreeRotate, OkWithTheSelectionEmptiedMeanwhileStillTakesASnapshot)
{
    const int32_t b = AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    const std::vector<Vec3> before = BrushPositions(b);
    frmFreeRotate form(nullptr);
    form.show();
    // The dialog was opened with a selection, but OK works with whatever is selected when it is
    // pressed, here nothing.
    UnselectAllBrushes();
    form.txtRotate[1]->setText("45");
    form.btnOkay_Click();
    EXPECT_EQ(Undo.UndoCount, 1);
    ExpectSamePositions(BrushPositions(b), before);
}

TEST_F(FreeRotate, CancelAndTheCloseBoxChangeNothing)
{
    const int32_t b = AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    const std::vector<Vec3> before = BrushPositions(b);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Both rounds share the fixture, so the counter starts again for each way of closing.
        refreshAlls = 0;
        frmFreeRotate form(nullptr);
        form.show();
        form.txtRotate[0]->setText("30");
        if (closeBox) {
            form.close();
        } else {
            QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(Settings.ShowRotationMarker);
        EXPECT_EQ(refreshAlls, 1);
        form.close();  // a second close unloads nothing
        // A further way to the unload, which must not refresh again either.
        form.reject();
        EXPECT_EQ(refreshAlls, 1);
    }
    EXPECT_EQ(Undo.UndoCount, 0);
    // The typed 30 was not stored; the angles still have their default of zero.
    ExpectVec3Eq(Settings.FreeRotateAngles, Vec3{});
    ExpectSamePositions(BrushPositions(b), before);
}

TEST_F(FreeRotate, KeysAreFilteredAndEnterGoesRoundTheBoxes)
{
    // German writes decimals with a comma, so a box filled or read through the default locale
    // would fail here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    Settings.FreeRotateAngles = Vec3{12.5f, 0, 0};
    frmFreeRotate form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Focus only moves between widgets of the active window, so the checks on focusWidget depend
    // on this.
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(QApplication::activeWindow(), &form);
    EXPECT_EQ(form.txtRotate[0]->text(), "12.5");  // never "12,5", which would read back as 12

    form.txtRotate[0]->setFocus();
    EXPECT_EQ(form.txtRotate[0]->selectedText(), "12.5");
    // The box's text is selected, so the first key replaces it. The letters, the comma and the
    // space are dropped, which leaves -12.5.
    QTest::keyClicks(form.txtRotate[0], "-1a2,.5 x");
    EXPECT_EQ(form.txtRotate[0]->text(), "-12.5");
    QTest::keyClick(form.txtRotate[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.txtRotate[1]);
    // Enter selects the text of the box it moves to, which is why the 90 typed later replaces the
    // 0 instead of joining it.
    EXPECT_EQ(form.txtRotate[1]->selectedText(), "0");
    QTest::keyClick(form.txtRotate[1], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.txtRotate[2]);
    QTest::keyClicks(form.txtRotate[2], "90");
    QTest::keyClick(form.txtRotate[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.txtRotate[0]);
    EXPECT_EQ(form.txtRotate[0]->selectedText(), "-12.5");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Undo.UndoCount, 0);

    form.btnOkay_Click();
    // The negative angle is brought into range by a full turn: -12.5 + 360 = 347.5.
    ExpectVec3Eq(Settings.FreeRotateAngles, Vec3{347.5f, 0, 90});
}

TEST_F(FreeRotate, TheTabOrderIsTheBoxesThenOkThenCancel)
{
    frmFreeRotate form(nullptr);
    const std::vector<QWidget*> expected = {form.txtRotate[0], form.txtRotate[1], form.txtRotate[2], form.btnOkay,
                                            form.btnCancel};
    EXPECT_EQ(TabOrder(&form), expected);
}

// ---- Both marker dialogs -----------------------------------------------------------

TEST_F(MarkerDialogTest, TheMarkerStaysShownWhileEitherDialogIsOpen)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    // Both orders of closing are tried, as the marker must depend on the count of open dialogs and
    // not on which of them goes first.
    for (const bool rotateFirst : {true, false}) {
        SCOPED_TRACE(rotateFirst);
        markerAtRefresh.clear();
        frmFreeRotate rotate(nullptr);
        frmMultiply multiply(nullptr);
        rotate.show();
        multiply.show();
        EXPECT_TRUE(Settings.ShowRotationMarker);
        // The two forms have different types, so one branch is cast to QDialog to give the
        // conditional a common type; otherwise it would not compile.
        QDialog& first = rotateFirst ? static_cast<QDialog&>(rotate) : multiply;
        QDialog& second = rotateFirst ? static_cast<QDialog&>(multiply) : rotate;
        first.close();
        EXPECT_TRUE(Settings.ShowRotationMarker);
        second.close();
        EXPECT_FALSE(Settings.ShowRotationMarker);
        // Each close refreshes once: the first while the marker is still shown for the other
        // dialog, the second after it has been hidden.
        EXPECT_EQ(markerAtRefresh, (std::vector<bool>{true, false}));
    }
    EXPECT_EQ(MarkerDialogs.Open, 0);
}

TEST_F(MarkerDialogTest, ADialogDeletedWithoutUnloadIsNoLongerCountedOpen)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    auto* rotate = new frmFreeRotate(nullptr);
    EXPECT_EQ(MarkerDialogs.Open, 1);
    // Deleted without being closed, as a parent would do it. The destructor lowers the count but
    // must not call RefreshAll.
    delete rotate;
    EXPECT_EQ(MarkerDialogs.Open, 0);
    EXPECT_EQ(refreshAlls, 0);
}

// ---- Multiply ----------------------------------------------------------------------

using Multiply = MarkerDialogTest;

TEST_F(Multiply, OpensWithTheLastValuesAndConsistentFinalBoxes)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 2, 2});
    Settings.MultiplyCount = 3;
    Settings.MultiplyMove = Vec3{0, 1, 0};
    Settings.MultiplyRotate = Vec3{0, 0, 0.1f};
    frmMultiply form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Multiply...");
    EXPECT_EQ(form.size(), QSize(517, 173));
    EXPECT_EQ(form.txtCount->text(), "3");
    // The final boxes are the count times the value for each copy: 3 * 1 = 3 here, and 3 * 0.1 =
    // 0.3 in the rotation row.
    EXPECT_EQ(Texts(form.txtMove), (std::vector<QString>{"0", "1", "0", "0", "3", "0"}));
    EXPECT_EQ(Texts(form.txtRotate), (std::vector<QString>{"0", "0", "0.1", "0", "0", "0.3"}));
    for (size_t i = 0; i < 6; ++i) {
        // With both toggles off, only the values for each copy can be edited.
        EXPECT_EQ(form.txtMove[i]->isEnabled(), i < 3);
        EXPECT_EQ(form.txtRotate[i]->isEnabled(), i < 3);
    }
    EXPECT_FALSE(form.chkMode[0]->isChecked() || form.chkMode[1]->isChecked());
    EXPECT_EQ(form.txtCount->maxLength(), 2);
    ExpectVec3Eq(Settings.RotationMarker, Vec3{1, 1, 1});
    EXPECT_TRUE(Settings.ShowRotationMarker);
}

TEST_F(Multiply, TheTabOrderEndsWithTheToggles)
{
    frmMultiply form(nullptr);
    std::vector<QWidget*> expected;
    for (const auto* row : {&form.txtMove, &form.txtRotate}) {
        expected.insert(expected.end(), row->begin(), row->begin() + 3);
    }
    // The final boxes are disabled at this point but keep their place in the order, ready for when
    // a toggle enables them.
    for (const auto* row : {&form.txtMove, &form.txtRotate}) {
        expected.insert(expected.end(), row->begin() + 3, row->end());
    }
    expected.insert(expected.end(), {form.txtCount, form.btnOkay, form.btnCancel, form.chkMode[0], form.chkMode[1]});
    EXPECT_EQ(TabOrder(&form), expected);
}

TEST_F(Multiply, TheTogglesSwapTheRowsBoxesWithoutRecomputing)
{
    frmMultiply form(nullptr);
    form.txtCount->setText("4");
    form.txtMove[0]->setText("1");
    ASSERT_EQ(form.txtMove[3]->text(), "4");
    // Switches only the move row; the rotation row has its own toggle and stays as it was.
    form.chkMode[0]->setChecked(true);
    EXPECT_FALSE(form.txtMove[0]->isEnabled());
    EXPECT_TRUE(form.txtMove[3]->isEnabled());
    EXPECT_TRUE(form.txtRotate[0]->isEnabled());
    EXPECT_EQ(Texts(form.txtMove), (std::vector<QString>{"1", "0", "0", "4", "0", "0"}));

    form.txtMove[3]->setText("2");
    // Typing a final value now sets the one for each copy: 2 / 4 = 0.5.
    EXPECT_EQ(Texts(form.txtMove), (std::vector<QString>{"0.5", "0", "0", "2", "0", "0"}));
    form.txtCount->setText("3");
    form.txtMove[3]->setText("1");
    // One third is shown with six decimals. The typed final value keeps its text and is not worked
    // out again from the rounded third.
    EXPECT_EQ(form.txtMove[0]->text(), "0.333333");
    EXPECT_EQ(form.txtMove[3]->text(), "1");
    // There is nothing to divide by, so the value for each copy becomes 0 while the final text
    // stays.
    form.txtCount->setText("0");
    EXPECT_EQ(form.txtMove[0]->text(), "0");

    form.chkMode[0]->setChecked(false);
    EXPECT_TRUE(form.txtMove[0]->isEnabled());
    EXPECT_FALSE(form.txtMove[3]->isEnabled());
    // Still 1, although 0 copies of 0 would give 0: the toggle itself computes nothing.
    EXPECT_EQ(form.txtMove[3]->text(), "1");
}

TEST_F(Multiply, OkMakesTheCopiesFromThePerCopyBoxesInOneUndoStep)
{
    Settings.SnapToGrid = false;
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    CopySelectedBrushes();
    {
        frmMultiply form(nullptr);
        form.show();
        form.txtCount->setText("4");
        form.chkMode[0]->setChecked(true);
        form.txtMove[3]->setText("2");
        // Far below the six decimals the boxes show; the stored rotation is expected to be zero.
        form.txtRotate[2]->setText("0.0000005");
        QTest::mouseClick(form.btnOkay, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    ASSERT_EQ(BrushCount(), 5);
    // The original and four copies, each 0.5 further along X, so the last one lands on the final
    // value of 2.
    const float xs[] = {0, 0.5f, 1, 1.5f, 2};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(BrushMin(i).X, xs[i]);
        // The selection moves on to the last copy and leaves the original.
        EXPECT_EQ(BrushAt(i).Selected, i == 4);
    }
    EXPECT_FALSE(ClipboardHasBrushes());
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_EQ(Settings.MultiplyCount, 4);
    ExpectVec3Eq(Settings.MultiplyMove, Vec3{0.5f, 0, 0});
    ExpectVec3Eq(Settings.MultiplyRotate, Vec3{0, 0, 0});
    EXPECT_FALSE(Settings.ShowRotationMarker);
    EXPECT_EQ(refreshAlls, 1);

    frmMultiply again(nullptr);
    // The toggle is not remembered. The dialog comes back with the values for each copy, and the
    // final one is worked out afresh as 4 * 0.5 = 2.
    EXPECT_FALSE(again.chkMode[0]->isChecked());
    EXPECT_EQ(Texts(again.txtMove), (std::vector<QString>{"0.5", "0", "0", "2", "0", "0"}));
}

TEST_F(Multiply, CountZeroMakesNoCopyButSnapshotsAndEmptiesTheBuffer)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    CopySelectedBrushes();
    frmMultiply form(nullptr);
    form.show();
    // The count is left at its default of 0, so a move on its own must not create a brush.
    form.txtMove[0]->setText("3");
    form.btnOkay_Click();
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_FALSE(ClipboardHasBrushes());
    EXPECT_EQ(Undo.UndoCount, 1);
}

TEST_F(Multiply, CancelChangesNothing)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    CopySelectedBrushes();
    frmMultiply form(nullptr);
    form.show();
    form.txtCount->setText("5");
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_EQ(BrushCount(), 1);
    // OK empties the brush clipboard, even with a count of zero, but Cancel has to leave it
    // filled.
    EXPECT_TRUE(ClipboardHasBrushes());
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_EQ(Settings.MultiplyCount, 0);
    EXPECT_FALSE(Settings.ShowRotationMarker);
}

TEST_F(Multiply, TypedKeysAreFilteredAndEnterPressesNothingUnderAGermanLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    frmMultiply form(nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(QApplication::activeWindow(), &form);

    form.txtCount->setFocus();
    form.txtCount->clear();
    QTest::keyClicks(form.txtCount, "abc");
    EXPECT_EQ(form.txtCount->text(), "");
    QTest::keyClicks(form.txtCount, "-1.23");
    // The minus and the point are dropped, and the limit of two characters then refuses the 3.
    EXPECT_EQ(form.txtCount->text(), "12");
    QTest::keyClick(form.txtCount, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());

    // Toggle 1 belongs to the rotation row and enables its final boxes; box 4 is the final Y
    // angle.
    form.chkMode[1]->setChecked(true);
    form.txtRotate[4]->setFocus();
    form.txtRotate[4]->selectAll();
    QTest::keyClicks(form.txtRotate[4], "-3,x.5");
    EXPECT_EQ(form.txtRotate[4]->text(), "-3.5");
    // Worked out from the count typed above: -3.5 / 12, rounded to six decimals.
    EXPECT_EQ(form.txtRotate[1]->text(), "-0.291667");  // "." whatever the locale
    QTest::keyClick(form.txtRotate[4], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form.isVisible());
    // Enter has been pressed in two kinds of box, and neither may have acted as OK.
    EXPECT_EQ(Undo.UndoCount, 0);
}

}  // namespace
