// A brush's edges, derived from its Kind and vertex order (they are never stored). Edge
// picking, the edge nodes and the lines of the 2D views all read them from here.
#pragma once

#include "core/mBrush.h"

#include <cstdint>
#include <vector>

// Two vertex indices into the brush's own Vertices.
struct BrushEdge {
    int32_t A;
    int32_t B;
    bool operator==(const BrushEdge&) const = default;
};

// The brush's edges, replacing the content of `edges`, for picking and edge nodes:
// - box, ring size n = VertexCount / 2 (rounded down): for each i, with j the next ring
//   point, (i, j) on the first ring, (n + i, n + j) on the second, (i, n + i) the side;
// - cone, apex m = VertexCount - 1: for each i < m, (i, j) on the base and (i, m);
// - sphere: (k, k + 1) and (k, k + 2) for every whole vertex triple k = 0, 3, 6, ...;
// - any other Kind: none.
// Every index is below VertexCount, whatever the brush holds.
void GetBrushEdges(const Brush& b, std::vector<BrushEdge>& edges);

// The lines a 2D view draws for the brush: the edges above, except that a sphere draws
// (V0, V1) and (V0, V2) of every face (not the quad diagonals). Faces with a corner
// outside the vertices draw nothing.
void GetBrushLines(const Brush& b, std::vector<BrushEdge>& lines);
