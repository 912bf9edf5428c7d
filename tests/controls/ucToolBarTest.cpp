/*
 * Checks the toolbar at two levels: first the free functions that compute where items, icons,
 * frames and border lines go, then the ucToolBar widget that has to paint and react at those same
 * places. The widget tests build a Bar, send it mouse events, and compare signals, state queries
 * and pixels of the drawn image. Buttons and separators are numbered separately, so a button's
 * number doesn't count the separators before it. Hover, press and click depend on the order of
 * events: the pointer moves onto a button, then presses, then releases.
 */
#include "controls/ucToolBar.h"

#include "ControlTestSupport.h"

#include <QSignalSpy>
#include <QToolTip>

#include <vector>

namespace {

using Item = ToolBarItem;
constexpr Item B = Item::Button;
constexpr Item S = Item::Separator;

const QColor NormalIcon(230, 30, 30);
const QColor DisabledIcon(30, 30, 230);

QPixmap Icon(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

// A bar of the main window's height in a host with room below it, so the pointer can
// leave it.
struct Bar {
    // Host owns the toolbar through Qt's parent link and deletes it when the Bar goes away, so
    // Control must not be deleted separately.
    QWidget Host;
    ucToolBar* Control;

    explicit Bar(const std::vector<Item>& items, int width = 300)
    {
        Host.resize(width, 80);
        Control = new ucToolBar(&Host);
        Control->setGeometry(0, 0, width, ToolBarDesignHeight);
        for (const Item item : items) {
            if (item == B) {
                // ButtonCount is read before the button is added, so the first button gets the
                // text Tip 0.
                Control->CreateButton(Icon(NormalIcon), Icon(DisabledIcon), QStringLiteral("Tip %1").arg(Control->ButtonCount()));
            } else {
                Control->CreateSeparator();
            }
        }
        ShowAndWait(Host);
    }
    // Follows the icon's current place, which shifts by one pixel while the button is pressed. A
    // test that needs the same point for press and release should keep the value.
    QPoint IconCentre(int button) const { return Control->NormalIconRect(button).center(); }
    QImage Image() { return Drawn(*Control); }
};

// Takes the first argument of each recorded signal in the order raised, so one comparison checks
// the number of signals, their order and their values.
std::vector<int> Arguments(const QSignalSpy& spy)
{
    std::vector<int> values;
    for (const QList<QVariant>& call : spy) {
        values.push_back(call.at(0).toInt());
    }
    return values;
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------

TEST(ToolBarGeometry, ItemsFollowEachOtherByKind)
{
    // Items start at x = 6; a button advances the position by 22 and a separator by 7. For the
    // first case that gives 6, 28, 50, then 72 for the separator and 72 + 7 = 79 for the last
    // button.
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<int> lefts;
    } cases[] = {
        {"three buttons, a separator, a button", {B, B, B, S, B},    {6, 28, 50, 72, 79}},
        {"separator first",                      {S, B, B},          {6, 13, 35}},
        {"two separators in a row",              {B, S, S, B},       {6, 28, 35, 42}},
        {"separator last",                       {B, B, S},          {6, 28, 50}},
        {"separators apart",                     {B, S, B, B, S, B}, {6, 28, 35, 57, 79, 86}},
        {"nothing",                              {},                 {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceToolBarItems(c.items), c.lefts) << c.name;
    }
}

TEST(ToolBarGeometry, ButtonPartsAroundItsLeftEdge)
{
    const ToolBarButtonGeometry g = ToolBarButtonPlace(79);
    EXPECT_EQ(g.Icon, QRect(79, 6, 16, 16));
    EXPECT_EQ(g.PressedIcon, QRect(80, 7, 16, 16));
    EXPECT_EQ(g.Selected, QRect(76, 3, 22, 22));
    // The selected square covers x = 76 to 97, while the hover lines run to 98, so the frame's
    // right and bottom sides lie one pixel outside the square.
    EXPECT_EQ(g.Hover[0], QLine(76, 3, 98, 3));
    EXPECT_EQ(g.Hover[1], QLine(76, 3, 76, 25));
    EXPECT_EQ(g.Hover[2], QLine(76, 25, 98, 25));
    EXPECT_EQ(g.Hover[3], QLine(98, 3, 98, 25));
}

TEST(ToolBarGeometry, SeparatorAndBorderLines)
{
    const ToolBarSeparatorGeometry s = ToolBarSeparatorPlace(72, 29);
    // The lines stop two pixels short of the bar's height: 29 - 2 = 27.
    EXPECT_EQ(s.Dark, QLine(72, 2, 72, 27));
    EXPECT_EQ(s.Light, QLine(73, 2, 73, 27));
    const std::array<QLine, 4> border = ToolBarBorder(300, 29);
    // The far sides lie on the last row and column, 28 and 299, while the line ends use the full
    // width and height and so reach one pixel past the bar.
    EXPECT_EQ(border[0], QLine(0, 0, 300, 0));
    EXPECT_EQ(border[1], QLine(0, 0, 0, 29));
    EXPECT_EQ(border[2], QLine(0, 28, 300, 28));
    EXPECT_EQ(border[3], QLine(299, 0, 299, 29));
}

// ---- The control ----------------------------------------------------------------------

class ToolBarTest : public ControlPaintTest {};

TEST_F(ToolBarTest, ControlPlacesItsItemsByTheSameRule)
{
    Bar bar({B, B, B, S, B});
    ucToolBar& c = *bar.Control;
    EXPECT_EQ(c.ButtonCount(), 4);
    EXPECT_EQ(c.SeparatorCount(), 1);
    // The last button starts at 79, so the next item would start at 79 + 22 = 101.
    EXPECT_EQ(c.NextButtonX(), 101);
    const int iconLefts[] = {6, 28, 50, 79};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.NormalIconRect(i), QRect(iconLefts[i], 6, 16, 16)) << i;
    }
    EXPECT_EQ(c.Separator(0).Dark, QLine(72, 2, 72, 27));
    EXPECT_EQ(c.Separator(0).Light, QLine(73, 2, 73, 27));

    const QImage image = bar.Image();
    EXPECT_TRUE(HasSystemColor(image, 72, 10, COLOR_3DDKSHADOW));
    EXPECT_TRUE(HasSystemColor(image, 73, 10, COLOR_3DHIGHLIGHT));
    // Two columns make up the separator, so the third must already show the bar's face colour.
    EXPECT_TRUE(HasSystemColor(image, 74, 10, COLOR_3DFACE));
    EXPECT_TRUE(HasSystemColor(image, 150, 0, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, 150, 28, COLOR_3DDKSHADOW));
    EXPECT_TRUE(HasSystemColor(image, 299, 10, COLOR_3DDKSHADOW));
    EXPECT_EQ(image.pixelColor(79, 6), NormalIcon);
}

TEST_F(ToolBarTest, SeparatorsKeepTheHeightOfTheirCreation)
{
    Bar bar({B, S});
    bar.Control->resize(300, 40);
    bar.Control->CreateSeparator();
    EXPECT_EQ(bar.Control->Separator(0).Dark, QLine(28, 2, 28, 27));
    // The new separator starts at 28 + 7 = 35 and ends at 40 - 2 = 38, while the first keeps the
    // end computed from the old height.
    EXPECT_EQ(bar.Control->Separator(1).Dark, QLine(35, 2, 35, 38));
}

TEST_F(ToolBarTest, HoverFollowsTheButtonUnderThePointer)
{
    Bar bar({B, B, B, B, B, B});
    QSignalSpy hover(bar.Control, &ucToolBar::ButtonHover);
    QTest::mouseMove(bar.Control, bar.IconCentre(2));
    QTest::mouseMove(bar.Control, bar.IconCentre(2) + QPoint(3, 2));  // within button 2
    QTest::mouseMove(bar.Control, QPoint(200, 14));                   // the bar's background
    QTest::mouseMove(bar.Control, bar.IconCentre(5));
    QTest::mouseMove(bar.Control, bar.IconCentre(5) + QPoint(1, 1));
    // Five moves give three signals, because a move within the same button raises nothing and
    // going to the background raises -1.
    EXPECT_EQ(Arguments(hover), (std::vector<int>{2, -1, 5}));
    EXPECT_TRUE(bar.Control->HoverShown());
    EXPECT_EQ(bar.Control->HoverButton(), 5);

    // The raised frame around button 5.
    const QImage image = bar.Image();
    // Button 5 starts at 6 + 5 * 22 = 116. The samples are taken five pixels along each line, away
    // from the corners where lines of different colours meet.
    const ToolBarButtonGeometry g = ToolBarButtonPlace(116);
    EXPECT_TRUE(HasSystemColor(image, g.Hover[0].x1() + 5, g.Hover[0].y1(), COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, g.Hover[2].x1() + 5, g.Hover[2].y1(), COLOR_3DDKSHADOW));
}

TEST_F(ToolBarTest, LeavingTheBarHidesTheFrame)
{
    Bar bar({B, B});
    QSignalSpy hover(bar.Control, &ucToolBar::ButtonHover);
    QTest::mouseMove(bar.Control, bar.IconCentre(1));
    // The bar is 80 - 60 = 20 pixels above the host's lower edge at this point, well below the
    // toolbar, so the pointer has left the control.
    QTest::mouseMove(&bar.Host, QPoint(40, 60));
    EXPECT_EQ(Arguments(hover), (std::vector<int>{1, -1}));
    EXPECT_FALSE(bar.Control->HoverShown());
    // With button 1 at x = 28, the top line of its frame would pass through (30, 3).
    EXPECT_TRUE(HasSystemColor(bar.Image(), 30, 3, COLOR_3DFACE));
}

TEST_F(ToolBarTest, HideMouseOverRaisesMinusOneOnlyWhenAFrameWasShown)
{
    Bar bar({B, B, B, B, B});
    QSignalSpy hover(bar.Control, &ucToolBar::ButtonHover);
    bar.Control->HideMouseOver();
    EXPECT_EQ(hover.count(), 0);

    QTest::mouseMove(bar.Control, bar.IconCentre(4));
    bar.Control->HideMouseOver();
    bar.Control->HideMouseOver();
    EXPECT_EQ(Arguments(hover), (std::vector<int>{4, -1}));
    EXPECT_EQ(bar.Control->HoverButton(), -1);
}

TEST_F(ToolBarTest, PressSinksTheIconAndTheFrameAndTheClickFollowsTheRelease)
{
    Bar bar({B, B});
    QSignalSpy click(bar.Control, &ucToolBar::ButtonClick);
    // Taken before the press, since the icon's rectangle moves once the button is down.
    const QPoint at = bar.IconCentre(1);
    QTest::mouseMove(bar.Control, at);
    QTest::mousePress(bar.Control, Qt::LeftButton, {}, at);
    EXPECT_EQ(bar.Control->NormalIconRect(1), QRect(29, 7, 16, 16));
    EXPECT_TRUE(bar.Control->HoverPressed());
    QImage image = bar.Image();
    EXPECT_TRUE(HasSystemColor(image, 30, 3, COLOR_3DDKSHADOW));   // top of the frame
    EXPECT_TRUE(HasSystemColor(image, 30, 25, COLOR_3DHIGHLIGHT)); // bottom
    EXPECT_EQ(image.pixelColor(29, 7), NormalIcon);
    // The sunken icon starts at (29, 7), so its old corner pixel must have been repainted in the
    // face colour.
    EXPECT_TRUE(HasSystemColor(image, 28, 6, COLOR_3DFACE));
    EXPECT_EQ(click.count(), 0);

    QTest::mouseRelease(bar.Control, Qt::LeftButton, {}, at);
    EXPECT_EQ(bar.Control->NormalIconRect(1), QRect(28, 6, 16, 16));
    EXPECT_FALSE(bar.Control->HoverPressed());
    EXPECT_EQ(Arguments(click), (std::vector<int>{1}));
    image = bar.Image();
    EXPECT_TRUE(HasSystemColor(image, 30, 3, COLOR_3DHIGHLIGHT));
    EXPECT_TRUE(HasSystemColor(image, 30, 25, COLOR_3DDKSHADOW));
}

TEST_F(ToolBarTest, ClicksThatRaiseNothing)
{
    Bar bar({B, S, B, B});
    // This is the button at x = 35, after the separator.
    bar.Control->ButtonEnabled(1, false);
    QSignalSpy click(bar.Control, &ucToolBar::ButtonClick);
    struct Case {
        const char* name;
        QPoint at;
        Qt::MouseButton button;
    } cases[] = {
        {"disabled button",  bar.IconCentre(1),  Qt::LeftButton},
        {"separator",        QPoint(28, 14),     Qt::LeftButton},
        {"background",       QPoint(250, 14),    Qt::LeftButton},
        {"right button",     bar.IconCentre(0),  Qt::RightButton},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(bar.Control, c.at);
        QTest::mouseClick(bar.Control, c.button, {}, c.at);
        // The spy isn't cleared between cases, so the count has to stay at 0 over the whole loop.
        EXPECT_EQ(click.count(), 0) << c.name;
    }
    // The disabled button gets no frame and no pressed look either.
    QTest::mouseMove(bar.Control, bar.IconCentre(1));
    QTest::mousePress(bar.Control, Qt::LeftButton, {}, bar.IconCentre(1));
    EXPECT_EQ(bar.Control->NormalIconRect(1), QRect(35, 6, 16, 16));
    EXPECT_FALSE(bar.Control->HoverShown());
    QTest::mouseRelease(bar.Control, Qt::LeftButton, {}, bar.IconCentre(1));
}

TEST_F(ToolBarTest, ReleaseOutsideThePressedButtonIsNoClick)
{
    Bar bar({B, B});
    QSignalSpy click(bar.Control, &ucToolBar::ButtonClick);
    QTest::mouseMove(bar.Control, bar.IconCentre(0));
    QTest::mousePress(bar.Control, Qt::LeftButton, {}, bar.IconCentre(0));
    QTest::mouseRelease(bar.Control, Qt::LeftButton, {}, QPoint(250, 14));
    EXPECT_EQ(click.count(), 0);
    // The release must bring the icon back to its resting place even though no click is raised.
    EXPECT_EQ(bar.Control->NormalIconRect(0), QRect(6, 6, 16, 16));
}

TEST_F(ToolBarTest, DisablingTheHoveredButtonKeepsTheFrameUntilTheNextMove)
{
    Bar bar({B, B, B});
    QSignalSpy hover(bar.Control, &ucToolBar::ButtonHover);
    QTest::mouseMove(bar.Control, bar.IconCentre(2));
    bar.Control->ButtonEnabled(2, false);
    EXPECT_TRUE(bar.Control->HoverShown());
    // One pixel aside is still inside button 2. Hover is worked out again on a move, and the
    // button is now found disabled, so the frame goes and -1 is raised.
    QTest::mouseMove(bar.Control, bar.IconCentre(2) + QPoint(1, 0));
    EXPECT_FALSE(bar.Control->HoverShown());
    EXPECT_EQ(Arguments(hover), (std::vector<int>{2, -1}));
}

TEST_F(ToolBarTest, SelectedAndEnabledStatesChangeWhatIsPainted)
{
    Bar bar({B, B});
    // (x - 2, 4) lies inside the selected square but outside the icon.
    EXPECT_TRUE(HasSystemColor(bar.Image(), 26, 4, COLOR_3DFACE));

    bar.Control->ButtonSelected(1, true);
    EXPECT_TRUE(bar.Control->ButtonIsSelected(1));
    QImage image = bar.Image();
    EXPECT_TRUE(HasSystemColor(image, 26, 4, COLOR_3DLIGHT));
    EXPECT_EQ(image.pixelColor(28, 6), NormalIcon);

    // Enabled and selected are independent states: disabling changes the icon but leaves the light
    // square and the selected flag in place.
    bar.Control->ButtonEnabled(1, false);
    image = bar.Image();
    EXPECT_TRUE(HasSystemColor(image, 26, 4, COLOR_3DLIGHT));  // disabled icon on the light square
    EXPECT_EQ(image.pixelColor(28, 6), DisabledIcon);
    EXPECT_TRUE(bar.Control->ButtonIsSelected(1));

    bar.Control->ButtonSelected(1, false);
    bar.Control->ButtonEnabled(1, true);
    image = bar.Image();
    EXPECT_TRUE(HasSystemColor(image, 26, 4, COLOR_3DFACE));
    EXPECT_EQ(image.pixelColor(28, 6), NormalIcon);
}

TEST_F(ToolBarTest, ButtonNumbersOutOfRangeDoNothing)
{
    Bar bar({B, S, B});
    const QImage before = bar.Image();
    // The bar has buttons 0 and 1 and separator 0, so 2 is the first button number past the end,
    // and each number here is out of range for separators too.
    for (const int i : {-1, 2, 3, 1000, -32768}) {
        bar.Control->ButtonEnabled(i, false);
        bar.Control->ButtonSelected(i, true);
        EXPECT_FALSE(bar.Control->ButtonIsSelected(i)) << i;
        EXPECT_TRUE(bar.Control->NormalIconRect(i).isNull()) << i;
        EXPECT_TRUE(bar.Control->Separator(i).Dark.isNull()) << i;
    }
    EXPECT_EQ(bar.Image(), before);
    EXPECT_FALSE(bar.Control->ButtonIsSelected(0));
}

TEST_F(ToolBarTest, TooltipsOnlyOverEnabledIcons)
{
    Bar bar({B, B});
    bar.Control->ButtonEnabled(1, false);
    const auto tipAt = [&](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, bar.Control->mapToGlobal(at));
        QApplication::sendEvent(bar.Control, &help);
        // Text is read only if the control accepted the event. Otherwise QToolTip could still
        // report the tip shown by an earlier call, such as Tip 0.
        return help.isAccepted() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(bar.IconCentre(0)), QStringLiteral("Tip 0"));
    EXPECT_EQ(tipAt(bar.IconCentre(1)), QString());
    EXPECT_EQ(tipAt(QPoint(250, 14)), QString());
    // The tip belongs to the application and not to the bar, so it is hidden before the test ends.
    QToolTip::hideText();
}

TEST_F(ToolBarTest, TakesNoFocus)
{
    ucToolBar bar;
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
}
