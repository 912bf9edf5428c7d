/*
 * Checks the texture table's lookups and what they give for misses and bad indices, then the
 * catalogue that Textures returns by default.
 */
#include "core/CoreServices.h"

#include <gtest/gtest.h>

namespace {

TEST(TextureTable, LooksUpWithoutRegardToCaseAndMissesGiveZero)
{
    TextureTable table = DefaultTextureTable();
    table.Add({"brick", "brick.jpg", 256, 128});
    table.Add({"brick", "Brick.bmp", 64, 64});
    EXPECT_EQ(table.IDByName("NO MATERIAL"), 0);
    EXPECT_EQ(table.IDByName("no material"), 0);
    // Entries 1 and 2 share this name, and the first one wins.
    EXPECT_EQ(table.IDByName("BRICK"), 1);
    EXPECT_EQ(table.IDByName("stone"), 0);
    EXPECT_EQ(table.IDByFileName("brick.BMP"), 2);
    EXPECT_EQ(table.IDByFileName(""), 0);
    EXPECT_EQ(table.TextureWidth(1), 256);
    EXPECT_EQ(table.TextureHeight(1), 128);
    EXPECT_EQ(table.TextureWidth(-1), 0);
    // Three entries exist, so 3 is the first index past the end.
    EXPECT_EQ(table.TextureHeight(3), 0);
    EXPECT_EQ(table.TextureFilename(9), "");
    EXPECT_EQ(table.TextureName(0), "NO Material");
}

TEST(TextureTable, DefaultHoldsOnlyTheBuiltInEntrySelected)
{
    const TextureCatalog& textures = Textures();
    EXPECT_EQ(textures.ListCount(), 1);
    EXPECT_EQ(textures.Selected(), 0);
    EXPECT_EQ(textures.TextureWidth(0), NoMaterialSize);
}

}  // namespace
