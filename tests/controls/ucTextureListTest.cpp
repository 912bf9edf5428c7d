/*
 * Drives a real ucTextureList widget and checks both its list of entries and the strip of
 * thumbnails laid out from it. The fixture gives the widget a known inner width, Fill adds
 * entries, and Shown reads the layout back as pairs of id and x. Expected positions follow from a
 * pitch of 70 pixels starting at x = 3. Adding an entry leaves its thumbnail hidden, so a test has
 * to cause a layout, for instance with RefreshList, before it looks at the strip.
 */
#include "controls/ucTextureList.h"

#include <QFrame>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QImage Solid(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A strip whose backdrop is 300 pixels wide inside: four whole thumbnails.
class TextureListTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a changed border or height is
    // reported here and not as a series of wrong coordinates.
    void SetUp() override
    {
        list_.resize(300 + 2 * ucTextureList::BorderWidth, 91);
        list_.show();
        ASSERT_EQ(list_.BackdropArea()->width(), 300);
        ASSERT_EQ(list_.BackdropArea()->height(), ucTextureList::InnerHeight);
    }
    // Numbering restarts at 0 on each call, so a second Fill repeats names and colours already in
    // the list. The red value k * 20 stays within a byte for the counts used: the tenth entry gets
    // 180.
    void Fill(int count)
    {
        for (int k = 0; k < count; ++k) {
            list_.AddTexture(Solid(32, 32, qRgb(k * 20, 0, 0)), "t" + std::to_string(k) + ".bmp");
        }
    }
    // Ids of the thumbnails shown, with their x.
    std::vector<std::pair<int, int>> Shown() const
    {
        std::vector<std::pair<int, int>> shown;
        for (int k = 0; k < list_.ListCount(); ++k) {
            const QWidget* box = list_.pbTexture(k);
            if (!box->isHidden()) {
                EXPECT_EQ(box->y(), 3);
                shown.emplace_back(k, box->x());
            }
        }
        return shown;
    }
    using Layout = std::vector<std::pair<int, int>>;

    ucTextureList list_;
};

TEST_F(TextureListTest, StartsEmptyWithNothingSelected)
{
    EXPECT_EQ(list_.Selected(), -1);
    EXPECT_EQ(list_.ListCount(), 0);
    EXPECT_NE(list_.pbTexture(0), nullptr);
    EXPECT_EQ(list_.pbTexture(1), nullptr);
    EXPECT_EQ(list_.TextureName(0), "");
    // A failed lookup gives 0, which can't be told from a match on entry 0.
    EXPECT_EQ(list_.IDByName("anything"), 0);
}

TEST_F(TextureListTest, EntriesTakeTheirNameSizeAndThumbnail)
{
    EXPECT_EQ(list_.AddTexture(Solid(64, 64, qRgb(255, 255, 255)), "", "NO Material"), 0);
    QImage halves = Solid(128, 32, qRgb(0, 0, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 64; x < 128; ++x) {
            halves.setPixel(x, y, qRgb(0, 255, 0));
        }
    }
    EXPECT_EQ(list_.AddTexture(halves, "brick.jpg"), 1);
    // Has the same name as entry 1, so looking up BRICK must give the first match, while the file
    // name with its extension still finds entry 2.
    EXPECT_EQ(list_.AddTexture(Solid(32, 32, 0), "brick.bmp"), 2);
    EXPECT_EQ(list_.AddTexture(Solid(32, 32, 0), "my.old.stone.tga"), 3);
    EXPECT_EQ(list_.AddTexture(Solid(32, 32, 0), "noext"), 4);

    EXPECT_EQ(list_.TextureName(0), "NO Material");
    EXPECT_EQ(list_.TextureName(1), "brick");
    EXPECT_EQ(list_.TextureName(3), "my.old.stone");
    EXPECT_EQ(list_.TextureName(4), "noext");
    EXPECT_EQ(list_.TextureFilename(1), "brick.jpg");
    EXPECT_EQ(list_.TextureWidth(1), 128);
    EXPECT_EQ(list_.TextureHeight(1), 32);
    EXPECT_EQ(list_.IDByName("BRICK"), 1);
    EXPECT_EQ(list_.IDByName("no material"), 0);
    EXPECT_EQ(list_.IDByFileName("Brick.BMP"), 2);
    EXPECT_EQ(list_.IDByFileName(""), 0);
    EXPECT_EQ(list_.IDByFileName("gone.jpg"), 0);
    EXPECT_EQ(list_.TextureWidth(5), 0);
    EXPECT_EQ(list_.TextureFilename(-1), "");

    EXPECT_EQ(list_.pbTexture(1)->toolTip(), QStringLiteral("brick"));
    EXPECT_TRUE(list_.pbTexture(1)->isHidden()) << "AddTexture does not lay out";
    list_.RefreshList();
    const QImage thumb = list_.pbTexture(1)->grab().toImage();
    ASSERT_EQ(thumb.size(), QSize(64, 64));
    // The 128 by 32 picture fills the square without keeping its proportions, so the colour change
    // moves from x = 64 to x = 32.
    EXPECT_EQ(thumb.pixel(10, 40), qRgb(0, 0, 255));
    EXPECT_EQ(thumb.pixel(50, 10), qRgb(0, 255, 0));
}

