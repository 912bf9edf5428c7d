// Writers of the picture formats the texture folder takes, for the shipped textures, the
// tests and the benchmarks. The program itself only reads these formats.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

struct TGAOptions {
    bool RunLength = false;   // image type 10 instead of 2
    int BitsPerPixel = 24;    // 24 or 32 (alpha 255)
    bool TopOrigin = false;   // rows top first, descriptor bit 5 set
    std::string Id;           // the image ID field, up to 255 bytes
};

// The picture as TGA file bytes.
std::string EncodeTGA(const QImage& picture, const TGAOptions& options = {});
// The picture as GIF file bytes: 256 colours (the picture's own when it has no more),
// LZW codes kept at 9 bits.
std::string EncodeGIF(const QImage& picture);
// Writes the picture by the file name's extension (bmp, gif, jpg, jpeg, jpe, tga); false
// when it could not be written. TGA files take the options.
bool WritePicture(const std::string& path, const QImage& picture, const TGAOptions& options = {});

// Patterns of our own making: bricks, checker, planks, tiles, plate.
enum class TexturePattern { Bricks, Checker, Planks, Tiles, Plate };
QImage PatternPicture(TexturePattern pattern, int width, int height, uint32_t seed = 1);
