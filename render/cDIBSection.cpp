/*
 * Holds a 24-bit bitmap in bits_, described by header_, and copies rectangles between it and
 * QImages. Create or CreateFromPicture has to succeed first; until then, and after ClearUp, the
 * pixel methods do nothing or report failure. They test bits_ and not the size, because the header
 * keeps its old width and height when the pixels are gone. Memory rows run bottom-up while QImage
 * rows run top-down, so both blits flip the row index, and both leave the clipping to ClipCopy.
 */
#include "render/cDIBSection.h"

#include "core/mNumbers.h"
#include "platform/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <random>

namespace {

// Handle of a memory context or bitmap while it exists; there is one of each per instance.
constexpr int32_t LiveHandle = 1;

// Rounds a row of 3-byte pixels up to a multiple of 4: 5 pixels are 15 bytes and take 16. The
// 64-bit type keeps the product from overflowing for any 32-bit width.
int64_t ScanLineBytes(int64_t width)
{
    return (width * 3 + 3) / 4 * 4;
}

// The part of a w x h copy from (sx, sy) of a source sw x sh to (dx, dy) of a
// destination dw x dh that lies inside both; empty when nothing does.
struct CopyRect {
    int32_t SrcX = 0, SrcY = 0, DstX = 0, DstY = 0, W = 0, H = 0;
};

CopyRect ClipCopy(int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                  int32_t w, int32_t h)
{
    // x0 to x1 and y0 to y1 are the surviving offsets within the copy, not positions in either
    // picture. With sx = -2, sw = 100, dx = 0, dw = 5 and w = 10, x runs from 2 to 5: three
    // pixels, from source column 0 to destination column 2.
    int64_t x0 = std::max<int64_t>({0, -int64_t{sx}, -int64_t{dx}});
    int64_t y0 = std::max<int64_t>({0, -int64_t{sy}, -int64_t{dy}});
    int64_t x1 = std::min<int64_t>({w, int64_t{sw} - sx, int64_t{dw} - dx});
    int64_t y1 = std::min<int64_t>({h, int64_t{sh} - sy, int64_t{dh} - dy});
    CopyRect r;
    // Both sizes stay 0 when either direction is empty, so callers need to test only W.
    if (x1 <= x0 || y1 <= y0) {
        return r;
    }
    r.SrcX = static_cast<int32_t>(sx + x0);
    r.SrcY = static_cast<int32_t>(sy + y0);
    r.DstX = static_cast<int32_t>(dx + x0);
    r.DstY = static_cast<int32_t>(dy + y0);
    r.W = static_cast<int32_t>(x1 - x0);
    r.H = static_cast<int32_t>(y1 - y0);
    return r;
}

uint8_t BlendChannel(double a, double b, double t)
{
    // t is the weight of b: 0 gives a and 1 gives b. The clamp comes before the cast because
    // converting an out-of-range double to a byte is undefined.
    return static_cast<uint8_t>(std::clamp(RoundHalfEven(a * (1.0 - t) + b * t), 0.0, 255.0));
}

}  // namespace

bool cDIBSection::CopyToClipboard(bool asDIB)
{
    if (asDIB) {
        ShowMessageBox("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!", "Quillform");
        return false;
    }
    if (bits_.empty() || QGuiApplication::clipboard() == nullptr) {
        return false;
    }
    // This is the format PaintPicture copies into directly, and its default arguments cover the
    // whole picture, so no uninitialised pixel remains.
    QImage picture(Width(), Height(), QImage::Format_BGR888);
    PaintPicture(picture);
    QGuiApplication::clipboard()->setImage(picture);
    return true;
}

