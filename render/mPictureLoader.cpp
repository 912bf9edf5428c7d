#include "render/mPictureLoader.h"

#include "core/CoreServices.h"
#include "platform/StartUpLog.h"

#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

PictureLoaderState PictureLoader;

namespace {

constexpr size_t TGAHeaderSize = 18;
constexpr uint8_t TGATrueColour = 2;
constexpr uint8_t TGATrueColourRLE = 10;
constexpr uint8_t TGATopOrigin = 0x20;
constexpr uint64_t TGAPacketPixels = 128;  // the most pixels one run-length packet places

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads up to `count` bytes at `offset`; a shorter file gives fewer bytes. A read error
// is a failure of its own.
std::vector<uint8_t> ReadAt(std::FILE* file, uint64_t offset, size_t count)
{
    std::vector<uint8_t> bytes(count, 0);
    if (count == 0) {
        return bytes;
    }
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {
        throw RunError(ErrDeviceIO, "Device I/O error");
    }
    const size_t got = std::fread(bytes.data(), 1, count, file);
    if (std::ferror(file) != 0) {
        throw RunError(ErrDeviceIO, "Device I/O error");
    }
    bytes.resize(got);
    return bytes;
}

uint16_t Word(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

cDIBSection& PictureDIB()
{
    if (!PictureLoader.PictureDIB) {
        PictureLoader.PictureDIB = std::make_unique<cDIBSection>();
    }
    return *PictureLoader.PictureDIB;
}

int16_t LoadPictureToDIB(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return PictureNoFile;
    }
    if (path.back() == '/') {
        return PictureFolderPath;
    }
    // A folder is no file.
    if (std::filesystem::is_directory(path, error)) {
        return PictureNoFile;
    }
    if (EqualsIgnoreCase(path.substr(path.size() - std::min<size_t>(path.size(), 3)), "tga")) {
        const int16_t result = LoadTGA(path);
        return result < 0 ? result : static_cast<int16_t>(PictureLoaded);
    }
    QImageReader reader(QString::fromStdString(path));
    QImage picture;
    if (!reader.read(&picture)) {
        return PictureNotLoaded;
    }
    cDIBSection& dib = PictureDIB();
    dib.CreateFromPicture(picture);
    if (dib.DIBSectionBitsPtr() == nullptr) {
        return PictureNotLoaded;
    }
    return PictureLoaded;
}

int16_t LoadTGA(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw RunError(ErrFileAccess, "Path/File access error");
    }
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw RunError(ErrFileAccess, "Path/File access error");
    }
    uint8_t header[TGAHeaderSize] = {};
    const std::vector<uint8_t> headerBytes = ReadAt(file.get(), 0, TGAHeaderSize);
    std::memcpy(header, headerBytes.data(), headerBytes.size());

    const uint8_t idLength = header[0];
    const uint8_t colourMapType = header[1];
    const uint8_t imageType = header[2];
    const uint16_t colourMapLength = Word(&header[5]);
    const uint8_t colourMapEntryBits = header[7];
    const auto width = static_cast<int16_t>(Word(&header[12]));
    const auto height = static_cast<int16_t>(Word(&header[14]));
    const uint8_t bitsPerPixel = header[16];
    const uint8_t descriptor = header[17];

    if (bitsPerPixel < 24) {
        return PictureTGADepth;
    }
    if (imageType != TGATrueColour && imageType != TGATrueColourRLE) {
        return PictureTGAType;
    }
    // Other depths than 24 and 32 have no pixel layout we could take apart.
    if (bitsPerPixel != 24 && bitsPerPixel != 32) {
        return PictureTGADepth;
    }
    // Checked before anything is allocated: a damaged header must not ask for gigabytes.
    if (width <= 0 || height <= 0 || width > MaxTGASide || height > MaxTGASide) {
        return PictureTGACreate;
    }

    uint64_t offset = TGAHeaderSize + idLength;
    if (colourMapType == 1) {
        offset += uint64_t{colourMapLength} * ((colourMapEntryBits + 7u) / 8u);
    }
    const int bytesPerPixel = bitsPerPixel / 8;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);

    // A file too short to hold the pixels it declares is refused before anything is
    // allocated: raw data must be all there, and run-length data at least as long as the
    // best packing gives (one header and one pixel for every 128 pixels). A header alone
    // must not make us allocate for a picture of 8192 x 8192.
    const uint64_t fileSize = std::filesystem::file_size(path, error);
    const uint64_t available = !error && fileSize > offset ? fileSize - offset : 0;
    const uint64_t shortest = imageType == TGATrueColourRLE
                                  ? (uint64_t{pixels} + TGAPacketPixels - 1) / TGAPacketPixels * (bytesPerPixel + 1)
                                  : uint64_t{pixels} * bytesPerPixel;
    if (available < shortest) {
        return PictureTGACreate;
    }

    std::vector<uint8_t> data;
    if (imageType == TGATrueColourRLE) {
        // Run-length data may be longer than the picture (one header byte per raw packet):
        // read up to the end of the file, but never more than the longest valid stream.
        const uint64_t longest = static_cast<uint64_t>(pixels) * (bytesPerPixel + 1);
        data = ReadAt(file.get(), offset, static_cast<size_t>(std::min(available, longest)));
        DecodeTGARLE(data, width, height, bytesPerPixel);
    } else {
        data = ReadAt(file.get(), offset, pixels * static_cast<size_t>(bytesPerPixel));
        // A file that shrank since it was measured leaves the missing pixels black.
        data.resize(pixels * static_cast<size_t>(bytesPerPixel), 0);
    }
    file.reset();
    if (bytesPerPixel == 4) {
        StripAlphaChannel(data);
    }

    cDIBSection& dib = PictureDIB();
    if (!dib.Create(width, height)) {
        return PictureTGACreate;
    }
    const bool topFirst = (descriptor & TGATopOrigin) != 0;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t stride = static_cast<size_t>(dib.BytesPerScanLine());
    uint8_t* bits = dib.DIBSectionBitsPtr();
    for (int32_t r = 0; r < height; ++r) {
        const auto memoryRow = static_cast<size_t>(topFirst ? height - 1 - r : r);
        std::memcpy(bits + memoryRow * stride, &data[static_cast<size_t>(r) * rowBytes], rowBytes);
    }
    return PictureLoaded;
}

