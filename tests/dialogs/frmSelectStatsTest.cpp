/*
 * Tests two dialogs against small scenes built in code. The selection tests make unit boxes with
 * BoxAt, open frmSelect, read its lists with Rows or mark rows with Choose, then run OK or Cancel
 * and look at the brushes' Selected flags and the global Settings. The statistics tests construct
 * frmStats without showing it and read its label texts and bar widths. Both suites build on
 * SceneTest, and StatsDialog also puts back the default locale that one of its tests changes.
 */
#include "dialogs/frmSelect.h"
#include "dialogs/frmStats.h"

#include "controls/ucTabContainer.h"
#include "controls/ucTabHead.h"
#include "core/mSettings.h"
#include "render/mViewRefresh.h"
#include "support/SceneFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SelectDialog : public SceneTest {};

std::vector<std::string> Rows(const QListWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i) {
        rows.push_back(list->item(i)->text().toStdString());
    }
    return rows;
}

// Adds to the list's selection and leaves rows already chosen alone. The text must match exactly,
// case and padding spaces included; without a match nothing is selected and nothing fails here.
void Choose(QListWidget* list, const char* text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == QString::fromLatin1(text)) {
            list->item(i)->setSelected(true);
        }
    }
}

// Makes a four-sided prism one unit on each side, standing from y to y + 1, and returns its index.
// Boxes with different y values give the depth range something to measure.
int32_t BoxAt(float y, const char* group)
{
    const int32_t b = CreatePrismBrush(Vec3{0, y, 0}, Vec3{1, y + 1, 1}, 4);
    BrushAt(b).Group = group;
    return b;
}

