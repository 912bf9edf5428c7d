/*
 * Checks the arithmetic of the main window's layout on plain numbers, without opening a window.
 * Tables of cases go through three steps: placing the elements in twips for a given inner size,
 * layout and split, turning those rectangles into pixels, and turning a pointer position back into
 * a split. A separate sweep over many sizes checks that the minimum sizes hold. The expected
 * numbers depend on each other, so a changed margin or gap shows up in many rows at once.
 */
#include "editor/frmMainLayout.h"

#include "core/mSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// ---- The layout table ----------------------------------------------------------------

struct PaneRow {
    bool Shown;
    TwipsRect Rect;  // checked only when shown
};

// The fields up to SplitY are the input, the rest is the expected result.
struct LayoutCase {
    const char* Name;
    int32_t InnerW, InnerH;
    int16_t Layout;
    float SplitX, SplitY;
    int32_t AreaW, AreaH;
    TwipsRect Depth, List;
    // False for a layout number that is not known: the gauge and list are still placed, but no
    // pane is.
    bool PanesPlaced;
    // In four-way the panes share the area less 90 twips: 8970 - 90 = 8880, or 4440 each at a
    // split of 0.5. The second column starts 30 after the first, at 2160 + 4440 + 30 = 6630. An
    // odd 5505 splits into 2752 and 2753, so no twip is lost.
    PaneRow Preview, Top, Left, Front;
    // The handle is placed in four-way alone, 210 twips left of and above the corner of the lower
    // right pane: 6630 - 210 = 6420 and 3682 - 210 = 3472.
    bool HandleMoved;
    int32_t HandleLeft, HandleTop;
};

// For an inner width of 11880 the gauge keeps to the right edge, 11880 - 795 = 11085, and the list
// fills the rest beside the left column, 11880 - 2160 = 9720.
constexpr TwipsRect DesignDepth{11085, 900, 795, 5565};
constexpr TwipsRect DesignList{2160, 6495, 9720, 1365};
// A pane shown alone takes the area less 30 twips each way: 8970 - 30 = 8940 and 5595 - 30 = 5565.
constexpr TwipsRect DesignSingle{2160, 900, 8940, 5565};
constexpr PaneRow Hidden{false, {}};
// A window whose pane area is 45 x 405 twips: every minimum holds.
constexpr TwipsRect TinyDepth{3000, 900, 795, 3000};
// At an inner width of 2955 the list would be 795 wide, so the minimum of 3000 applies.
constexpr TwipsRect TinyList{2160, 3000, 3000, 1365};
// 45 - 30 leaves 15 twips, which is raised to the minimum of 1500. Panes in four-way have no such
// minimum and may shrink to 0.
constexpr TwipsRect TinySingle{2160, 900, 1500, 1500};