void DecodeTGARLE(std::vector<uint8_t>& data, int16_t width, int16_t height, int bytesPerPixel)
{
    const auto ps = static_cast<size_t>(bytesPerPixel);
    const size_t total = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    std::vector<uint8_t> out(total * ps, 0);
    size_t in = 0;
    size_t placed = 0;
    while (placed < total && in < data.size()) {
        const uint8_t packet = data[in++];
        if (packet < 128) {
            const size_t whole = (data.size() - in) / ps;
            const size_t count = std::min({size_t{packet} + 1, total - placed, whole});
            std::memcpy(out.data() + placed * ps, data.data() + in, count * ps);
            placed += count;
            in += count * ps;
            if (count < size_t{packet} + 1 && count == whole) {
                break;  // the data ended inside the packet
            }
        } else {
            if (data.size() - in < ps) {
                break;
            }
            const size_t count = std::min(size_t{packet} - 127, total - placed);
            for (size_t k = 0; k < count; ++k) {
                std::memcpy(out.data() + (placed + k) * ps, data.data() + in, ps);
            }
            placed += count;
            in += ps;
        }
    }
    data.swap(out);
}

void StripAlphaChannel(std::vector<uint8_t>& data)
{
    const size_t pixels = data.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        data[i * 3] = data[i * 4];
        data[i * 3 + 1] = data[i * 4 + 1];
        data[i * 3 + 2] = data[i * 4 + 2];
    }
    data.resize(pixels * 3);
}

void CreateDIBFromPictureBox(const QImage& surface)
{
    cDIBSection& dib = PictureDIB();
    if (dib.Create(surface.width(), surface.height())) {
        dib.LoadPictureBlt(surface, 0, 0, -1, -1, SRCCOPY);
    }
}

void PaintDIBToDC(QImage& surface)
{
    PictureDIB().PaintPicture(surface, 0, 0, -1, -1, 0, 0, SRCCOPY);
}

void GetDIBPixels(std::vector<uint8_t>& bytes)
{
    const cDIBSection& dib = PictureDIB();
    const uint8_t* bits = dib.DIBSectionBitsPtr();
    if (bits == nullptr) {
        bytes.clear();
        return;
    }
    const size_t rowBytes = static_cast<size_t>(dib.Width()) * 3;
    const size_t stride = static_cast<size_t>(dib.BytesPerScanLine());
    bytes.resize(rowBytes * static_cast<size_t>(dib.Height()));
    if (rowBytes == stride) {
        std::memcpy(bytes.data(), bits, bytes.size());
        return;
    }
    for (size_t row = 0; row < static_cast<size_t>(dib.Height()); ++row) {
        std::memcpy(&bytes[row * rowBytes], bits + row * stride, rowBytes);
    }
}
