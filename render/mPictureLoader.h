// Turns a texture file into pixels in the one bitmap PictureDIB: TGA through our own
// reader, BMP, GIF and JPEG through Qt's image readers. Owns PictureDIB.
#pragma once

#include "render/cDIBSection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PictureLoaderState {
    std::unique_ptr<cDIBSection> PictureDIB;
};

extern PictureLoaderState PictureLoader;

// The one bitmap every picture is loaded into, made on first use.
cDIBSection& PictureDIB();

// Results of LoadPictureToDIB.
enum PictureResult : int16_t {
    PictureLoaded = 0,
    PictureTGADepth = -1,     // TGA: not 24 or 32 bits a pixel
    PictureTGAType = -2,      // TGA: image type neither 2 nor 10
    PictureTGACreate = -3,    // TGA: width or height out of 1..MaxTGASide, a file too short for
                              // the pixels it declares, or no bitmap of that size
    PictureNoFile = -4,       // no file at the path (a folder is none)
    PictureFolderPath = -5,   // the path ends with "/"
    PictureNotLoaded = -6,    // any other format that could not be read or copied
};

// Largest TGA side we read; the texture size rule stops at 1024.
inline constexpr int32_t MaxTGASide = 8192;

// Loads the file into PictureDIB; one of the results above. A TGA that exists but cannot
// be opened or read throws RunError.
int16_t LoadPictureToDIB(const std::string& path);
// The TGA reader: 0, -1, -2 or -3 (also for a file that cannot hold the pixels its
// header declares); throws RunError when the file can't be opened or read.
int16_t LoadTGA(const std::string& path);
// Replaces run-length packets by width x height pixels of bytesPerPixel bytes. Reads no
// further than the data and writes no further than the picture; what the data does not
// reach stays 0.
void DecodeTGARLE(std::vector<uint8_t>& data, int16_t width, int16_t height, int bytesPerPixel = 3);
// Keeps the first three of every four bytes.
void StripAlphaChannel(std::vector<uint8_t>& data);

// PictureDIB becomes a copy of the surface.
void CreateDIBFromPictureBox(const QImage& surface);
// Paints PictureDIB onto the surface at its top left.
void PaintDIBToDC(QImage& surface);
// The pixels of PictureDIB, bottom row first, width x 3 bytes a row without padding.
void GetDIBPixels(std::vector<uint8_t>& bytes);
