/*
 * Tallies the scene in a single pass over the brushes and their triangles, then turns the tallies
 * into bar widths. ComputeObjectStats fills one array slot per ObjectStat, StatGroups says which
 * slots are shown together, and StatBarWidths walks those groups to scale each row against its
 * neighbours.
 */
#include "core/mObjectStats.h"

#include <algorithm>
#include <unordered_set>

ObjectStats ComputeObjectStats(const std::vector<Brush>& brushes, int32_t textureCount)
{
    ObjectStats s;
    auto& c = s.Count;
    std::unordered_set<int32_t> usedIds;
    c[StatBrushes] = static_cast<int64_t>(brushes.size());
    for (const Brush& b : brushes) {
        switch (b.Kind) {
        case BrushKindBox: ++c[StatBoxes]; break;
        case BrushKindCone: ++c[StatCones]; break;
        case BrushKindSphere: ++c[StatSpheres]; break;
        default: break;
        }
        c[StatVertices] += b.VertexCount();
        for (size_t t = 0; t < b.Faces.size(); ++t) {
            const Face& f = b.Faces[t];
            ++c[StatTriangles];
            if (!f.Invisible) {
                ++c[StatTrianglesVisible];
            }
            // Must stay ahead of the continue below, so that a texture used only by a later
            // triangle of a polygon is counted too.
            usedIds.insert(f.TextureIndex);
            // Only the previous triangle is compared, so ids 1, 1, 2, 1 count as three polygons.
            // The test on t keeps equal ids in neighbouring brushes apart.
            if (t > 0 && b.Faces[t - 1].PolygonId == f.PolygonId) {
                continue;  // not the first triangle of its polygon
            }
            ++c[StatPolygons];
            c[StatPolygonsInvisible] += f.Invisible ? 1 : 0;
            c[StatPolygonsTransparent] += f.Transparency > 0 ? 1 : 0;
            c[f.LocalCoords ? StatPolygonsLocal : StatPolygonsGlobal] += 1;
        }
    }
    c[StatTexturesUsed] = static_cast<int64_t>(usedIds.size());
    c[StatTexturesTotal] = textureCount;
    return s;
}

const std::vector<StatGroup>& StatGroups()
{
    static const std::vector<StatGroup> groups = {
        {"Polygons", {StatTriangles, StatTrianglesVisible, StatVertices}},
        {"Faces", {StatPolygons, StatPolygonsInvisible, StatPolygonsTransparent, StatPolygonsGlobal, StatPolygonsLocal}},
        {"Brushes", {StatBrushes, StatBoxes, StatCones, StatSpheres}},
        {"Textures", {StatTexturesTotal, StatTexturesUsed}},
    };
    return groups;
}

std::array<double, ObjectStatSlots> StatBarWidths(const ObjectStats& stats, double fullWidth)
{
    std::array<double, ObjectStatSlots> widths{};
    for (const StatGroup& g : StatGroups()) {
        // Every count of a group is at most its first row's or its largest, so the largest
        // row is the group's scale (the brush count for "Brushes").
        int64_t max = 0;
        for (int i : g.Rows) {
            max = std::max(max, stats.Count[static_cast<size_t>(i)]);
        }
        for (int i : g.Rows) {
            const auto n = stats.Count[static_cast<size_t>(i)];
            // With counts 12, 6 and 24 and a fullWidth of 300 the bars are 150, 75 and 300. The
            // casts come first because an integer division would give 0 for every row below the
            // largest.
            widths[static_cast<size_t>(i)] = max > 0 ? static_cast<double>(n) / static_cast<double>(max) * fullWidth : 0.0;
        }
    }
    return widths;
}