TEST_F(TextureListTest, ScrollBarAndThumbnailsFollowTheCount)
{
    Fill(3);
    list_.RefreshList();
    EXPECT_FALSE(list_.hsViewOffset()->isEnabled());
    EXPECT_EQ(list_.hsViewOffset()->value(), 0);
    EXPECT_EQ(Shown(), (Layout{{0, 3}, {1, 73}, {2, 143}}));
    EXPECT_EQ(list_.hsViewOffset()->geometry(), QRect(0, 70, 300, 17));

    Fill(1);
    list_.RefreshList();
    EXPECT_TRUE(list_.hsViewOffset()->isEnabled());
    // Four entries exactly fill the four whole places: the bar is enabled but its range is 0. Ten
    // entries give 10 - 4 = 6.
    EXPECT_EQ(list_.hsViewOffset()->maximum(), 0);

    Fill(6);
    list_.RefreshList();
    EXPECT_EQ(list_.hsViewOffset()->maximum(), 6);
    EXPECT_EQ(list_.hsViewOffset()->pageStep(), 4);
    // Four whole thumbnails and a fifth cut by the edge.
    EXPECT_EQ(Shown(), (Layout{{0, 3}, {1, 73}, {2, 143}, {3, 213}, {4, 283}}));
    list_.hsViewOffset()->setValue(6);
    EXPECT_EQ(Shown(), (Layout{{6, 3}, {7, 73}, {8, 143}, {9, 213}}));
}

TEST_F(TextureListTest, TheHighlightFramesTheSelectedThumbnailWhileShown)
{
    Fill(10);
    list_.SelectTexture(7);
    EXPECT_EQ(list_.Selected(), 7);
    EXPECT_TRUE(list_.shpHighlight()->isHidden());
    // setValue clamps to the bar's range, so the range must already be 6 here without a
    // RefreshList call. Entry 7 then takes the second place, x = 73, and its frame starts two
    // pixels further left.
    list_.hsViewOffset()->setValue(6);
    ASSERT_FALSE(list_.shpHighlight()->isHidden());
    EXPECT_EQ(list_.shpHighlight()->geometry(), QRect(71, 1, 69, 69));
    list_.hsViewOffset()->setValue(0);
    EXPECT_TRUE(list_.shpHighlight()->isHidden());
    list_.hsViewOffset()->setValue(5);
    EXPECT_EQ(list_.shpHighlight()->geometry(), QRect(141, 1, 69, 69));

    // Out of range: nothing changes.
    list_.SelectTexture(10);
    list_.SelectTexture(-1);
    EXPECT_EQ(list_.Selected(), 7);
}

TEST_F(TextureListTest, ColoursOfTheBackdropAndTheHighlight)
{
    Fill(2);
    // The colour is one number with red in the lowest byte, then green, then blue.
    list_.ColorBackdrop(10 + 256 * 20 + 65536 * 30);
    list_.ColorHighlight(200 + 256 * 100 + 65536 * 50);
    list_.SelectTexture(1);
    const QImage strip = list_.BackdropArea()->grab().toImage();
    EXPECT_EQ(strip.pixel(250, 30), qRgb(10, 20, 30));
    // The frame of thumbnail 1 (at x = 73) runs from x = 71 to 139.
    EXPECT_EQ(strip.pixel(71, 30), qRgb(200, 100, 50));
    EXPECT_EQ(strip.pixel(139, 30), qRgb(200, 100, 50));
    EXPECT_EQ(strip.pixel(137, 30), qRgb(10, 20, 30));
    EXPECT_EQ(strip.pixel(100, 30), qRgb(20, 0, 0));
}

TEST_F(TextureListTest, AClickSelectsAndRaisesClickAgainOnTheSelectedThumbnail)
{
    Fill(3);
    list_.SelectTexture(0);
    QSignalSpy clicks(&list_, &ucTextureList::Click);
    QTest::mouseClick(list_.pbTexture(2), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(list_.pbTexture(2), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 2);
    EXPECT_EQ(list_.Selected(), 2);
    EXPECT_EQ(list_.shpHighlight()->geometry(), QRect(141, 1, 69, 69));
    list_.SelectTexture(1);
    EXPECT_EQ(clicks.count(), 2) << "SelectTexture raises no event";
}

TEST_F(TextureListTest, ResizingLaysTheStripOutAgain)
{
    Fill(6);
    list_.RefreshList();
    list_.resize(2 * 70 + 4, 91);
    EXPECT_EQ(list_.hsViewOffset()->width(), 140);
    EXPECT_EQ(list_.hsViewOffset()->maximum(), 4);
    // 140 / 70 gives two whole thumbnails, and one more is laid out after them. It starts at x =
    // 143, past the inner width, yet counts as shown because isHidden reads the widget's own flag.
    EXPECT_EQ(Shown(), (Layout{{0, 3}, {1, 73}, {2, 143}}));
    // Narrower than one pitch: one thumbnail, paged one at a time.
    list_.resize(60, 91);
    EXPECT_EQ(list_.hsViewOffset()->pageStep(), 1);
    EXPECT_EQ(Shown(), (Layout{{0, 3}}));
}

}  // namespace