// clang-format off
const LayoutCase LayoutCases[] = {
    {"DesignFourWay",  11880, 8190, LayoutFourWay, 0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, true,
     {true, {2160, 900, 4440, 2752}}, {true, {6630, 900, 4440, 2752}},
     {true, {2160, 3682, 4440, 2753}}, {true, {6630, 3682, 4440, 2753}}, true, 6420, 3472},
    {"DesignTopAlone", 11880, 8190, LayoutTop,     0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, true,
     Hidden, {true, DesignSingle}, Hidden, Hidden, false, 0, 0},
    {"DesignLeftAlone", 11880, 8190, LayoutLeft,   0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, true,
     Hidden, Hidden, {true, DesignSingle}, Hidden, false, 0, 0},
    {"DesignFrontAlone", 11880, 8190, LayoutFront, 0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, true,
     Hidden, Hidden, Hidden, {true, DesignSingle}, false, 0, 0},
    {"Design3DAlone",  11880, 8190, Layout3D,      0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, true,
     {true, DesignSingle}, Hidden, Hidden, Hidden, false, 0, 0},
    {"SplitXAtOne",    11880, 8190, LayoutFourWay, 1.0f, 0.5f, 8970, 5595, DesignDepth, DesignList, true,
     {true, {2160, 900, 8880, 2752}}, {true, {11070, 900, 0, 2752}},
     {true, {2160, 3682, 8880, 2753}}, {true, {11070, 3682, 0, 2753}}, true, 10860, 3472},
    {"TinyFourWay",    2955, 3000, LayoutFourWay,  0.5f, 0.5f, 45, 405, TinyDepth, TinyList, true,
     {true, {2160, 900, 0, 157}}, {true, {2190, 900, 0, 157}},
     {true, {2160, 1087, 0, 158}}, {true, {2190, 1087, 0, 158}}, true, 1980, 877},
    {"TinyTopAlone",   2955, 3000, LayoutTop,      0.5f, 0.5f, 45, 405, TinyDepth, TinyList, true,
     Hidden, {true, TinySingle}, Hidden, Hidden, false, 0, 0},
    {"Tiny3DAlone",    2955, 3000, Layout3D,       0.5f, 0.5f, 45, 405, TinyDepth, TinyList, true,
     {true, TinySingle}, Hidden, Hidden, Hidden, false, 0, 0},
    {"UnknownLayout",  11880, 8190, 5,             0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, false,
     Hidden, Hidden, Hidden, Hidden, false, 0, 0},
    {"NegativeLayout", 11880, 8190, -1,            0.5f, 0.5f, 8970, 5595, DesignDepth, DesignList, false,
     Hidden, Hidden, Hidden, Hidden, false, 0, 0},
};
// clang-format on

// Test lists name a case by its row.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MainLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// The rectangle of a hidden pane is not compared, so its row can leave it empty.
void ExpectPane(const PanePlace& got, const PaneRow& want, const char* name)
{
    EXPECT_EQ(got.Shown, want.Shown) << name;
    if (want.Shown) {
        EXPECT_EQ(got.Rect, want.Rect) << name << ": " << got.Rect.Left << ", " << got.Rect.Top << " "
                                       << got.Rect.Width << " x " << got.Rect.Height;
    }
}

TEST_P(MainLayoutTable, PlacesEveryElement)
{
    const LayoutCase& c = GetParam();
    const MainLayout m = ComputeMainLayout(c.InnerW, c.InnerH, c.Layout, c.SplitX, c.SplitY);
    EXPECT_EQ(m.AreaW, c.AreaW);
    EXPECT_EQ(m.AreaH, c.AreaH);
    EXPECT_EQ(m.Depth, c.Depth);
    EXPECT_EQ(m.TextureList, c.List);
    EXPECT_EQ(m.PanesPlaced, c.PanesPlaced);
    ExpectPane(m.Panes[PanePreview], c.Preview, "preview");
    ExpectPane(m.Panes[PaneTopView], c.Top, "top");
    ExpectPane(m.Panes[PaneLeftView], c.Left, "left");
    ExpectPane(m.Panes[PaneFrontView], c.Front, "front");
    EXPECT_EQ(m.HandleMoved, c.HandleMoved);
    if (c.HandleMoved) {
        EXPECT_EQ(m.HandleLeft, c.HandleLeft);
        EXPECT_EQ(m.HandleTop, c.HandleTop);
    }
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MainLayoutTable, ::testing::ValuesIn(LayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.Name); });

TEST(MainLayout, MinimumsHoldWhateverTheSize)
{
    // Some sizes sit exactly where a minimum starts to apply: 3795 - 795 = 3000 for the gauge's
    // left edge, and 5160 - 2160 = 3000 for the list's width.
    for (const int32_t w : {0, 1500, 3000, 3795, 5160, 11880, 30000}) {
        for (const int32_t h : {0, 1500, 3000, 4695, 8190, 30000}) {
            const MainLayout m = ComputeMainLayout(w, h, LayoutFourWay, 0.5f, 0.5f);
            EXPECT_GE(m.Depth.Left, 3000);
            EXPECT_GE(m.Depth.Height, 3000);
            EXPECT_GE(m.TextureList.Top, 3000);
            EXPECT_GE(m.TextureList.Width, 3000);
            // At a size of 0 the pane area itself is negative, and that must not reach the widths
            // and heights.
            for (const PanePlace& p : m.Panes) {
                EXPECT_GE(p.Rect.Width, 0);
                EXPECT_GE(p.Rect.Height, 0);
            }
        }
    }
}

