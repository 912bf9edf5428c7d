// Small scenes for the export tests.
#pragma once

#include "core/CoreServices.h"
#include "core/mBrush.h"

// Textures 1 "wood.jpg" and 2 "stone.png" after "NO Material".
inline TextureTable TwoTextureTable()
{
    TextureTable table = DefaultTextureTable();
    table.Add(TextureEntry{"Wood", "wood.jpg", 64, 64});
    table.Add(TextureEntry{"Stone", "stone.png", 64, 64});
    return table;
}

// A four-sided box from (0, DepthLow, 0) to (1, DepthHigh, 1): 12 triangles.
inline int32_t AddUnitBox()
{
    return CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 0, 1}, 4);
}

// The box with its first half in wood and the rest in stone, face 3 half transparent.
inline int32_t AddTwoTextureBox()
{
    const int32_t b = AddUnitBox();
    Brush& brush = BrushAt(b);
    for (int32_t f = 0; f < brush.FaceCount(); ++f) {
        brush.Faces[static_cast<size_t>(f)].TextureIndex = f < brush.FaceCount() / 2 ? 1 : 2;
    }
    brush.Faces[3].Transparency = 50;
    return b;
}

// One brush of `count` separate flat triangles.
inline void AddTriangleStrip(int32_t count)
{
    const int32_t b = AddBrush();
    for (int32_t i = 0; i < count; ++i) {
        const auto x = static_cast<float>(i % 100);
        const auto z = static_cast<float>(i / 100);
        const int32_t v = AddVertex(b, Vec3{x, 0, z});
        AddVertex(b, Vec3{x + 1, 0, z});
        AddVertex(b, Vec3{x, 0, z + 1});
        AddFace(b, v, v + 1, v + 2, PolygonFirstSide);
    }
}