bool cDIBSection::CreateDIB(int32_t memoryDC, int32_t width, int32_t height, int32_t& dib)
{
    // Cleared first, so that every failure below leaves the caller with no handle.
    dib = 0;
    if (memoryDC == 0 || width <= 0 || height <= 0) {
        return false;
    }
    const int64_t imageSize = ScanLineBytes(width) * height;
    // The header users work with signed 32-bit sizes: 30000 x 30000 needs 2,700,000,000 bytes and
    // is refused.
    if (imageSize > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    try {
        // Sets each byte to 0, padding included, so a new bitmap starts out black.
        bits_.assign(static_cast<size_t>(imageSize), 0);
    } catch (const std::bad_alloc&) {
        bits_.clear();
        return false;
    }
    // Written only once the pixels exist; a failed call leaves the previous header in place.
    header_ = BitmapInfoHeader{};
    header_.biSize = 40;
    header_.biWidth = width;
    header_.biHeight = height;
    header_.biPlanes = 1;
    header_.biBitCount = 24;
    header_.biSizeImage = static_cast<uint32_t>(imageSize);
    dib = LiveHandle;
    return true;
}

void cDIBSection::CreateFromPicture(const QImage& picture)
{
    // A null picture has size 0 x 0, so Create fails and the bitmap is left empty.
    if (!Create(picture.width(), picture.height())) {
        return;
    }
    LoadPictureBlt(picture);
}

bool cDIBSection::Create(int32_t width, int32_t height)
{
    // The old bitmap is released before the new one is tried, so it is lost even if creation
    // fails.
    ClearUp();
    // Has to be set before the call, because CreateDIB refuses a context of 0.
    hdc_ = LiveHandle;
    if (!CreateDIB(hdc_, width, height, hDib_)) {
        hdc_ = 0;
        return false;
    }
    return true;
}

int32_t cDIBSection::BytesPerScanLine() const
{
    return static_cast<int32_t>(ScanLineBytes(header_.biWidth));
}

void cDIBSection::LoadPictureBlt(const QImage& picture, int32_t srcLeft, int32_t srcTop, int32_t srcWidth,
                                 int32_t srcHeight, uint32_t rop)
{
    if (bits_.empty() || rop != SRCCOPY || picture.isNull()) {
        return;
    }
    // The destination is fixed at (0, 0); a negative source offset shifts the copied part right or
    // down instead.
    const CopyRect r = ClipCopy(srcLeft, srcTop, picture.width(), picture.height(), 0, 0, Width(), Height(),
                                srcWidth < 0 ? Width() : srcWidth, srcHeight < 0 ? Height() : srcHeight);
    if (r.W == 0) {
        return;
    }
    // BGR888 has the byte order of bits_, so whole rows can be copied; a picture already in that
    // format is shared, not converted.
    const QImage source =
        picture.format() == QImage::Format_BGR888 ? picture : picture.convertToFormat(QImage::Format_BGR888);
    if (source.isNull()) {
        return;  // no memory for the conversion
    }
    const size_t stride = static_cast<size_t>(BytesPerScanLine());
    for (int32_t y = 0; y < r.H; ++y) {
        // Flips the row: in a bitmap 10 high, the top row 0 is stored as memory row 9.
        const size_t memoryRow = static_cast<size_t>(Height() - 1 - (r.DstY + y));
        std::memcpy(&bits_[memoryRow * stride + static_cast<size_t>(r.DstX) * 3],
                    source.constScanLine(r.SrcY + y) + static_cast<size_t>(r.SrcX) * 3, static_cast<size_t>(r.W) * 3);
    }
}

void cDIBSection::PaintPicture(QImage& canvas, int32_t destLeft, int32_t destTop, int32_t destWidth,
                               int32_t destHeight, int32_t srcLeft, int32_t srcTop, uint32_t rop) const
{
    if (bits_.empty() || rop != SRCCOPY || canvas.isNull()) {
        return;
    }
    const CopyRect r = ClipCopy(srcLeft, srcTop, Width(), Height(), destLeft, destTop, canvas.width(),
                                canvas.height(), destWidth < 0 ? Width() : destWidth,
                                destHeight < 0 ? Height() : destHeight);
    if (r.W == 0) {
        return;
    }
    const bool direct = canvas.format() == QImage::Format_BGR888;
    // A canvas in another format gets its pixels by way of a temporary image that is only as large
    // as the clipped part.
    QImage staging = direct ? QImage() : QImage(r.W, r.H, QImage::Format_BGR888);
    if (!direct && staging.isNull()) {
        return;
    }
    const size_t stride = static_cast<size_t>(BytesPerScanLine());
    for (int32_t y = 0; y < r.H; ++y) {
        const size_t memoryRow = static_cast<size_t>(Height() - 1 - (r.SrcY + y));
        // A direct copy starts at the clipped destination, while the temporary image is filled
        // from its own top left.
        uint8_t* target = direct ? canvas.scanLine(r.DstY + y) + static_cast<size_t>(r.DstX) * 3 : staging.scanLine(y);
        std::memcpy(target, &bits_[memoryRow * stride + static_cast<size_t>(r.SrcX) * 3], static_cast<size_t>(r.W) * 3);
    }
    if (!direct) {
        QPainter painter(&canvas);
        // Source mode replaces the canvas pixels instead of blending with them; the painter
        // converts to the canvas's format.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(r.DstX, r.DstY, staging);
    }
}

void cDIBSection::RandomiseBits(bool gray)
{
    if (bits_.empty()) {
        return;
    }
    // Seeded anew on each call, so the patterns are not meant to repeat.
    std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<int> byte(0, 255);
    const size_t stride = static_cast<size_t>(BytesPerScanLine());
    for (size_t row = 0; row < static_cast<size_t>(Height()); ++row) {
        uint8_t* p = &bits_[row * stride];
        for (int32_t x = 0; x < Width(); ++x, p += 3) {
            if (gray) {
                // The same value in all three channels makes a grey; otherwise blue stays 0 and
                // only green and red vary.
                p[0] = p[1] = p[2] = static_cast<uint8_t>(byte(random));
            } else {
                p[0] = 0;
                p[1] = static_cast<uint8_t>(byte(random));
                p[2] = static_cast<uint8_t>(byte(random));
            }
        }
    }
}

void cDIBSection::ClearUp()
{
    bits_.clear();
    // clear() alone would keep the memory reserved.
    bits_.shrink_to_fit();
    hdc_ = 0;
    hDib_ = 0;
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t newHeight, int32_t newWidth) const
{
    if (bits_.empty()) {
        return nullptr;
    }
    auto result = std::make_unique<cDIBSection>();
    // Create takes the width first, the reverse of this method's own order.
    if (!result->Create(newWidth, newHeight)) {
        return nullptr;
    }
    const int32_t sw = Width();
    const int32_t sh = Height();
    if (newWidth == sw && newHeight == sh) {
        // Equal sizes mean equal strides, so the buffer can be taken over whole, without
        // interpolation.
        result->bits_ = bits_;
        return result;
    }
    const size_t srcStride = static_cast<size_t>(BytesPerScanLine());
    const size_t dstStride = static_cast<size_t>(result->BytesPerScanLine());
    auto pixel = [&](int32_t x, int32_t y) { return &bits_[static_cast<size_t>(y) * srcStride + static_cast<size_t>(x) * 3]; };
    for (int32_t y = 0; y < newHeight; ++y) {
        // Rows are counted in memory order in both bitmaps, so no flip is needed. Dividing by the
        // new size keeps the position below the last source row: going from 4 rows to 8, row 7
        // falls at 7 * 3 / 8 = 2.625, between rows 2 and 3 with weight 0.625.
        const double fy = static_cast<double>(y) * (sh - 1) / newHeight;
        const int32_t y0 = static_cast<int32_t>(fy);
        // A source one pixel high has no second row: both rows are row 0.
        const int32_t y1 = std::min(y0 + 1, sh - 1);
        const double ty = fy - y0;
        for (int32_t x = 0; x < newWidth; ++x) {
            const double fx = static_cast<double>(x) * (sw - 1) / newWidth;
            const int32_t x0 = static_cast<int32_t>(fx);
            const int32_t x1 = std::min(x0 + 1, sw - 1);
            const double tx = fx - x0;
            uint8_t* out = &result->bits_[static_cast<size_t>(y) * dstStride + static_cast<size_t>(x) * 3];
            for (int c = 0; c < 3; ++c) {
                // Blends down the left and right columns first, then across. Each step is rounded
                // to a byte, so swapping the order could change results slightly.
                const uint8_t left = BlendChannel(pixel(x0, y0)[c], pixel(x0, y1)[c], ty);
                const uint8_t right = BlendChannel(pixel(x1, y0)[c], pixel(x1, y1)[c], ty);
                out[c] = BlendChannel(left, right, tx);
            }
        }
    }
    return result;
}
