// Texture loading at start-up: every accepted picture of the texture folder becomes a GL
// texture object and an entry of the texture list, with the same id. Owns GLTextureIDs.
#pragma once

#include "core/CoreServices.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// What the loader needs of the texture list.
class TextureListTarget {
public:
    virtual ~TextureListTarget() = default;
    // Appends an entry with the picture's size and thumbnail; returns the id it was given.
    // An entry that could not be added leaves the list's count as it was.
    virtual int32_t AddTexture(const QImage& picture, const std::string& fileName, const std::string& title) = 0;
    virtual void SelectTexture(int32_t id) = 0;
    virtual const TextureCatalog& Catalog() const = 0;
};

struct OGLTexturesState {
    std::vector<uint32_t> GLTextureIDs;  // element k: the GL texture object of texture id k
    int32_t GLTextureCount = 0;
};

extern OGLTexturesState OGLTextures;

// The GL texture object of a texture id; ids without one give texture 0's (0 before any).
uint32_t GLTextureObject(int32_t textureIndex);

// The program folder's "ObjTextures/".
std::string TextureFolder();
// A file name the loader takes: longer than 4 characters, with the extension jpe, jpg,
// jpeg, gif, bmp or tga in any case.
bool IsTextureFileName(const std::string& name);
// A side of a texture picture: 32, 64, 128, 256, 512 or 1024 pixels.
bool IsTextureSide(int32_t pixels);
// The built-in picture of texture 0: 64 x 64, white squares top left and bottom right,
// light grey squares top right and bottom left.
QImage NullMaterialPicture();

// Loads texture 0 and every accepted file of the texture folder, sorted by name ignoring
// case, logging one line a file. The GL context must be current.
void LoadAllTextures(TextureListTarget& textureList);
// A GL texture object from the picture file when it loads and passes the size rule.
bool CreateTextureFromFile(const std::string& path);
// A GL texture object from the picture in PictureDIB, of any size.
void CreateTextureFromDIB();
