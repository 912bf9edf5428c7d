/*
 * Derives edges from vertex order alone; only a sphere's drawn lines are read from its faces. Both
 * public functions empty the caller's vector before filling it, and GetBrushLines passes every
 * kind but the sphere on to GetBrushEdges.
 */
#include "core/BrushEdges.h"

namespace {

void RingEdges(int32_t ringSize, std::vector<BrushEdge>& edges, bool box, int32_t apex)
{
    for (int32_t i = 0; i < ringSize; ++i) {
        // The last ring point joins back to the first: with ringSize 4, i = 3 gives j = 0.
        const int32_t j = i + 1 == ringSize ? 0 : i + 1;
        edges.push_back({i, j});
        if (box) {
            edges.push_back({ringSize + i, ringSize + j});
            edges.push_back({i, ringSize + i});
        } else {
            edges.push_back({i, apex});
        }
    }
}

}  // namespace

void GetBrushEdges(const Brush& b, std::vector<BrushEdge>& edges)
{
    edges.clear();
    const int32_t count = b.VertexCount();
    switch (b.Kind) {
    case BrushKindBox:
        RingEdges(count / 2, edges, /*box=*/true, 0);
        break;
    case BrushKindCone:
        RingEdges(count - 1, edges, /*box=*/false, count - 1);
        break;
    case BrushKindSphere:
        // Testing k + 2 leaves out an incomplete last triple: with 7 vertices k takes 0 and 3, and
        // vertex 6 gives no edge.
        for (int32_t k = 0; k + 2 < count; k += 3) {
            edges.push_back({k, k + 1});
            edges.push_back({k, k + 2});
        }
        break;
    default:
        break;
    }
}

void GetBrushLines(const Brush& b, std::vector<BrushEdge>& lines)
{
    if (b.Kind != BrushKindSphere) {
        GetBrushEdges(b, lines);
        return;
    }
    lines.clear();
    const int32_t count = b.VertexCount();
    for (const Face& f : b.Faces) {
        const bool valid = f.V[0] >= 0 && f.V[0] < count && f.V[1] >= 0 && f.V[1] < count && f.V[2] >= 0 &&
                           f.V[2] < count;
        if (valid) {
            lines.push_back({f.V[0], f.V[1]});
            lines.push_back({f.V[0], f.V[2]});
        }
    }
}
