/*
 * Feeds the picture loader with files, some built byte by byte and some written by the encoders,
 * and checks the result code and the pixels. A successful load replaces PictureDIB, one bitmap
 * shared by all calls, so a test must look at it before the next load. Its rows run bottom-up with
 * blue first, which MemoryRow shows raw and Loaded turns back into a QImage. Refused TGA headers
 * and files too short for their pixels must leave the previous bitmap alone, so those tests put a
 * 3 by 2 picture there first. The run-length decoder and the packing of pixels for GL are also
 * tested directly.
 */
#include "render/mPictureLoader.h"

#include "platform/StartUpLog.h"
#include "support/AllocationMeter.h"
#include "support/TempFolder.h"
#include "tools/TextureWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Builds the 18 bytes of a TGA header, leaving the unused fields zero. Sizes are stored low byte
// first: a width of 300 becomes 0x2C, 0x01. A negative size keeps its low 16 bits, so -4 is stored
// as 0xFC, 0xFF. The ID text itself is not included, only its length.
std::string Header(uint8_t type, int width, int height, uint8_t bits, uint8_t descriptor = 0, uint8_t idLength = 0)
{
    std::string h(18, '\0');
    h[0] = static_cast<char>(idLength);
    h[2] = static_cast<char>(type);
    h[12] = static_cast<char>(width & 0xFF);
    h[13] = static_cast<char>((width >> 8) & 0xFF);
    h[14] = static_cast<char>(height & 0xFF);
    h[15] = static_cast<char>((height >> 8) & 0xFF);
    h[16] = static_cast<char>(bits);
    h[17] = static_cast<char>(descriptor);
    return h;
}

// A picture whose every pixel differs, so any shift or flip shows.
QImage Distinct(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 7 and 11 are odd, so red tells 256 columns apart and green 256 rows before a value
            // repeats: x = 40 gives 280 % 256 = 24.
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y * width) % 251));
        }
    }
    return picture;
}

// PictureDIB painted back as a picture.
QImage Loaded()
{
    // Takes its size from the bitmap, so a wrong width or height also fails the comparison with
    // the source picture.
    QImage picture(PictureDIB().Width(), PictureDIB().Height(), QImage::Format_RGB32);
    PaintDIBToDC(picture);
    return picture;
}

// Row 0 is the first in memory, the bottom row of the picture. Rows are found by BytesPerScanLine,
// which may be more than the pixels need, and only the pixel bytes are returned.
std::string MemoryRow(int row)
{
    const cDIBSection& dib = PictureDIB();
    return std::string(reinterpret_cast<const char*>(dib.DIBSectionBitsPtr()) + row * dib.BytesPerScanLine(),
                       static_cast<size_t>(dib.Width()) * 3);
}

class PictureLoaderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        WriteFileBytes(folder_.Path() / name, bytes);
        return (folder_.Path() / name).string();
    }
    std::string Write(const std::string& name, const QImage& picture, const TGAOptions& options = {})
    {
        const std::string path = (folder_.Path() / name).string();
        // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_TRUE(WritePicture(path, picture, options)) << name;
        return path;
    }
    TempFolder folder_;
};

TEST_F(PictureLoaderTest, PathsThatAreNoPicture)
{
    // A path with nothing behind it and an empty path share one code. A file that exists but can't
    // be decoded gets another, even when it has no bytes at all.
    EXPECT_EQ(LoadPictureToDIB((folder_.Path() / "none.bmp").string()), PictureNoFile);
    EXPECT_EQ(LoadPictureToDIB(""), PictureNoFile);
    EXPECT_EQ(LoadPictureToDIB(folder_.Str()), PictureFolderPath);
    EXPECT_EQ(LoadPictureToDIB(Write("garbage.bmp", std::string("not a picture at all"))), PictureNotLoaded);
    EXPECT_EQ(LoadPictureToDIB(Write("empty.jpg", std::string())), PictureNotLoaded);
}

// The slash alone decides: an existing folder called x.tga counts as no file until its path ends
// in one. So the extension never sends a folder to a decoder from LoadPictureToDIB. LoadTGA called
// directly throws instead of returning a code.
TEST_F(PictureLoaderTest, AFolderIsNoFileUnlessItsPathEndsInASlash)
{
    for (const char* name : {"x.tga", "y.bmp"}) {
        const std::filesystem::path folder = folder_.Path() / name;
        std::filesystem::create_directory(folder);
        EXPECT_EQ(LoadPictureToDIB(folder.string()), PictureNoFile) << name;
        EXPECT_EQ(LoadPictureToDIB(folder.string() + "/"), PictureFolderPath) << name;
    }
    // The TGA reader itself can't open a folder.
    EXPECT_THROW(LoadTGA((folder_.Path() / "x.tga").string()), RunError);
}

