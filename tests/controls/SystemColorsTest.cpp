/*
 * Checks the colour, line and text helpers the painted controls draw with. Packed values and
 * system colour indexes are compared with the QColor they must give, and lines are drawn into a
 * small image whose black pixels are then collected. Only the system colour test needs the
 * fixture, which installs a known palette before the lookup and restores the old one afterwards.
 */
#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"
#include "controls/mColorDialog.h"

#include "ControlTestSupport.h"

#include <QPainter>

#include <algorithm>

#include <vector>

TEST(ColorFromValue, TakesTheLowThreeBytes)
{
    EXPECT_EQ(ColorFromValue(1 + 256 * 2 + 65536 * 3), QColor(1, 2, 3));
    // Red is the lowest byte, so 0x102030 gives red 0x30, green 0x20, blue 0x10. The top byte must
    // not become alpha, which QColor's comparison includes.
    EXPECT_EQ(ColorFromValue(0xFF102030u), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(ColorFromValue(0xFFFFFFFFu), QColor(255, 255, 255));
    EXPECT_EQ(ColorFromValue(0), QColor(0, 0, 0));
}

class SystemColorTest : public ControlPaintTest {};

TEST_F(SystemColorTest, ThreeDColoursComeFromThePalette)
{
    const QPalette palette = QApplication::palette();
    struct Case {
        int index;
        QPalette::ColorRole role;
    } cases[] = {
        {COLOR_3DFACE,        QPalette::Button},
        {COLOR_3DSHADOW,      QPalette::Dark},
        {COLOR_3DHIGHLIGHT,   QPalette::Light},
        {COLOR_3DDKSHADOW,    QPalette::Shadow},
        {COLOR_3DLIGHT,       QPalette::Midlight},
        {COLOR_HIGHLIGHT,     QPalette::Highlight},
        {COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText},
        {COLOR_BTNTEXT,       QPalette::ButtonText},
    };
    for (const Case& c : cases) {
        // The test palette's highlight is (10, 40, 160) when active but (90, 100, 130) when
        // inactive, so a lookup in the wrong group fails here.
        EXPECT_EQ(SystemColor(c.index), palette.color(QPalette::Active, c.role)) << c.index;
    }
    // Indexes outside the table give opaque black.
    EXPECT_EQ(SystemColor(-1), QColor(0, 0, 0));
    EXPECT_EQ(SystemColor(1000), QColor(0, 0, 0));
    // The colour dialog's first custom colours are the same system colours.
    EXPECT_EQ(QColorFromValue(SystemColorValue(COLOR_3DFACE)), SystemColor(COLOR_3DFACE));
}

TEST(ControlLine, LeavesTheEndPointOut)
{
    struct Case {
        const char* name;
        QLine line;
        std::vector<QPoint> drawn;
    } cases[] = {
        {"rightwards", QLine(2, 5, 6, 5), {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {"leftwards",  QLine(6, 5, 2, 5), {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {"downwards",  QLine(1, 1, 1, 4), {{1, 1}, {1, 2}, {1, 3}}},
        {"upwards",    QLine(1, 4, 1, 1), {{1, 4}, {1, 3}, {1, 2}}},
        {"slant",      QLine(0, 0, 3, 3), {{0, 0}, {1, 1}, {2, 2}}},
        {"no length",  QLine(4, 4, 4, 4), {}},
    };
    for (const Case& c : cases) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            DrawControlLine(painter, c.line, Qt::black);
        }
        std::vector<QPoint> drawn;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (image.pixel(x, y) == QColor(Qt::black).rgb()) {
                    drawn.push_back(QPoint(x, y));
                }
            }
        }
        std::vector<QPoint> want = c.drawn;
        // The scan runs row by row, so the upwards case, listed as y 4, 3, 2, must become 2, 3, 4
        // to match.
        std::sort(want.begin(), want.end(), [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        EXPECT_EQ(drawn, want) << c.name;
    }
}

TEST(ControlText, AlignmentValues)
{
    EXPECT_EQ(HorizontalAlignment(0), Qt::AlignLeft);
    EXPECT_EQ(HorizontalAlignment(1), Qt::AlignRight);
    EXPECT_EQ(HorizontalAlignment(2), Qt::AlignHCenter);
    // An unknown value falls back to left.
    EXPECT_EQ(HorizontalAlignment(9), Qt::AlignLeft);
    // QFontInfo reports the font actually matched, so Liberation Sans must be installed.
    EXPECT_EQ(QFontInfo(ControlFont(false)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(ControlFont(true).bold());
}
