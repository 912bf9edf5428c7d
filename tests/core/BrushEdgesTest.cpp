/*
 * Checks how a brush's edges are derived from its kind and its number of vertices, and how the
 * lines to draw are derived for spheres and boxes. Whole brushes come from the scene's create
 * functions, damaged ones from BrushWith, which sets just a kind and a vertex count. Both
 * functions fill a list passed by the caller, replacing what it held.
 */
#include "core/BrushEdges.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using BrushEdges = SceneTest;

std::vector<BrushEdge> EdgesOf(const Brush& b)
{
    std::vector<BrushEdge> edges{{99, 99}};  // replaced, not appended to
    GetBrushEdges(b, edges);
    return edges;
}

Brush BrushWith(int16_t kind, int32_t vertices)
{
    Brush b;
    b.Kind = kind;
    b.Vertices.resize(static_cast<size_t>(vertices));
    return b;
}

TEST_F(BrushEdges, FourSidedBoxHasTwoRingsAndFourSides)
{
    const Brush& b = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4));
    // Eight vertices form two rings of four. Step i gives an edge in the first ring, the same edge
    // in the second, and the side joining them; the last step wraps from 3 to 0.
    EXPECT_EQ(EdgesOf(b), (std::vector<BrushEdge>{{0, 1}, {4, 5}, {0, 4}, {1, 2}, {5, 6}, {1, 5},
                                                  {2, 3}, {6, 7}, {2, 6}, {3, 0}, {7, 4}, {3, 7}}));
}

TEST_F(BrushEdges, FourSidedConeHasItsBaseAndFourEdgesToTheApex)
{
    const Brush& c = BrushAt(CreateConeBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4));
    // The apex is the last vertex, 4, after the base ring 0 to 3.
    EXPECT_EQ(EdgesOf(c),
              (std::vector<BrushEdge>{{0, 1}, {0, 4}, {1, 2}, {1, 4}, {2, 3}, {2, 4}, {3, 0}, {3, 4}}));
}

TEST_F(BrushEdges, SphereEdgesComeFromWholeVertexTriples)
{
    const Brush& s = BrushAt(CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 3));
    const std::vector<BrushEdge> edges = EdgesOf(s);
    ASSERT_EQ(edges.size(), 36u);
    EXPECT_EQ(edges[0], (BrushEdge{0, 1}));
    EXPECT_EQ(edges[1], (BrushEdge{0, 2}));
    // Each triple gives two edges from its first vertex, so 36 edges mean 18 triples, and the last
    // one starts at vertex 17 * 3 = 51.
    EXPECT_EQ(edges[35], (BrushEdge{51, 53}));
    // Loaded spheres may hold a partial triple at the end: it gives no edge.
    EXPECT_EQ(EdgesOf(BrushWith(BrushKindSphere, 8)), (std::vector<BrushEdge>{{0, 1}, {0, 2}, {3, 4}, {3, 5}}));
}

TEST_F(BrushEdges, SphereLinesSkipTheQuadDiagonals)
{
    const Brush& s = BrushAt(CreateSphereBrush(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 3));
    std::vector<BrushEdge> lines;
    GetBrushLines(s, lines);
    ASSERT_EQ(lines.size(), 36u);
    const Face& f = s.Faces[1];
    EXPECT_EQ(lines[2], (BrushEdge{f.V[0], f.V[1]}));
    EXPECT_EQ(lines[3], (BrushEdge{f.V[0], f.V[2]}));
    const Brush& box = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4));
    GetBrushLines(box, lines);
    EXPECT_EQ(lines, EdgesOf(box));
}

TEST_F(BrushEdges, DamagedBrushesNeverIndexPastTheirVertices)
{
    struct Case {
        int16_t Kind;
        int32_t Vertices;
        size_t Edges;
    };
    const Case cases[] = {
        {BrushKindBox, 7, 9},  // ring size 3
        {BrushKindBox, 1, 0},     {BrushKindBox, 0, 0},   {BrushKindCone, 1, 0},  {BrushKindCone, 0, 0},
        {BrushKindCone, 2, 2},    {BrushKindSphere, 2, 0}, {3, 12, 0},           {-1, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << ", vertices " << c.Vertices);
        Brush b = BrushWith(c.Kind, c.Vertices);
        b.Faces.emplace_back().V = {0, 5, c.Vertices};  // a corner past the end
        const std::vector<BrushEdge> edges = EdgesOf(b);
        EXPECT_EQ(edges.size(), c.Edges);
        for (const BrushEdge& e : edges) {
            EXPECT_TRUE(e.A >= 0 && e.A < c.Vertices && e.B >= 0 && e.B < c.Vertices);
        }
        std::vector<BrushEdge> lines;
        GetBrushLines(b, lines);
        for (const BrushEdge& e : lines) {
            EXPECT_TRUE(e.A >= 0 && e.A < c.Vertices && e.B >= 0 && e.B < c.Vertices);
        }
    }
}

}  // namespace
