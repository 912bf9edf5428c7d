/*
 * Exercises a 24-bit bitmap held in memory: size and padding, replacing and dropping its pixels,
 * copies to and from QImage, resampling, random fill and the clipboard. Tests write bytes straight
 * into pixel memory or blit a small picture in, then read single pixels back. Rows are counted in
 * memory order, so row 0 is the bottom of the picture. Pixel memory exists only after a successful
 * Create; before that the bits pointer is null.
 */
#include "render/cDIBSection.h"

#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

// Blue, green, red of pixel (x, memory row y).
std::array<int, 3> Bgr(const cDIBSection& dib, int x, int y)
{
    const uint8_t* p = dib.DIBSectionBitsPtr() + y * dib.BytesPerScanLine() + x * 3;
    return {p[0], p[1], p[2]};
}

void SetGrey(cDIBSection& dib, int x, int y, uint8_t v)
{
    uint8_t* p = dib.DIBSectionBitsPtr() + y * dib.BytesPerScanLine() + x * 3;
    p[0] = p[1] = p[2] = v;
}

TEST(cDIBSection, RowsArePaddedToFourBytes)
{
    // A row takes Width * 3 bytes rounded up to a multiple of 4: 5 pixels need 15 and get 16,
    // while 64 need 192 and get no padding.
    const struct {
        int Width;
        int Bytes;
    } cases[] = {{64, 192}, {5, 16}, {1, 4}, {32, 96}, {2, 8}, {3, 12}};
    for (const auto& c : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(c.Width, 1));
        EXPECT_EQ(dib.BytesPerScanLine(), c.Bytes) << c.Width;
        EXPECT_EQ(dib.Header().biSizeImage, static_cast<uint32_t>(c.Bytes));
    }
}

TEST(cDIBSection, CreateFillsTheHeaderAndASecondCreateReplacesTheFirst)
{
    cDIBSection dib;
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.hdc(), 0);
    ASSERT_TRUE(dib.Create(64, 32));
    const BitmapInfoHeader& h = dib.Header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 64);
    EXPECT_EQ(h.biHeight, 32);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 32u * 192u);
    EXPECT_NE(dib.hdc(), 0);
    EXPECT_NE(dib.hDib(), 0);
    ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);

    ASSERT_TRUE(dib.Create(5, 3));
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 3);
    EXPECT_EQ(dib.Header().biSizeImage, 48u);

    // ClearUp drops the handles and pixels but not the size, so a non-zero Width does not prove
    // that there are bits to read.
    dib.ClearUp();
    EXPECT_EQ(dib.hdc(), 0);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    // The header keeps the last size.
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 3);
}

TEST(cDIBSection, FailedCreateLeavesItEmpty)
{
    // Two sizes are too large: the widest int32_t overflows once multiplied by 3 bytes, and 40000
    // x 40000 needs 120000 * 40000 = 4.8 billion bytes, more than 32 bits can count.
    const std::array<std::array<int32_t, 2>, 5> sizes = {{{0, 10},
                                                         {10, 0},
                                                         {-4, 4},
                                                         {std::numeric_limits<int32_t>::max(), 2},
                                                         {40000, 40000}}};
    for (const auto& size : sizes) {
        cDIBSection dib;
        // A valid bitmap comes first, so the checks show that a failed Create also gives up the
        // one held before.
        ASSERT_TRUE(dib.Create(4, 4));
        EXPECT_FALSE(dib.Create(size[0], size[1])) << size[0] << " x " << size[1];
        EXPECT_EQ(dib.hdc(), 0);
        EXPECT_EQ(dib.hDib(), 0);
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    }
    int32_t handle = 7;
    cDIBSection dib;
    EXPECT_FALSE(dib.CreateDIB(0, 4, 4, handle));
    EXPECT_EQ(handle, 0);
}