TEST_F(PictureLoaderTest, QtFormatsArriveBottomUpInBlueGreenRed)
{
    const QImage picture = Distinct(32, 16);
    ASSERT_EQ(LoadPictureToDIB(Write("p.bmp", picture)), PictureLoaded);
    EXPECT_EQ(Loaded(), picture);
    // Bottom row first in memory, blue first.
    const QRgb bottomLeft = picture.pixel(0, 15);
    EXPECT_EQ(MemoryRow(0).substr(0, 3), std::string({static_cast<char>(qBlue(bottomLeft)),
                                                      static_cast<char>(qGreen(bottomLeft)),
                                                      static_cast<char>(qRed(bottomLeft))}));

    // Two flat colours, with the blue one in the bottom left quarter. GIF holds at most 256
    // colours, so this picture comes back exactly, which the 512 pixels of the one above might
    // not.
    QImage blocks(32, 32, QImage::Format_RGB32);
    blocks.fill(qRgb(200, 40, 40));
    for (int y = 16; y < 32; ++y) {
        for (int x = 0; x < 16; ++x) {
            blocks.setPixel(x, y, qRgb(20, 60, 220));
        }
    }
    ASSERT_EQ(LoadPictureToDIB(Write("p.gif", blocks)), PictureLoaded);
    EXPECT_EQ(Loaded(), blocks);

    // Other depths of BMP and JPEG come out as the same pixels.
    for (const QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Mono, QImage::Format_ARGB32}) {
        // Reduced to two colours first, so that the 1-bit, 8-bit and 32-bit files can each hold
        // the picture exactly and the comparison needs no tolerance.
        const QImage two = blocks.convertToFormat(QImage::Format_Mono).convertToFormat(format);
        const std::string path = (folder_.Path() / "depth.bmp").string();
        ASSERT_TRUE(two.save(QString::fromStdString(path), "BMP")) << format;
        ASSERT_EQ(LoadPictureToDIB(path), PictureLoaded) << format;
        EXPECT_EQ(Loaded(), two.convertToFormat(QImage::Format_RGB32)) << format;
    }
    const QImage grey = blocks.convertToFormat(QImage::Format_Grayscale8);
    ASSERT_TRUE(grey.save(QString::fromStdString((folder_.Path() / "grey.jpg").string()), "JPG", 95));
    ASSERT_EQ(LoadPictureToDIB((folder_.Path() / "grey.jpg").string()), PictureLoaded);
    // One grey channel in the file must become three equal ones. The tolerance below allows for
    // JPEG's loss.
    const QRgb greyPixel = Loaded().pixel(4, 4);
    EXPECT_EQ(qRed(greyPixel), qGreen(greyPixel));
    EXPECT_NEAR(qRed(greyPixel), qRed(grey.pixel(4, 4)), 8);

    ASSERT_EQ(LoadPictureToDIB(Write("p.jpg", blocks)), PictureLoaded);
    const QImage jpeg = Loaded();
    // Each point lies well inside a flat area, away from the colour borders at 16 where JPEG would
    // blur them.
    for (const QPoint at : {QPoint(4, 4), QPoint(4, 28), QPoint(28, 28)}) {
        const QRgb want = blocks.pixel(at);
        const QRgb got = jpeg.pixel(at);
        EXPECT_NEAR(qRed(got), qRed(want), 8);
        EXPECT_NEAR(qGreen(got), qGreen(want), 8);
        EXPECT_NEAR(qBlue(got), qBlue(want), 8);
    }
}

