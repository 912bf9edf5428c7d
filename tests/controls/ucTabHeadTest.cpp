/*
 * Tests a tab strip and the pages it switches. LayoutTabStrip turns title widths, the selected tab
 * and the strip width into lines in twips, and ExpectStrip compares them with written-out tables;
 * the painting test divides by 15 to find the same lines in pixels. The strip is not given its
 * pages: it selects the clicked tab and emits TabClick, and the owner's handler shows the matching
 * page.
 */
#include "controls/ucTabContainer.h"
#include "controls/ucTabHead.h"

#include "ControlTestSupport.h"
#include "controls/ControlPaint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>

#include <optional>
#include <vector>

namespace {

constexpr int Width = 6000;

// The lines of one tab in twips; a hidden left edge is written as an empty line.
struct Tab {
    QPoint title;
    QLine left;
    QLine top;
    QLine right;
    bool slanted;
};

// borderLeft: none when the base line has no gap.
void ExpectStrip(const TabStripGeometry& g, const std::vector<Tab>& tabs, std::optional<QLine> borderLeft,
                 QLine borderRight, const char* name)
{
    // ASSERT rather than EXPECT, because the loop below indexes g.Tabs by the size of tabs.
    ASSERT_EQ(g.Tabs.size(), tabs.size()) << name;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const TabPlace& got = g.Tabs[i];
        const Tab& want = tabs[i];
        EXPECT_EQ(got.Title, want.title) << name << " tab " << i;
        EXPECT_EQ(got.LeftShown, !want.left.isNull()) << name << " tab " << i;
        if (got.LeftShown) {
            EXPECT_EQ(got.Left, want.left) << name << " tab " << i;
        }
        EXPECT_EQ(got.Top, want.top) << name << " tab " << i;
        EXPECT_EQ(got.Right, want.right) << name << " tab " << i;
        EXPECT_EQ(got.Slanted, want.slanted) << name << " tab " << i;
    }
    // An absent line needs the optional: Base(0, 0), expected when the first tab is selected, has
    // equal end points and so is itself a null QLine.
    EXPECT_EQ(g.BorderLeftShown, borderLeft.has_value()) << name;
    if (g.BorderLeftShown && borderLeft) {
        EXPECT_EQ(g.BorderLeft, *borderLeft) << name;
    }
    EXPECT_EQ(g.BorderRight, borderRight) << name;
}

QLine Base(int from, int to)
{
    // The base line lies at 360 twips, which is 24 pixels: the last row of a 25 pixel strip.
    return QLine(from, 360, to, 360);
}

}  // namespace

// ---- Strip geometry (twips) -----------------------------------------------------------

TEST(TabStripLayout, ThreeTabsFirstSelected)
{
    // A title starts 30 right of its tab's left edge, and the top line ends 60 past the title: 30
    // + 600 + 60 = 690. The selected tab then slants down to 690 + 360 = 1050. Its right neighbour
    // has its title 45 past that foot, at 1095, but its top line already starts at 690 + 75 = 765,
    // and it shows no left edge because the slant stands there. A tab after a straight one starts
    // 15 past its edge: 2055 + 15 = 2070.
    ExpectStrip(LayoutTabStrip({600, 900, 750}, 0, Width),
                {
                    {{30, 60},    {0, 0, 0, 360},        {0, 0, 690, 0},       {690, 0, 1050, 360},    true},
                    {{1095, 120}, {},                    {765, 60, 2055, 60},  {2055, 60, 2055, 360},  false},
                    {{2100, 120}, {2070, 60, 2070, 360}, {2070, 60, 2910, 60}, {2910, 60, 2910, 360},  false},
                },
                Base(0, 0), Base(1050, Width), "three tabs, tab 0");
}

TEST(TabStripLayout, ThreeTabsSecondSelected)
{
    // Unselected tabs stand 60 lower, in top line and title alike. The base line now has a left
    // part, from 0 to the selected tab's left edge at 705, and resumes at the foot of its slant,
    // 1695 + 360 = 2055.
    ExpectStrip(LayoutTabStrip({600, 900, 750}, 1, Width),
                {
                    {{30, 120},   {0, 60, 0, 360},       {0, 60, 690, 60},     {690, 60, 690, 360},    false},
                    {{735, 60},   {705, 0, 705, 360},    {705, 0, 1695, 0},    {1695, 0, 2055, 360},   true},
                    {{2100, 120}, {},                    {1770, 60, 2910, 60}, {2910, 60, 2910, 360},  false},
                },
                Base(0, 705), Base(2055, Width), "three tabs, tab 1");
}

