/*
 * Checks a status bar split into fields, first as plain arithmetic on StatusFieldPlaces, then on a
 * real ucStatusBar whose painting is read back pixel by pixel. The first field is a spring that
 * takes the width the others leave; the rest keep their minimum widths. StatusBarTest sets up a
 * shown bar, 792 wide with the MainWindowFields, before each of its tests, so positions such as
 * 534 or 726 follow from the layout table.
 */
#include "controls/ucStatusBar.h"

#include "ControlTestSupport.h"
#include "controls/ControlPaint.h"

#include <QFontMetrics>

#include <vector>

namespace {

const std::vector<int> MainWindowFields = {200, 50, 60, 60, 60};

struct Place {
    int left;
    int width;
    bool operator==(const Place&) const = default;
};

// Keeps just the left and width of the text boxes; the heights 22 and 13 are fixed because these
// cases look at horizontal places alone.
std::vector<Place> TextPlaces(const std::vector<int>& minWidths, int width)
{
    std::vector<Place> places;
    for (const StatusFieldGeometry& g : StatusFieldPlaces(minWidths, width, 22, 13)) {
        places.push_back({g.Text.left(), g.Text.width()});
    }
    return places;
}

}  // namespace

// ---- Layout ---------------------------------------------------------------------------

TEST(StatusBarLayout, FieldsByWidthSpringAndCut)
{
    // A field takes its width plus 6. The spring gets the bar width less the other widths and 6
    // per field: 792 - 230 - 30 = 532. It may fall up to 6 short of its minimum, so 256 - 50 - 12
    // = 194 still passes for 200, but the 193 at width 255 does not. Then the first field gets its
    // full minimum and the fields run on past the bar's right end.
    struct Case {
        const char* name;
        std::vector<int> minWidths;
        int width;
        std::vector<Place> texts;
    } cases[] = {
        {"main window, 792 wide",        MainWindowFields, 792, {{0, 532}, {538, 50}, {594, 60}, {660, 60}, {726, 60}}},
        {"main window, 300 wide: cut",   MainWindowFields, 300, {{0, 200}, {206, 50}, {262, 60}, {328, 60}, {394, 60}}},
        {"spring just at its minimum",   {200, 50},        256, {{0, 194}, {200, 50}}},
        {"spring within min + 6",        {200, 50},        259, {{0, 197}, {203, 50}}},
        {"spring one short: from left",  {200, 50},        255, {{0, 200}, {206, 50}}},
        {"one field",                    {200},            500, {{0, 494}}},
        {"one field, narrower bar",      {200},            100, {{0, 200}}},
        {"no fields",                    {},               500, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextPlaces(c.minWidths, c.width), c.texts) << c.name;
    }
}

TEST(StatusBarLayout, SeparatorsStandRightOfEveryFieldButTheLast)
{
    const std::vector<StatusFieldGeometry> places = StatusFieldPlaces(MainWindowFields, 792, 22, 13);
    // The dark line is 2 past the end of its field's text box, 0 + 532 + 2 = 534, with the light
    // one beside it; the next text starts 4 further on, at 538.
    const int darkX[] = {534, 590, 656, 722};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(places[static_cast<size_t>(i)].Separated) << i;
        EXPECT_EQ(places[static_cast<size_t>(i)].Dark, QLine(darkX[i], 3, darkX[i], 22)) << i;
        EXPECT_EQ(places[static_cast<size_t>(i)].Light, QLine(darkX[i] + 1, 3, darkX[i] + 1, 22)) << i;
        EXPECT_EQ(places[static_cast<size_t>(i)].Text.top(), 4) << i;
        EXPECT_EQ(places[static_cast<size_t>(i)].Text.height(), 13) << i;
    }
    EXPECT_FALSE(places[4].Separated);
    EXPECT_FALSE(StatusFieldPlaces({200}, 500, 22, 13)[0].Separated);
    EXPECT_EQ(StatusBarBorder(792), QLine(0, 0, 792, 0));
}

// ---- The control ----------------------------------------------------------------------

class StatusBarTest : public ControlPaintTest {
protected:
    void SetUp() override
    {
        ControlPaintTest::SetUp();
        bar_ = std::make_unique<ucStatusBar>();
        bar_->resize(792, StatusBarDesignHeight);
        for (const int w : MainWindowFields) {
            bar_->CreateField(w, 0, false);
        }
        ShowAndWait(*bar_);
    }
    void TearDown() override
    {
        // The widget goes before the base fixture tears down, the reverse of SetUp.
        bar_.reset();
        ControlPaintTest::TearDown();
    }
    std::unique_ptr<ucStatusBar> bar_;
};