TEST_F(PictureLoaderTest, TGAFilesOfEveryKindWeRead)
{
    const QImage picture = Distinct(8, 5);
    const struct {
        // The options are run-length, bits per pixel, top-left origin and ID text, in that order.
        const char* What;
        TGAOptions Options;
    } cases[] = {
        {"type 2, 24 bits", {false, 24, false, ""}},
        {"type 2, 32 bits", {false, 32, false, ""}},
        {"type 2, top-left origin", {false, 24, true, ""}},
        {"type 2 with an ID field", {false, 24, false, "made by a test"}},
        {"type 10, 24 bits", {true, 24, false, ""}},
        {"type 10, top-left origin, ID field", {true, 24, true, "id"}},
        {"type 10, 32 bits", {true, 32, false, ""}},
    };
    // All variants must give the same picture: the alpha byte is dropped, the ID text skipped, and
    // rows stored top first are turned over.
    for (const auto& c : cases) {
        ASSERT_EQ(LoadPictureToDIB(Write("p.tga", picture, c.Options)), PictureLoaded) << c.What;
        EXPECT_EQ(Loaded(), picture) << c.What;
    }
    // The extension test ignores case.
    ASSERT_EQ(LoadPictureToDIB(Write("brick.TGA", picture)), PictureLoaded);
    // The depth code shows that the mixed-case name reached the TGA reader. Any other decoder
    // would have answered PictureNotLoaded.
    EXPECT_EQ(LoadPictureToDIB(Write("bad.Tga", Header(2, 4, 4, 16))), PictureTGADepth);
}

TEST_F(PictureLoaderTest, NoisyRunLengthDataLongerThanThePictureIsReadToTheEnd)
{
    // Raw packets of 128 pixels: one header byte each on top of the pixel bytes.
    const QImage picture = Distinct(256, 4);
    const std::string path = Write("noisy.tga", picture, {true, 24, false, ""});
    // 1024 pixels take 3072 bytes, and the packet headers come on top. This makes sure the file
    // really is longer than its plain form; a reader that stopped after width * height * 3 bytes
    // would lose the last pixels.
    ASSERT_GT(std::filesystem::file_size(path), 18u + 256u * 4u * 3u);
    ASSERT_EQ(LoadPictureToDIB(path), PictureLoaded);
    EXPECT_EQ(Loaded(), picture);
}

TEST_F(PictureLoaderTest, HeadersWeRefuse)
{
    // Depth is judged before type: 16 bits with type 7 reports the depth. A header cut after 5
    // bytes also ends as a depth error, as its bits field is never reached. 32767 by 32767 at 32
    // bits would need 4,294,705,156 bytes, more than a signed 32-bit number holds, so the size has
    // to be checked without overflow.
    const struct {
        const char* What;
        std::string Bytes;
        int16_t Result;
    } cases[] = {
        {"16 bits, type 2", Header(2, 4, 4, 16), PictureTGADepth},
        {"16 bits, type 7", Header(7, 4, 4, 16), PictureTGADepth},
        {"header of 5 bytes", std::string("\0\0\2\0\0", 5), PictureTGADepth},
        {"type 1", Header(1, 4, 4, 24), PictureTGAType},
        {"type 3", Header(3, 4, 4, 24), PictureTGAType},
        {"type 9", Header(9, 4, 4, 24), PictureTGAType},
        {"25 bits", Header(2, 4, 4, 25), PictureTGADepth},
        {"48 bits", Header(2, 4, 4, 48), PictureTGADepth},
        {"width 0", Header(2, 0, 4, 24), PictureTGACreate},
        {"negative height", Header(2, 4, -4, 24), PictureTGACreate},
        {"huge", Header(2, 32767, 32767, 32), PictureTGACreate},
        {"huge run-length", Header(10, 32767, 20000, 24), PictureTGACreate},
        {"8193 wide", Header(2, 8193, 1, 24), PictureTGACreate},
    };
    // A picture that must survive every refused header: nothing is allocated for them.
    ASSERT_TRUE(PictureDIB().Create(3, 2));
    for (const auto& c : cases) {
        EXPECT_EQ(LoadPictureToDIB(Write("h.tga", c.Bytes)), c.Result) << c.What;
        // The headers ask for other widths, so a 3 here means the bitmap from before is still in
        // place.
        EXPECT_EQ(PictureDIB().Width(), 3) << c.What;
        EXPECT_NE(PictureDIB().DIBSectionBitsPtr(), nullptr) << c.What;
    }
}

