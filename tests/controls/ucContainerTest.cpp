/*
 * Covers a titled panel from its layout arithmetic through stored properties and painted colours
 * to its mouse signals. The layout test calls LayoutContainer directly with pixel sizes; the
 * others build a ucContainer inside the ControlPaintTest fixture and, where pixels or mouse events
 * matter, show it first with ShowAndWait. Painted results are read back from the image that Drawn
 * returns.
 */
#include "controls/ucContainer.h"

#include "ControlTestSupport.h"
#include "controls/ControlPaint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

TEST(ContainerLayout, TitleBandAndFrame)
{
    // 3000 x 1995 twips at 15 twips a pixel.
    const ContainerGeometry g = LayoutContainer(200, 133, 14);
    EXPECT_EQ(g.Title, QRect(0, 0, 200, 14));
    // The top line runs just under the 14 pixel band. The bottom and right lines sit on the last
    // row and column, 133 - 1 = 132 and 200 - 1 = 199, while the line ends use the full sizes.
    EXPECT_EQ(g.Border[0], QLine(0, 14, 200, 14));
    EXPECT_EQ(g.Border[1], QLine(0, 0, 0, 133));
    EXPECT_EQ(g.Border[2], QLine(0, 132, 200, 132));
    EXPECT_EQ(g.Border[3], QLine(199, 0, 199, 133));
}

class ContainerTest : public ControlPaintTest {};

TEST_F(ContainerTest, PropertiesStartAtTheirDefaults)
{
    ucContainer panel;
    EXPECT_EQ(panel.Title(), QString());
    EXPECT_EQ(panel.Alignment(), 2);
    EXPECT_TRUE(panel.WriteProperties().isEmpty());
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

TEST_F(ContainerTest, DesignPropertiesReadWithDefaultsAndWriteOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        QVariantMap stored;
        QString title;
        int alignment;
    } cases[] = {
        {"nothing stored",   {},                                                             "",                2},
        {"title only",       {{"Title", "Texture Mapping"}},                                 "Texture Mapping", 2},
        {"alignment only",   {{"Alignment", 0}},                                             "",                0},
        {"both",             {{"Title", "Head"}, {"Alignment", 1}},                          "Head",            1},
    };
    for (const Case& c : cases) {
        ucContainer panel;
        // Values other than the defaults go in first, so a key absent from the stored map must
        // actively reset its property, not just leave it alone.
        panel.Title(QStringLiteral("left over"));
        panel.Alignment(0);
        panel.ReadProperties(c.stored);
        EXPECT_EQ(panel.Title(), c.title) << c.name;
        EXPECT_EQ(panel.Alignment(), c.alignment) << c.name;
        // Only differing values are written, so the round trip gives back the same map, empty for
        // the first case.
        EXPECT_EQ(panel.WriteProperties(), c.stored) << c.name;
    }
}

TEST_F(ContainerTest, TitleColoursFollowInBackground)
{
    ucContainer panel;
    panel.resize(200, 133);
    ShowAndWait(panel);
    // The title band's left end holds no text when the title is centred.
    panel.Title(QStringLiteral("Brush Identification"));
    EXPECT_TRUE(HasSystemColor(Drawn(panel), 3, 5, COLOR_HIGHLIGHT));
    panel.InBackground(true);
    EXPECT_TRUE(HasSystemColor(Drawn(panel), 3, 5, COLOR_ACTIVECAPTION));
    panel.InBackground(false);
    const QImage image = Drawn(panel);
    EXPECT_TRUE(HasSystemColor(image, 3, 5, COLOR_HIGHLIGHT));

    // The title text in the highlight text colour, and the frame.
    int inked = 0;
    // Counts the pixels that are exactly the highlight text colour; one is enough, since glyph
    // shapes depend on the font.
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < panel.TitleHeight(); ++y) {
            inked += HasSystemColor(image, x, y, COLOR_HIGHLIGHTTEXT) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0);
    const int t = panel.TitleHeight();
    EXPECT_TRUE(HasSystemColor(image, 100, t, COLOR_3DHIGHLIGHT));
    ExpectEtchedFrame(image, 200, 133);
}

TEST_F(ContainerTest, TitleBandIsNeverLowerThanTheFont)
{
    ucContainer panel;
    panel.resize(200, 100);
    EXPECT_GE(panel.TitleHeight(), ContainerTitleDesignHeight);
    // A taller font pushes the band past its design height, so the tests ask TitleHeight() instead
    // of using a fixed number.
    EXPECT_GE(panel.TitleHeight(), QFontMetrics(ControlFont(true)).height());
    EXPECT_EQ(panel.TitleRect(), QRect(0, 0, 200, panel.TitleHeight()));
}

TEST_F(ContainerTest, TitleClickAndMouseMoves)
{
    ucContainer panel;
    panel.resize(200, 133);
    auto* edit = new QLineEdit(&panel);
    edit->setGeometry(20, 40, 100, 20);
    // A tracking widget that leaves its moves to its parent.
    auto* label = new QLabel(QStringLiteral("Name"), &panel);
    label->setMouseTracking(true);
    label->setGeometry(20, 70, 100, 20);
    ShowAndWait(panel);
    QSignalSpy moved(&panel, &ucContainer::MouseMoved);
    QSignalSpy clicked(&panel, &ucContainer::TitleClicked);

    QTest::mouseMove(&panel, QPoint(150, 110));
    EXPECT_EQ(moved.count(), 1);
    QTest::mouseMove(&panel, QPoint(100, 5));
    EXPECT_EQ(moved.count(), 2);
    // None of these three moves may count: the label passes its moves up, so the panel must tell
    // them from moves over its own surface.
    QTest::mouseMove(edit, QPoint(50, 10));
    QTest::mouseMove(label, QPoint(50, 10));
    QTest::mouseMove(label, QPoint(52, 11));
    EXPECT_EQ(moved.count(), 2);  // over the owner's widgets
    QTest::mouseMove(&panel, QPoint(150, 100));
    EXPECT_EQ(moved.count(), 3);

    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(clicked.count(), 1);
    // The count must stay at 1 through all of these, as a click needs the left button with both
    // press and release in the band.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(150, 110));  // the body
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(100, 5));   // not a click
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 5));    // pressed on the title,
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(150, 110)); // released off it
    EXPECT_EQ(clicked.count(), 1);
}