TEST_F(SelectDialog, ListsTheObjectOnThreePages)
{
    BoxAt(0, "b");
    BoxAt(0, "A");
    BoxAt(0, "c");
    frmSelect form(nullptr, {});
    EXPECT_EQ(form.windowTitle(), "Select Brushes...");
    EXPECT_EQ(form.size(), QSize(225, 249));
    EXPECT_EQ(form.TabHeader->TabCount(), 3);
    // The non-grouped row heads the list although each box here has a group, and the names follow
    // in sorted order, not in the order b, A, c in which they were made.
    EXPECT_EQ(Rows(form.lstGroups), (std::vector<std::string>{" <Non-Grouped-Brushes> ", "A", "b", "c"}));
    EXPECT_EQ(Rows(form.lstBrushes), (std::vector<std::string>{"Brush-0000", "Brush-0001", "Brush-0002"}));
    EXPECT_EQ(Rows(form.lstTextures), (std::vector<std::string>{" <Non-Textured> "}));
    EXPECT_EQ(form.lstGroups->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(SelectDialog, OkAppliesTheRowsOfEveryPageAndFitsTheGauge)
{
    BoxAt(0, "Wood");  // 0
    BoxAt(2, "WOOD");  // 1
    BoxAt(4, "");      // 2
    BoxAt(6, "Other"); // 3
    BoxAt(8, "Other"); // 4
    BrushAt(4).Selected = true;  // kept: OK adds to the selection
    // Cleared so that the check after OK shows whether selecting alone marks the scene as
    // modified.
    Settings.SceneModified = false;
    int refreshes = 0;
    frmSelect form(nullptr, [&] { ++refreshes; });
    form.show();
    const TabPlace tab = form.TabHeader->Layout().Tabs.at(1);
    // The tab layout is in units of 15 to the pixel, so this point lies at the middle of the
    // title's width and 90 / 15 = 6 pixels below its top.
    const QPoint brushesTab((tab.Title.x() + tab.TitleWidth / 2) / 15, (tab.Title.y() + 90) / 15);
    // Without a hit on tab 1 the click below would test nothing, so the test stops here.
    ASSERT_EQ(form.TabHeader->TabAt(brushesTab), 1);
    // "Wood" and "WOOD" count as one group, so this single row stands for brushes 0 and 1.
    Choose(form.lstGroups, "Wood");
    QTest::mouseClick(form.TabHeader, Qt::LeftButton, {}, brushesTab);
    EXPECT_FALSE(form.ucTab[0]->isVisible());
    Choose(form.lstBrushes, "Brush-0002");
    EXPECT_EQ(form.lstGroups->selectedItems().size(), 1);  // a page switch keeps the rows chosen
    form.btnOkay_Click();

    std::vector<bool> selected;
    for (const Brush& b : Scene.Brushes) {
        selected.push_back(b.Selected);
    }
    // Brushes 0 and 1 come from the group row, 2 from the brush row and 4 from its earlier
    // selection. Brush 3 shares the group of 4 but was never chosen.
    EXPECT_EQ(selected, (std::vector<bool>{true, true, true, false, true}));
    EXPECT_EQ(Settings.DepthLow, 0.0f);
    // The selected boxes reach from y = 0 (brush 0) to y = 8 + 1 (brush 4).
    EXPECT_EQ(Settings.DepthHigh, 9.0f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SelectDialog, ATabClickShowsOnlyItsPage)
{
    frmSelect form(nullptr, {});
    // Children of a hidden window report isVisible() as false, so the form has to be shown before
    // its pages are checked.
    form.show();
    for (int page = 2; page >= 0; --page) {
        form.TabHeader_TabClick(page);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form.ucTab[static_cast<size_t>(i)]->isVisible(), i == page);
        }
    }
}

TEST_F(SelectDialog, CancelSelectsNothing)
{
    BoxAt(0, "");
    frmSelect form(nullptr, {});
    form.show();
    // This row covers the box with the empty group, so OK would have selected it; only Cancel
    // keeps the flag false.
    Choose(form.lstGroups, " <Non-Grouped-Brushes> ");
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(BrushAt(0).Selected);
    EXPECT_FALSE(form.isVisible());
}

class StatsDialog : public SceneTest {
protected:
    void TearDown() override
    {
        // The default locale belongs to the whole process, so a changed one would leak into later
        // tests.
        QLocale::setDefault(QLocale::system());
        SceneTest::TearDown();
    }
};

TEST_F(StatsDialog, AnEmptyObjectFillsOnlyTheTextureTotal)
{
    frmStats form(nullptr, 7);
    EXPECT_EQ(form.windowTitle(), "Object Statistics...");
    for (int i : {StatBrushes, StatTriangles, StatPolygons, StatTexturesUsed}) {
        EXPECT_EQ(form.lblValue[static_cast<size_t>(i)]->text(), "0");
        // The form is never shown, so isVisibleTo asks whether the bar would appear with it. The
        // product is 0 when the bar is hidden or has no width; either is accepted.
        EXPECT_EQ(form.lblGraph[static_cast<size_t>(i)]->width() * form.lblGraph[static_cast<size_t>(i)]->isVisibleTo(&form), 0);
    }
    QLabel* total = form.lblGraph[StatTexturesTotal];
    EXPECT_EQ(total->width(), 301);
    EXPECT_EQ(form.lblValue[StatTexturesTotal]->text(), "7");
    EXPECT_EQ(form.lblValue[StatTexturesTotal]->x(), total->x() + 301 + 4);
}

TEST_F(StatsDialog, BarsOfAGroupShareOneScale)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    frmStats form(nullptr, 1);
    EXPECT_EQ(form.lblValue[StatTriangles]->text(), "12");
    EXPECT_EQ(form.lblValue[StatVertices]->text(), "8");
    EXPECT_EQ(form.lblValue[StatPolygons]->text(), "6");
    EXPECT_EQ(form.lblGraph[StatTriangles]->width(), 301);
    // The largest count of the group fills 301 pixels and the others scale to it: 301 * 8 / 12 =
    // 200.67, rounded to 201.
    EXPECT_EQ(form.lblGraph[StatVertices]->width(), 201);  // 8 / 12 of 301
    // One brush fills the whole bar because this group has its own scale; measured against the 12
    // triangles it would be about 25 pixels wide.
    EXPECT_EQ(form.lblGraph[StatBrushes]->width(), 301);
    EXPECT_EQ(form.lblGraph[StatBoxes]->width(), 301);
    EXPECT_EQ(form.lblValue[StatVertices]->x(), form.lblGraph[StatVertices]->x() + 201 + 4);
}

TEST_F(StatsDialog, CountsUseTheLocalesThousandsSeparator)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatCount(1234567), "1,234,567");
    EXPECT_EQ(FormatCount(0), "0");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FormatCount(1234567), "1.234.567");
}

}  // namespace