// The least size follows from the header. Raw 4 by 4 at 24 bits needs 48 bytes, so 47 are refused.
// 300 run-length pixels need packets of 128, 128 and 44, at 4 bytes each 12 bytes, so 11 are
// refused. ID bytes don't count as pixel data: the file with 200 of them has nothing left.
TEST_F(PictureLoaderTest, FilesTooShortForTheirPixelsAreRefusedBeforeAnythingIsAllocated)
{
    // Run-length data packs at best 128 pixels into one header and one pixel.
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"header only, 8192 x 8192 at 32 bits", Header(2, 8192, 8192, 32)},
        {"header only, 8192 x 8192 at 32 bits, run-length", Header(10, 8192, 8192, 32)},
        {"header only, 8192 x 8192 at 24 bits, run-length", Header(10, 8192, 8192, 24)},
        {"header only, 4096 x 4096 at 24 bits", Header(2, 4096, 4096, 24)},
        {"header only, 1024 x 1 at 24 bits, run-length", Header(10, 1024, 1, 24)},
        {"ID field and nothing after it", Header(2, 2048, 2048, 24, 0, 200) + std::string(200, 'i')},
        {"raw 4 x 4, one byte short", Header(2, 4, 4, 24) + std::string(47, '\x11')},
        {"raw 2 x 1 at 32 bits, one byte short", Header(2, 2, 1, 32) + std::string(7, '\x11')},
        {"run-length 300 pixels, one byte short of three runs", Header(10, 300, 1, 24) + std::string(11, '\xFF')},
        {"run-length 8192 x 8192, one run", Header(10, 8192, 8192, 24) + std::string("\xFF\1\2\3", 4)},
    };
    ASSERT_TRUE(PictureDIB().Create(3, 2));
    for (const auto& c : cases) {
        const std::string path = Write("short.tga", c.Bytes);
        // Reset after the file is written, so that only the loader's own allocations are measured.
        ResetAllocationMeter();
        EXPECT_EQ(LoadPictureToDIB(path), PictureTGACreate) << c.What;
        // 64 KB is far below what the large headers ask for, about 50 MB for 4096 by 4096 at 24
        // bits. A buffer taken before the length check would show.
        EXPECT_LT(LargestAllocation(), size_t{1} << 16) << c.What;
        EXPECT_EQ(PictureDIB().Width(), 3) << c.What;
    }
    // At the bound the files load: the missing runs of a run-length file stay black.
    EXPECT_EQ(LoadPictureToDIB(Write("raw.tga", Header(2, 4, 4, 24) + std::string(48, '\x11'))), PictureLoaded);
    // Each four bytes are a run header 0xFF, for 128 pixels, and one white pixel. Three runs give
    // 384 pixels, cut at 300.
    ASSERT_EQ(LoadPictureToDIB(Write("rle.tga", Header(10, 300, 1, 24) + std::string(12, '\xFF'))), PictureLoaded);
    EXPECT_EQ(MemoryRow(0).substr(0, 3), std::string(3, '\xFF'));
}

TEST_F(PictureLoaderTest, ALargeRunLengthTextureStillLoads)
{
    QImage picture(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Writes through the row pointer, as setPixel would be slow for 16 million pixels.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Flat tiles of 512 by 256 pixels, which pack into long runs. Red reaches 7 * 32 = 224
            // and green 15 * 16 = 240, so neither overflows a byte.
            line[x] = qRgb(x / 512 * 32, y / 256 * 16, 200);
        }
    }
    const std::string path = Write("large.tga", picture, {true, 24, false, ""});
    // Under 16,777,216 bytes, a third of the raw size. This makes sure the length check is met by
    // a file much shorter than its pixels.
    ASSERT_LT(std::filesystem::file_size(path), 4096u * 4096u);  // the runs pack it
    ASSERT_EQ(LoadPictureToDIB(path), PictureLoaded);
    EXPECT_EQ(Loaded(), picture);
}

TEST_F(PictureLoaderTest, AlphaIsStrippedAndARunFillsThePicture)
{
    // The escapes are octal, so \10 is 8. Of the two pixels 1 2 3 4 and 5 6 7 8, the fourth byte
    // is the alpha that goes.
    ASSERT_EQ(LoadPictureToDIB(Write("a.tga", Header(2, 2, 1, 32) + std::string("\1\2\3\4\5\6\7\10", 8))), 0);
    EXPECT_EQ(MemoryRow(0), std::string("\1\2\3\5\6\7", 6));

    // 0x8F is a run of 15 + 1 = 16 pixels, the whole 4 by 4 picture. The run has to carry on
    // across the ends of rows.
    ASSERT_EQ(LoadPictureToDIB(Write("r.tga", Header(10, 4, 4, 24) + std::string("\x8F\x0A\x14\xC8", 4))), 0);
    std::string row;
    for (int x = 0; x < 4; ++x) {
        row += "\x0A\x14\xC8";
    }
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(MemoryRow(r), row);
    }
}