TEST_F(StatusBarTest, PaintsTheTopLineAndTheEtchedSeparators)
{
    const QImage image = Drawn(*bar_);
    EXPECT_TRUE(HasSystemColor(image, 300, 0, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, 534, 2, COLOR_3DFACE));
    // The lines start at y 3, so y 2 still shows plain face; dark, light and face then follow from
    // x 534 to 536.
    EXPECT_TRUE(HasSystemColor(image, 534, 3, COLOR_3DDKSHADOW));
    EXPECT_TRUE(HasSystemColor(image, 535, 21, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, 536, 10, COLOR_3DFACE));
    EXPECT_TRUE(HasSystemColor(image, 780, 10, COLOR_3DFACE));  // no separator after the last
}

TEST_F(StatusBarTest, FieldsFollowTheWidth)
{
    bar_->resize(300, StatusBarDesignHeight);
    const std::vector<StatusFieldGeometry> places = bar_->FieldPlaces();
    ASSERT_EQ(places.size(), 5u);
    // At 300 the spring would get 300 - 230 - 30 = 40, far below 200, so the last field starts at
    // 394, outside the bar.
    EXPECT_EQ(places[4].Text.left(), 394);
    bar_->resize(792, StatusBarDesignHeight);
    EXPECT_EQ(bar_->FieldPlaces()[4].Text.left(), 726);
}

TEST_F(StatusBarTest, TextBandsAreNeverLowerThanTheFont)
{
    const int height = bar_->FieldPlaces()[0].Text.height();
    EXPECT_GE(height, 13);
    EXPECT_GE(height, QFontMetrics(ControlFont(true)).height());
}

TEST_F(StatusBarTest, UpdateAndBoldChangeTheirFieldOnly)
{
    bar_->UpdateField(2, QStringLiteral("X: 12.50"));
    bar_->BoldField(2, true);
    EXPECT_EQ(bar_->FieldText(2), QStringLiteral("X: 12.50"));
    EXPECT_TRUE(bar_->FieldBold(2));
    EXPECT_FALSE(bar_->FieldBold(1));
    EXPECT_EQ(bar_->FieldText(1), QString());

    // The text is drawn in its field's band, in the label text colour.
    const QRect band = bar_->FieldPlaces()[2].Text;
    const QImage image = Drawn(*bar_);
    int inked = 0;
    // QRect's right() and bottom() are the last pixel inside, hence the <= in both loops.
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            inked += HasSystemColor(image, x, y, COLOR_BTNTEXT) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0);

    // Bold and plain text paint differently.
    bar_->BoldField(2, false);
    EXPECT_NE(Drawn(*bar_).copy(band), image.copy(band));
}

TEST_F(StatusBarTest, FieldNumbersOutOfRangeDoNothing)
{
    bar_->UpdateField(0, QStringLiteral("Ready"));
    const QImage before = Drawn(*bar_);
    // Five fields are numbered 0 to 4, so 5 is the first number past the end.
    for (const int i : {-1, 5, 6, 32767}) {
        bar_->UpdateField(i, QStringLiteral("lost"));
        bar_->BoldField(i, true);
        EXPECT_EQ(bar_->FieldText(i), QString()) << i;
        EXPECT_FALSE(bar_->FieldBold(i)) << i;
    }
    EXPECT_EQ(Drawn(*bar_), before);
    EXPECT_EQ(bar_->FieldText(0), QStringLiteral("Ready"));
}

TEST_F(StatusBarTest, AlignmentPlacesTheText)
{
    ucStatusBar bar;
    // Fields 1 and 2 keep 100 pixels while the spring takes 400 - 200 - 18 = 182; the bounds
    // checked below are offsets within those widths.
    bar.resize(400, StatusBarDesignHeight);
    bar.CreateField(100, 0, false);
    bar.CreateField(100, 1, false);
    bar.CreateField(100, 2, false);
    for (int i = 0; i < 3; ++i) {
        bar.UpdateField(i, QStringLiteral("i"));
    }
    ShowAndWait(bar);
    const QImage image = Drawn(bar);
    // Gives the first column, counted from the band's left edge, that has a pixel unlike the
    // background, or -1 for an empty band. Comparing with the background also catches glyph edges
    // drawn in blended colours.
    const auto inkedColumns = [&](int field) {
        const QRect band = bar.FieldPlaces()[static_cast<size_t>(field)].Text;
        int first = -1;
        for (int x = band.left(); x <= band.right() && first < 0; ++x) {
            for (int y = band.top(); y <= band.bottom(); ++y) {
                if (image.pixel(x, y) != SystemColor(COLOR_3DFACE).rgb()) {
                    first = x - band.left();
                    break;
                }
            }
        }
        return first;
    };
    const int left = inkedColumns(0);
    const int right = inkedColumns(1);
    const int centre = inkedColumns(2);
    EXPECT_LT(left, 5);
    EXPECT_GT(right, 85);
    EXPECT_GT(centre, 35);
    EXPECT_LT(centre, 65);
    EXPECT_EQ(bar.FieldAlignment(1), 1);
}

TEST_F(StatusBarTest, TakesNoFocus)
{
    EXPECT_EQ(bar_->focusPolicy(), Qt::NoFocus);
}
