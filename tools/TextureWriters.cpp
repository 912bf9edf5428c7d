/*
 * Encodes pictures as TGA or GIF by hand, leaves BMP and JPEG to Qt, and draws procedural patterns
 * to feed them. WritePicture picks the route from the file suffix. Both hand-written encoders
 * first convert the picture to a fixed pixel format, then append header and pixel data to one byte
 * string. TGA rows pass through RowBytes and, when asked, PutRunLengthRow; GIF pixels become codes
 * that GIFCodeWriter packs into blocks. Nothing is kept between calls.
 */
#include "tools/TextureWriters.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// Low byte first, as both formats store their sizes: 300 becomes 0x2C 0x01. Bits above the low 16
// are dropped, so a side must not exceed 65535.
void PutWord(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Pixel bytes of row y (top row 0) in TGA order: blue, green, red (, alpha).
std::string RowBytes(const QImage& picture, int y, int bytesPerPixel)
{
    std::string row;
    // The cast needs 32-bit QRgb pixels, which is why EncodeTGA converts to RGB32 before calling.
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
        row.push_back(static_cast<char>(qBlue(line[x])));
        row.push_back(static_cast<char>(qGreen(line[x])));
        row.push_back(static_cast<char>(qRed(line[x])));
        if (bytesPerPixel == 4) {
            row.push_back(static_cast<char>(0xFF));
        }
    }
    return row;
}

// One row as run-length packets: runs of two or more equal pixels, raw packets between.
void PutRunLengthRow(std::string& out, const std::string& row, size_t ps)
{
    const size_t count = row.size() / ps;
    auto same = [&](size_t a, size_t b) { return row.compare(a * ps, ps, row, b * ps, ps) == 0; };
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run)) {
            ++run;
        }
        if (run >= 2) {
            // A set top bit marks a run. The low seven bits hold the length minus one, so 2 pixels
            // give 129 and the limit of 128 gives 255; the pixel itself is stored once.
            out.push_back(static_cast<char>(127 + run));
            out.append(row, i * ps, ps);
            i += run;
            continue;
        }
        size_t raw = 1;
        // Stops one pixel before the next run starts. For A B C C C the raw packet takes A B
        // (header 1), then the run packet takes the three C (header 130). At the last pixel there
        // is no neighbour to compare, so it joins the raw packet.
        while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1))) {
            ++raw;
        }
        out.push_back(static_cast<char>(raw - 1));
        out.append(row, i * ps, raw * ps);
        i += raw;
    }
}

// LZW codes written low bit first into 255-byte sub-blocks.
class GIFCodeWriter {
public:
    // Adds a code above the bits still waiting and moves out full bytes. At most 7 bits wait
    // between calls, so a 9-bit code fills no more than 16 of the 32. Code 256 on an empty buffer
    // emits 0x00 and leaves a single 1 bit for the next byte.
    void Put(int code, int bits)
    {
        buffer_ |= static_cast<uint32_t>(code) << filled_;
        filled_ += bits;
        while (filled_ >= 8) {
            bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    std::string Finish()
    {
        // The last partial byte goes out with its unused high bits zero.
        if (filled_ > 0) {
            bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
        }
        std::string blocks;
        // Each sub-block starts with a one-byte length, hence the limit of 255: 600 bytes become
        // blocks of 255, 255 and 90. The zero length after the loop ends the chain.
        for (size_t at = 0; at < bytes_.size(); at += 255) {
            const size_t n = std::min<size_t>(255, bytes_.size() - at);
            blocks.push_back(static_cast<char>(n));
            blocks.append(bytes_, at, n);
        }
        blocks.push_back('\0');
        return blocks;
    }

private:
    std::string bytes_;
    uint32_t buffer_ = 0;
    int filled_ = 0;
};

}  // namespace

std::string EncodeTGA(const QImage& picture, const TGAOptions& options)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int ps = options.BitsPerPixel / 8;
    std::string out;
    // The length is one byte, so it is capped here and the text is cut to the same 255 further
    // down; the two must agree or readers would start the pixels at the wrong offset.
    out.push_back(static_cast<char>(std::min<size_t>(options.Id.size(), 255)));
    out.push_back('\0');
    out.push_back(static_cast<char>(options.RunLength ? 10 : 2));
    out.append(5, '\0');
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, image.width());
    PutWord(out, image.height());
    out.push_back(static_cast<char>(options.BitsPerPixel));
    // Bit 5 tells readers the first row is the top one and must match the row order chosen in the
    // loop below. The low four bits count alpha bits per pixel, 8 for 32-bit files.
    out.push_back(static_cast<char>((options.TopOrigin ? 0x20 : 0) | (ps == 4 ? 8 : 0)));
    out.append(options.Id.substr(0, 255));
    for (int r = 0; r < image.height(); ++r) {
        const int y = options.TopOrigin ? r : image.height() - 1 - r;
        const std::string row = RowBytes(image, y, ps);
        // Packets are built per row, so none crosses a row boundary.
        if (options.RunLength) {
            PutRunLengthRow(out, row, static_cast<size_t>(ps));
        } else {
            out += row;
        }
    }
    return out;
}

