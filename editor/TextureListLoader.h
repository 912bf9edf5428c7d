// Hands the texture loader the main window's texture list.
#pragma once

#include "controls/ucTextureList.h"
#include "render/mOGLTextures.h"

// Adapter through which texture loading code fills a ucTextureList as a TextureListTarget: calls
// are forwarded unchanged. It keeps a reference and owns nothing, so the list must outlive it.
class TextureListLoader : public TextureListTarget {
public:
    explicit TextureListLoader(ucTextureList& list) : list_(list) {}
    int32_t AddTexture(const QImage& picture, const std::string& fileName, const std::string& title) override
    {
        return list_.AddTexture(picture, fileName, title);
    }
    void SelectTexture(int32_t id) override { list_.SelectTexture(id); }
    const TextureCatalog& Catalog() const override { return list_.Catalog(); }

private:
    ucTextureList& list_;
};
