// The program's bitmap: 24 bits a pixel, blue-green-red, rows stored bottom-up and padded
// to 4 bytes, over a byte buffer of its own. Pictures come in and go out through QImage
// "blits"; the pixel bytes are open to direct reads and writes.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

// The raster operation of a plain copy, the only one the blits perform.
inline constexpr uint32_t SRCCOPY = 0xCC0020;

// The fields of a 40-byte bitmap information header.
struct BitmapInfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: bottom-up rows
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

class cDIBSection {
public:
    cDIBSection() = default;
    ~cDIBSection() { ClearUp(); }
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // Puts the picture on the clipboard; asDIB only explains that it can't.
    bool CopyToClipboard(bool asDIB = false);
    // Fills the header and allocates the pixels on the memory context memoryDC; dib receives
    // the bitmap handle. False (and nothing allocated) for sizes at or below 0, too large
    // for the header's 32-bit image size, or beyond the memory at hand.
    bool CreateDIB(int32_t memoryDC, int32_t width, int32_t height, int32_t& dib);
    // Makes the bitmap the picture's size and copies the picture in.
    void CreateFromPicture(const QImage& picture);
    // Replaces any bitmap by a new one of that size whose pixel bytes are not set.
    bool Create(int32_t width, int32_t height);
    int32_t BytesPerScanLine() const;
    int32_t Width() const { return header_.biWidth; }
    int32_t Height() const { return header_.biHeight; }
    // Copies picture from (srcLeft, srcTop) into this bitmap at its top left; a negative
    // width or height means the bitmap's own. The copy is clipped to both pictures.
    void LoadPictureBlt(const QImage& picture, int32_t srcLeft = 0, int32_t srcTop = 0, int32_t srcWidth = -1,
                        int32_t srcHeight = -1, uint32_t rop = SRCCOPY);
    // Copies this bitmap from (srcLeft, srcTop) onto canvas at (destLeft, destTop).
    void PaintPicture(QImage& canvas, int32_t destLeft = 0, int32_t destTop = 0, int32_t destWidth = -1,
                      int32_t destHeight = -1, int32_t srcLeft = 0, int32_t srcTop = 0,
                      uint32_t rop = SRCCOPY) const;
    // Non-zero while a bitmap exists.
    int32_t hdc() const { return hdc_; }
    int32_t hDib() const { return hDib_; }
    uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
    const uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }
    void RandomiseBits(bool gray = false);
    // Releases the pixels; Width and Height keep the last size.
    void ClearUp();
    // A bilinear copy at the new size (height first), or null when it can't be made.
    std::unique_ptr<cDIBSection> Resample(int32_t newHeight, int32_t newWidth) const;

    const BitmapInfoHeader& Header() const { return header_; }

private:
    BitmapInfoHeader header_;
    std::vector<uint8_t> bits_;
    int32_t hdc_ = 0;
    int32_t hDib_ = 0;
};