// The low seven bits of a packet header plus one are its pixel count, and the top bit marks a run.
// So 0xFF asks for 128 pixels and is cut to 3, and 0x03 brings four raw pixels of which the last
// is dropped. In the raw packet that ends early, the second pixel has only two of its bytes and
// stays wholly black. 0x81 with no pixel behind it adds nothing.
TEST(DecodeTGARLE, CutsPacketsAtThePictureAndLeavesWhatTheDataMissesBlack)
{
    const struct {
        const char* What;
        std::string Data;
        std::string Pixels;
    } cases[] = {
        {"run longer than the picture", std::string("\xFF\1\2\3", 4), std::string("\1\2\3\1\2\3\1\2\3", 9)},
        {"raw packet longer than the picture", std::string("\x03\1\1\1\2\2\2\3\3\3\4\4\4", 13),
         std::string("\1\1\1\2\2\2\3\3\3", 9)},
        {"data ends inside a raw packet", std::string("\x02\1\1\1\2\2", 6), std::string("\1\1\1\0\0\0\0\0\0", 9)},
        {"data ends after a run header", std::string("\x80\5\5\5\x81", 5), std::string("\5\5\5\0\0\0\0\0\0", 9)},
        {"no data", std::string(), std::string(9, '\0')},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> data(c.Data.begin(), c.Data.end());
        // Decodes in place: the packets in the vector are replaced by width * height * 3 bytes,
        // whatever the length of the data.
        DecodeTGARLE(data, 3, 1);
        EXPECT_EQ(std::string(data.begin(), data.end()), c.Pixels) << c.What;
    }
}

TEST_F(PictureLoaderTest, EveryTruncationOfAValidFileStopsInOrder)
{
    const QImage picture = Distinct(8, 8);
    for (const TGAOptions& options : {TGAOptions{false, 24, false, "id"}, TGAOptions{true, 24, false, ""},
                                      TGAOptions{true, 32, true, ""}}) {
        const std::string bytes = EncodeTGA(picture, options);
        // Stops one short of the full size, so each file lacks at least its last byte.
        for (size_t length = 0; length < bytes.size(); ++length) {
            const int16_t result = LoadPictureToDIB(Write("t.tga", bytes.substr(0, length)));
            // A cut file must end in one of the TGA codes, with no exception. PictureLoaded is
            // allowed because the length check asks only for the least possible data: 64
            // run-length pixels at 24 bits can pass with 4 bytes, while the raw file needs all
            // 192.
            EXPECT_TRUE(result == PictureLoaded || result == PictureTGADepth || result == PictureTGAType ||
                        result == PictureTGACreate)
                << length << ": " << result;
            // From the end of the ID text on, success must mean a new bitmap with the header's
            // width.
            if (length >= 18 + options.Id.size() && result == PictureLoaded) {
                EXPECT_EQ(PictureDIB().Width(), 8);
            }
        }
    }
}

TEST_F(PictureLoaderTest, PixelsForGLArePackedBottomRowFirst)
{
    const QImage picture = Distinct(32, 32);
    CreateDIBFromPictureBox(picture);
    std::vector<uint8_t> bytes;
    GetDIBPixels(bytes);
    // 32 * 32 * 3 bytes, with no padding between rows.
    ASSERT_EQ(bytes.size(), 3072u);
    const QRgb bottomRight = picture.pixel(31, 31);
    EXPECT_EQ(bytes[31 * 3], qBlue(bottomRight));
    const QRgb secondRow = picture.pixel(0, 30);
    // The second row starts at 32 * 3 = 96, and red is the third byte of a pixel.
    EXPECT_EQ(bytes[96 + 2], qRed(secondRow));

    // Padded rows lose their padding.
    const QImage odd = Distinct(5, 2);
    CreateDIBFromPictureBox(odd);
    GetDIBPixels(bytes);
    // The vector still held 3072 bytes from the first picture, so GetDIBPixels has to shrink it to
    // 5 * 2 * 3.
    ASSERT_EQ(bytes.size(), 30u);
    // The top row starts at 15, directly after the bottom one. Rows padded to four bytes would put
    // it at 16.
    EXPECT_EQ(bytes[15], qBlue(odd.pixel(0, 0)));
}

}  // namespace