TEST(TabStripLayout, OneTwoAndFiveTabs)
{
    ExpectStrip(LayoutTabStrip({600}, 0, Width),
                {
                    {{30, 60}, {0, 0, 0, 360}, {0, 0, 690, 0}, {690, 0, 1050, 360}, true},
                },
                Base(0, 0), Base(1050, Width), "one tab");
    ExpectStrip(LayoutTabStrip({600, 900}, 1, Width),
                {
                    {{30, 120}, {0, 60, 0, 360},    {0, 60, 690, 60}, {690, 60, 690, 360},  false},
                    {{735, 60}, {705, 0, 705, 360}, {705, 0, 1695, 0}, {1695, 0, 2055, 360}, true},
                },
                Base(0, 705), Base(2055, Width), "two tabs, the last selected");
    // The tab two places after the selected one has its left edge again: 3465 + 15 = 3480.
    ExpectStrip(LayoutTabStrip({600, 600, 600, 900, 600}, 2, Width),
                {
                    {{30, 120},   {0, 60, 0, 360},       {0, 60, 690, 60},     {690, 60, 690, 360},    false},
                    {{735, 120},  {705, 60, 705, 360},   {705, 60, 1395, 60},  {1395, 60, 1395, 360},  false},
                    {{1440, 60},  {1410, 0, 1410, 360},  {1410, 0, 2100, 0},   {2100, 0, 2460, 360},   true},
                    {{2505, 120}, {},                    {2175, 60, 3465, 60}, {3465, 60, 3465, 360},  false},
                    {{3510, 120}, {3480, 60, 3480, 360}, {3480, 60, 4170, 60}, {4170, 60, 4170, 360},  false},
                },
                Base(0, 1410), Base(2460, Width), "five tabs, the middle selected");
}

TEST(TabStripLayout, NoTabOrNoSelectedTabLeavesTheBaseLineWhole)
{
    ExpectStrip(LayoutTabStrip({}, 0, Width), {}, std::nullopt, Base(0, Width), "no tabs");
    // Index 7 matches neither of the two tabs, so the base line gets no gap, and tab 1, with no
    // slant before it, shows its left edge.
    const TabStripGeometry g = LayoutTabStrip({600, 900}, 7, Width);
    EXPECT_FALSE(g.BorderLeftShown);
    EXPECT_EQ(g.BorderRight, Base(0, Width));
    EXPECT_FALSE(g.Tabs[0].Slanted);
    EXPECT_TRUE(g.Tabs[1].LeftShown);
}

TEST(TabPageLayout, FrameOnThreeSides)
{
    const std::array<QLine, 3> border = TabContainerBorder(200, 133);
    EXPECT_EQ(border[0], QLine(0, 0, 0, 133));
    EXPECT_EQ(border[1], QLine(0, 132, 200, 132));
    EXPECT_EQ(border[2], QLine(199, 0, 199, 133));
}

// ---- The controls ---------------------------------------------------------------------

class TabHeadTest : public ControlPaintTest {};

TEST_F(TabHeadTest, TitlesAreMeasuredOnceWithTheirPadding)
{
    ucTabHead strip;
    strip.resize(400, 25);
    strip.AddTab(QStringLiteral("General"));
    strip.AddTab(QStringLiteral("Color Scheme"));
    const QFontMetrics metrics(ControlFont(false));
    const TabStripGeometry g = strip.Layout();
    ASSERT_EQ(strip.TabCount(), 2);
    // One space on both sides is part of the measured text, and * 15 turns the pixels into twips.
    EXPECT_EQ(g.Tabs[0].TitleWidth, metrics.horizontalAdvance(QStringLiteral(" General ")) * 15);
    EXPECT_EQ(g.Tabs[1].TitleWidth, metrics.horizontalAdvance(QStringLiteral(" Color Scheme ")) * 15);
    // A title at y 60 rather than 120 means that the first tab starts out selected.
    EXPECT_EQ(g.Tabs[0].Title, QPoint(30, 60));
    EXPECT_EQ(strip.focusPolicy(), Qt::NoFocus);
}

TEST_F(TabHeadTest, PaintsTheSlantAndTheGapUnderTheSelectedTab)
{
    ucTabHead strip;
    strip.resize(400, 25);
    strip.AddTab(QStringLiteral("Groups"));
    strip.AddTab(QStringLiteral("Brushes"));
    ShowAndWait(strip);
    const TabPlace tab = strip.Layout().Tabs[0];
    const QImage image = Drawn(strip);
    const QPoint slantTop = tab.Right.p1() / 15;
    // The slant goes one pixel right per pixel down, as 360 by 360 twips is 24 by 24 pixels. Row
    // 24 is left out because it belongs to the base line.
    for (int k = 0; k < 24; k += 6) {
        EXPECT_TRUE(HasSystemColor(image, slantTop.x() + k, k, COLOR_3DSHADOW)) << k;
    }
    EXPECT_TRUE(HasSystemColor(image, 0, 10, COLOR_3DHIGHLIGHT));              // tab 0's left edge
    EXPECT_TRUE(HasSystemColor(image, 10, 24, COLOR_3DFACE));                  // the gap
    EXPECT_TRUE(HasSystemColor(image, 390, 24, COLOR_3DHIGHLIGHT));            // the base line
    const QPoint rightEdge = strip.Layout().Tabs[1].Right.p1() / 15;
    EXPECT_TRUE(HasSystemColor(image, rightEdge.x(), 10, COLOR_3DDKSHADOW));  // tab 1 stands straight
}

