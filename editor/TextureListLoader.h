// Hands the texture loader the main window's texture list.
#pragma once

#include "controls/ucTextureList.h"
#include "render/mOGLTextures.h"

class TextureListLoader : public TextureListTarget {
public:
    explicit TextureListLoader(ucTextureList& list) : list_(list) {}
    int32_t AddTexture(const QImage& pbSource, const std::string& sFileName, const std::string& sTitle) override
    {
        return list_.AddTexture(pbSource, sFileName, sTitle);
    }
    void SelectTexture(int32_t lTextureID) override { list_.SelectTexture(lTextureID); }
    const TextureCatalog& Catalog() const override { return list_.Catalog(); }

private:
    ucTextureList& list_;
};
