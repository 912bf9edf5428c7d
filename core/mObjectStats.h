// The counts of the statistics dialog, and the bar widths that show them. The indices are
// the dialog's element numbers; "Polygons" counts triangles and "Faces" counts polygons.
#pragma once

#include "core/mBrush.h"

#include <array>
#include <cstdint>
#include <vector>

enum ObjectStat : int {
    StatBrushes = 0,
    StatPolygons = 1,          // polygons: runs of equal PolygonId within a brush
    StatPolygonsInvisible = 2,
    StatPolygonsTransparent = 3,
    StatPolygonsGlobal = 4,
    StatPolygonsLocal = 5,
    StatVertices = 6,
    StatTriangles = 7,
    StatTrianglesVisible = 8,
    StatTexturesUsed = 9,
    StatBoxes = 10,
    StatCones = 11,
    StatSpheres = 12,
    StatTexturesTotal = 17,
};
inline constexpr int ObjectStatSlots = 18;

struct ObjectStats {
    // Counts by element index; indices 13 to 16 are unused and stay 0.
    std::array<int64_t, ObjectStatSlots> Count{};
};

// The counts of `brushes` with `textureCount` textures in the list. A polygon's flags are
// those of its first triangle; every texture id a triangle uses counts once, texture 0 too.
ObjectStats ComputeObjectStats(const std::vector<Brush>& brushes, int32_t textureCount);

// The groups as the dialog shows them, top to bottom, each row an element index.
struct StatGroup {
    const char* Header;
    std::vector<int> Rows;
};
const std::vector<StatGroup>& StatGroups();

// Each bar's width, by element index: count / group maximum x `fullWidth`, 0 in a group
// whose maximum is 0.
std::array<double, ObjectStatSlots> StatBarWidths(const ObjectStats& stats, double fullWidth);