TEST_F(TabHeadTest, AStripWithoutTabsShowsOnlyTheBaseLine)
{
    ucTabHead strip;
    strip.resize(300, 25);
    ShowAndWait(strip);
    const QImage image = Drawn(strip);
    EXPECT_TRUE(HasSystemColor(image, 0, 24, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, 299, 24, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, 0, 10, COLOR_3DFACE));
}

TEST_F(TabHeadTest, ATabClickShowsOnlyThatTabsPage)
{
    QWidget dialog;
    dialog.resize(400, 200);
    auto* strip = new ucTabHead(&dialog);
    strip->setGeometry(0, 0, 400, 25);
    std::vector<ucTabContainer*> pages;
    std::vector<QLabel*> contents;
    for (const char* title : {"Code Template", "Preview", "Reference"}) {
        strip->AddTab(QString::fromLatin1(title));
        auto* page = new ucTabContainer(&dialog);
        // The page starts on the strip's last row, y 24, where the base line is drawn.
        page->setGeometry(0, 24, 400, 170);
        contents.push_back(new QLabel(QString::fromLatin1(title), page));
        pages.push_back(page);
    }
    // The owner's handler, as the dialogs write it.
    std::vector<int> selectedDuringClick;
    QObject::connect(strip, &ucTabHead::TabClick, [&](int lTab) {
        for (size_t i = 0; i < pages.size(); ++i) {
            pages[i]->setVisible(static_cast<int>(i) == lTab);
        }
        // Records -1 if the strip has not yet selected the tab when the signal arrives.
        selectedDuringClick.push_back(strip->Layout().Tabs[static_cast<size_t>(lTab)].Slanted ? lTab : -1);
    });
    ShowAndWait(dialog);
    QSignalSpy clicks(strip, &ucTabHead::TabClick);

    // Layout() is asked again for every click because selecting a tab moves the titles. Title / 15
    // gives pixels and TitleWidth / 30 is half the width in pixels, so a title of 900 twips adds
    // 30.
    const auto titleCentre = [&](int tab) {
        const TabPlace place = strip->Layout().Tabs[static_cast<size_t>(tab)];
        return place.Title / 15 + QPoint(place.TitleWidth / 30, 6);
    };
    QTest::mouseClick(strip, Qt::LeftButton, {}, titleCentre(2));
    // A label is invisible once its page is hidden, so the contents stand for their pages.
    EXPECT_FALSE(contents[0]->isVisible());
    EXPECT_FALSE(contents[1]->isVisible());
    EXPECT_TRUE(contents[2]->isVisible());
    EXPECT_TRUE(strip->Layout().Tabs[2].Slanted);

    QTest::mouseClick(strip, Qt::LeftButton, {}, titleCentre(2));  // the selected tab again
    QTest::mouseClick(strip, Qt::LeftButton, {}, titleCentre(0));
    EXPECT_TRUE(contents[0]->isVisible());
    EXPECT_FALSE(contents[2]->isVisible());
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(2).at(0).toInt(), 0);
    // The clicked tab is already selected when the handler runs.
    EXPECT_EQ(selectedDuringClick, (std::vector<int>{2, 2, 0}));

    // Beside the titles, or with the other button: nothing.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(395, 10));
    // Tab 1 is not selected at this point, so taking the right click would show twice: in the
    // count and in the slant leaving tab 0.
    QTest::mouseClick(strip, Qt::RightButton, {}, titleCentre(1));
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(strip->Layout().Tabs[0].Slanted);
}

TEST_F(TabHeadTest, APageIsFramedOnThreeSides)
{
    ucTabContainer page;
    page.resize(200, 133);
    ShowAndWait(page);
    const QImage image = Drawn(page);
    ExpectEtchedFrame(image, 200, 133);
    EXPECT_TRUE(HasSystemColor(image, 100, 0, COLOR_3DFACE));  // nothing along the top
    EXPECT_EQ(page.focusPolicy(), Qt::NoFocus);
}