TEST(cDIBSection, BlitsKeepTheTopRowOfThePictureInTheLastMemoryRow)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(10, 20, 30));
    picture.setPixel(1, 0, qRgb(40, 50, 60));
    picture.setPixel(0, 1, qRgb(70, 80, 90));
    picture.setPixel(1, 1, qRgb(100, 110, 120));
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_EQ(dib.Width(), 2);
    // Picture pixel (0, 0), with red 10, green 20 and blue 30, is read at memory row 1 as 30, 20,
    // 10.
    EXPECT_EQ(Bgr(dib, 0, 1), (std::array<int, 3>{30, 20, 10}));
    EXPECT_EQ(Bgr(dib, 1, 1), (std::array<int, 3>{60, 50, 40}));
    EXPECT_EQ(Bgr(dib, 0, 0), (std::array<int, 3>{90, 80, 70}));

    QImage back(2, 2, QImage::Format_RGB32);
    back.fill(Qt::black);
    dib.PaintPicture(back);
    EXPECT_EQ(back, picture);
    QImage packed(2, 2, QImage::Format_BGR888);
    dib.PaintPicture(packed);
    EXPECT_EQ(packed.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(cDIBSection, BlitsTakeTheirRectangleAndClipToBothPictures)
{
    QImage source(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            source.setPixel(x, y, qRgb(x * 10, y * 10, 0));
        }
    }
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    std::fill_n(dib.DIBSectionBitsPtr(), dib.Header().biSizeImage, uint8_t{0xEE});
    // Defaults: the bitmap's own size from (0, 0).
    dib.LoadPictureBlt(source);
    EXPECT_EQ(Bgr(dib, 2, 0), (std::array<int, 3>{0, 20, 20}));
    // From (2, 2): only 2 x 2 pixels exist there; the rest keeps its bytes.
    std::fill_n(dib.DIBSectionBitsPtr(), dib.Header().biSizeImage, uint8_t{0xEE});
    dib.LoadPictureBlt(source, 2, 2);
    // Source (2, 2) lands at the picture's top left, which is memory row 2. Column 2 and memory
    // row 0 would need source index 4, past the edge.
    EXPECT_EQ(Bgr(dib, 0, 2), (std::array<int, 3>{0, 20, 20}));
    EXPECT_EQ(Bgr(dib, 1, 1), (std::array<int, 3>{0, 30, 30}));
    EXPECT_EQ(Bgr(dib, 2, 2), (std::array<int, 3>{0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(Bgr(dib, 0, 0), (std::array<int, 3>{0xEE, 0xEE, 0xEE}));

    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    dib.LoadPictureBlt(source);
    // The -1 sizes ask for the default extent. From bitmap pixel (1, 0), 2 columns and 3 rows are
    // left, so target columns 2 to 3 and rows 1 to 3 change.
    dib.PaintPicture(target, 2, 1, -1, -1, 1, 0);
    EXPECT_EQ(target.pixel(2, 1), qRgb(10, 0, 0));
    EXPECT_EQ(target.pixel(3, 3), qRgb(20, 20, 0));
    EXPECT_EQ(target.pixel(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(target.pixel(2, 0), qRgb(1, 2, 3));
}

TEST(cDIBSection, ResampleBlendsRowsThenColumnsRoundingEachStep)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    SetGrey(dib, 0, 0, 0);
    SetGrey(dib, 1, 0, 100);
    SetGrey(dib, 0, 1, 200);
    SetGrey(dib, 1, 1, 50);
    const auto big = dib.Resample(4, 4);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Width(), 4);
    // The step is (2 - 1) / 4 = 0.25 source pixels. At (3, 3) the two memory rows blend first, to
    // 150 and 62.5; the half goes to the even 62, and 150 * 0.25 + 62 * 0.75 gives 84. Rounding up
    // to 63 would end in 85.
    const struct {
        int X, Y, Value;
    } cases[] = {{0, 0, 0}, {1, 0, 25}, {2, 0, 50}, {0, 2, 100}, {2, 2, 88}, {3, 3, 84}};
    for (const auto& c : cases) {
        EXPECT_EQ(Bgr(*big, c.X, c.Y)[1], c.Value) << c.X << ", " << c.Y;
    }
    // The same size gives the pixels back unblended; a step of (2 - 1) / 2 would turn this 200
    // into 100.
    const auto same = dib.Resample(2, 2);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(Bgr(*same, 0, 1)[0], 200);
    EXPECT_EQ(dib.Resample(0, 4), nullptr);
}

TEST(cDIBSection, ResampleOfAOnePixelSourceStaysInside)
{
    cDIBSection column;
    ASSERT_TRUE(column.Create(1, 2));
    SetGrey(column, 0, 0, 10);
    SetGrey(column, 0, 1, 30);
    // Resample takes the height first: this is 3 wide and 4 high. Memory row 2 lies 2 * (2 - 1) /
    // 4 = 0.5 of the way from 10 to 30, which is 20. The single column has no right neighbour to
    // blend with.
    const auto wide = column.Resample(4, 3);
    ASSERT_NE(wide, nullptr);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Bgr(*wide, x, 0)[2], 10);
        EXPECT_EQ(Bgr(*wide, x, 2)[2], 20);
    }
    cDIBSection dot;
    ASSERT_TRUE(dot.Create(1, 1));
    SetGrey(dot, 0, 0, 77);
    const auto spread = dot.Resample(3, 5);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(Bgr(*spread, 4, 2)[0], 77);
}

TEST(cDIBSection, RandomGreyPixelsHaveThreeEqualBytes)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(16, 4));
    dib.RandomiseBits(true);
    for (int x = 0; x < 16; ++x) {
        const auto p = Bgr(dib, x, 3);
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
    }
    dib.RandomiseBits(false);
    EXPECT_EQ(Bgr(dib, 5, 2)[0], 0);
}

TEST(cDIBSection, ClipboardCopyAsDIBOnlyExplains)
{
    MessageBoxRecorder boxes;
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(4, 4));
    EXPECT_FALSE(dib.CopyToClipboard(true));
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Text, "I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!");
    cDIBSection empty;
    EXPECT_FALSE(empty.CopyToClipboard());
}

}  // namespace