// ---- Twips to pixels -----------------------------------------------------------------

struct PixelCase {
    // A pixel is 15 twips. For the left view the top is 3682 / 15 = 245.47, so 245, and the bottom
    // is 6435 / 15 = 429, which gives a height of 184.
    const char* Name;
    TwipsRect Twips;
    QRect Pixels;
};

// clang-format off
const PixelCase PixelCases[] = {
    {"Preview",     {2160, 900, 4440, 2752},  QRect(144, 60, 296, 183)},
    {"TopView",     {6630, 900, 4440, 2752},  QRect(442, 60, 296, 183)},
    {"LeftView",    {2160, 3682, 4440, 2753}, QRect(144, 245, 296, 184)},
    {"FrontView",   {6630, 3682, 4440, 2753}, QRect(442, 245, 296, 184)},
    {"DepthGauge",  {11085, 900, 795, 5565},  QRect(739, 60, 53, 371)},
    {"TextureList", {2160, 6495, 9720, 1365}, QRect(144, 433, 648, 91)},
    {"ZeroWidth",   {11070, 900, 0, 2752},    QRect(738, 60, 0, 183)},
};
// clang-format on

TEST(TwipsRectToPixels, RoundsEdgesNotSizes)
{
    for (const PixelCase& c : PixelCases) {
        EXPECT_EQ(TwipsRectToPixels(c.Twips), c.Pixels) << c.Name;
    }
}

// ---- The split from the pointer ------------------------------------------------------

struct SplitCase {
    const char* Name;
    // Halves of a twip occur, as in 900 + 2797.5, so the pointer is not held in integers.
    double X, Y;
    int32_t AreaW, AreaH;
    // The split is the distance from the pane origin over the area: (6645 - 2160) / 8970 = 0.5.
    // With a negative area, -160 / -45 is about 3.6 and is held at 1.
    float WantX, WantY;
};

// clang-format off
const SplitCase SplitCases[] = {
    {"Middle",            2160 + 4485, 900 + 2797.5, 8970, 5595, 0.5f,  0.5f},
    {"PastTheRightEnd",   20000,       900,          8970, 5595, 1.0f,  0.0f},
    {"LeftOfTheOrigin",   0,           0,            8970, 5595, 0.0f,  0.0f},
    {"QuarterAcross",     2160 + 2242.5, 900 + 5595, 8970, 5595, 0.25f, 1.0f},
    {"NoPaneWidth",       5000,        900 + 2797.5, 0,    5595, 0.3f,  0.5f},
    {"NoPaneHeight",      2160 + 4485, 3000,         8970, 0,    0.5f,  0.7f},
    {"NegativeArea",      2000,        800,          -45,  -100, 1.0f,  1.0f},
};
// clang-format on

TEST(SplitFromPoint, FractionOfThePaneAreaHeldWithinZeroToOne)
{
    for (const SplitCase& c : SplitCases) {
        // An area of 0 in one direction must leave that split as it was. These uneven starting
        // values make an untouched result recognisable.
        float x = 0.3f;
        float y = 0.7f;
        SplitFromPoint(c.X, c.Y, c.AreaW, c.AreaH, LayoutElements{}, x, y);
        EXPECT_FLOAT_EQ(x, c.WantX) << c.Name;
        EXPECT_FLOAT_EQ(y, c.WantY) << c.Name;
    }
}

}  // namespace