std::string EncodeGIF(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> palette = image.colorTable();
    // The header byte 0xF7 promises 256 entries, so a shorter palette is filled up with black.
    palette.resize(256, qRgb(0, 0, 0));
    std::string out = "GIF89a";
    PutWord(out, image.width());
    PutWord(out, image.height());
    out.push_back(static_cast<char>(0xF7));  // global table of 256 colours, 8 bits
    out.push_back('\0');
    out.push_back('\0');
    for (const QRgb colour : palette) {
        out.push_back(static_cast<char>(qRed(colour)));
        out.push_back(static_cast<char>(qGreen(colour)));
        out.push_back(static_cast<char>(qBlue(colour)));
    }
    out.push_back(',');
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, image.width());
    PutWord(out, image.height());
    out.push_back('\0');
    out.push_back(static_cast<char>(8));  // minimum code size
    // Every pixel its own code; a clear code before the table would need 10 bits.
    constexpr int Clear = 256;
    constexpr int End = 257;
    constexpr int CodesPerClear = 250;
    GIFCodeWriter codes;
    // Starting at the limit makes a clear code the very first code of the stream.
    int sinceClear = CodesPerClear;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Readers add a table entry for each code after the first one following a clear. 250
            // pixels therefore fill entries 258 to 506, short of 511, where codes would grow to 10
            // bits.
            if (sinceClear == CodesPerClear) {
                codes.Put(Clear, 9);
                sinceClear = 0;
            }
            codes.Put(line[x], 9);
            ++sinceClear;
        }
    }
    codes.Put(End, 9);
    out += codes.Finish();
    out.push_back(';');
    return out;
}

bool WritePicture(const std::string& path, const QImage& picture, const TGAOptions& options)
{
    const QString name = QString::fromStdString(path);
    const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    std::string bytes;
    if (suffix == QLatin1String("tga")) {
        bytes = EncodeTGA(picture, options);
    } else if (suffix == QLatin1String("gif")) {
        bytes = EncodeGIF(picture);
    } else if (suffix == QLatin1String("bmp")) {
        return picture.convertToFormat(QImage::Format_RGB32).save(name, "BMP");
    } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe")) {
        return picture.save(name, "JPG", 90);
    } else {
        // An unknown suffix returns before any file is opened, so nothing on disk is touched.
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

QImage PatternPicture(TexturePattern pattern, int width, int height, uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t state = seed * 2654435761u + 1;
    // Yields 0 to range - 1 from the top byte, since the low bits of such a generator repeat
    // quickly. The state advances on each call, so adding or skipping a call changes all later
    // pixels.
    auto noise = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 24) % static_cast<uint32_t>(range));
    };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb colour = 0;
            switch (pattern) {
            case TexturePattern::Bricks: {
                const int rowH = std::max(height / 8, 2);
                const int brickW = std::max(width / 4, 2);
                const int row = y / rowH;
                // Odd rows shift by half a brick: at width 64 a brick is 16 wide, so joints fall
                // at x = 0, 16 in even rows and 8, 24 in odd ones. The lower limits on cell sizes
                // in these cases keep the divisions and remainders away from zero for tiny
                // pictures.
                const int bx = (x + (row % 2) * brickW / 2) % brickW;
                const bool mortar = y % rowH == 0 || bx == 0;
                const int n = noise(24);
                colour = mortar ? qRgb(190 + n / 2, 185 + n / 2, 175) : qRgb(150 + n, 60 + n / 2, 40 + n / 3);
                break;
            }
            case TexturePattern::Checker: {
                const int cell = std::max(width / 8, 1);
                colour = ((x / cell) + (y / cell)) % 2 == 0 ? qRgb(30, 60, 160) : qRgb(230, 200, 40);
                break;
            }
            case TexturePattern::Planks: {
                const int plank = std::max(width / 4, 2);
                // The last term gives each plank a different offset, so the grain does not line up
                // across the gaps; the result stays within 0 to 22.
                const int grain = (y * 3 + (x % plank) * (x % plank) / 7 + x / plank * 37) % 23;
                const bool gap = x % plank == 0;
                colour = gap ? qRgb(60, 35, 15) : qRgb(160 + grain + noise(8), 110 + grain, 60 + grain / 2);
                break;
            }
            case TexturePattern::Tiles: {
                const int cell = std::max(width / 4, 2);
                const bool grout = x % cell < 2 || y % cell < 2;
                const int shade = ((x / cell) * 7 + (y / cell) * 13) % 40;
                colour = grout ? qRgb(200, 200, 200) : qRgb(40 + shade, 120 + shade, 110 + shade);
                break;
            }
            case TexturePattern::Plate: {
                const int cell = std::max(width / 2, 4);
                const int cx = x % cell;
                const int cy = y % cell;
                // A disc of radius 2 around (4, 4) in each cell. It is tested before the seam, so
                // it wins where the two meet in the smallest cells.
                const bool rivet = (cx - 4) * (cx - 4) + (cy - 4) * (cy - 4) <= 4;
                const bool seam = cx == cell - 1 || cy == cell - 1;
                colour = rivet ? qRgb(220, 220, 225) : seam ? qRgb(70, 70, 80) : qRgb(128, 132, 140);
                break;
            }
            }
            line[x] = colour;
        }
    }
    return image;
}
