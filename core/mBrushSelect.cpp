// Selection, counts, deletion of the selected brushes and picking in the 2D views.
#include "core/mBrush.h"

#include "core/BrushEdges.h"
#include "core/CoreServices.h"

#include <algorithm>
#include <cmath>

namespace {

// Clearing the face and vertex flags here means a brush picked as a whole never carries over a
// partial selection made earlier.
void SelectWhole(int32_t brush)
{
    BrushAt(brush).Selected = true;
    UnselectBrushFaces(brush);
    UnselectBrushVertices(brush);
}

// Only adds to the selection: brushes that fail the match keep their flags, so a caller wanting a
// fresh selection has to clear the old one first.
template <class Match>
void SelectWholeWhere(Match match)
{
    for (int32_t i = 0; i < BrushCount(); ++i) {
        if (match(BrushAt(i))) {
            SelectWhole(i);
        }
    }
}

// Sums count(brush) over the selected brushes.
template <class Count>
int32_t SumOverSelected(Count count)
{
    int32_t total = 0;
    ForEachSelectedBrush([&](int32_t brush) { total += count(BrushAt(brush)); });
    return total;
}

// |Q - P| is at most PickTolerance on both plane axes.
bool WithinReach(const Vec3& p, const Vec3& q, int first, int second)
{
    const Vec3 d = VectorBetween(q, p);
    const float tolerance = Settings.PickTolerance;
    // The reach is a square, not a circle: with a tolerance of 4, an offset of 3 and 4 is within
    // reach although the distance is 5. The third axis is ignored.
    return std::fabs(VectorComponent(d, first)) <= tolerance && std::fabs(VectorComponent(d, second)) <= tolerance;
}

}  // namespace

// Face and vertex flags stay set. They drop out of the counts, which visit selected brushes only,
// and count again if the brush is reselected without SelectWhole.
void UnselectAllBrushes()
{
    for (Brush& b : Scene.Brushes) {
        b.Selected = false;
    }
}

void UnselectBrushFaces(int32_t brush)
{
    for (Face& f : BrushAt(brush).Faces) {
        f.Selected = false;
    }
}

void UnselectBrushVertices(int32_t brush)
{
    for (Vertex& v : BrushAt(brush).Vertices) {
        v.Selected = false;
    }
}

void UnselectFacesOfSelected()
{
    ForEachSelectedBrush(UnselectBrushFaces);
}

void UnselectVerticesOfSelected()
{
    ForEachSelectedBrush(UnselectBrushVertices);
}

void SelectBrushesByName(const std::string& name)
{
    SelectWholeWhere([&](const Brush& b) { return EqualsIgnoreCase(b.Name, name); });
}

void SelectBrushesByGroup(const std::string& group)
{
    SelectWholeWhere([&](const Brush& b) { return EqualsIgnoreCase(b.Group, group); });
}

// One matching face is enough. Unlike the name and group searches, this leaves the face and vertex
// flags of the brush as they were.
void SelectBrushesByTexture(int32_t textureIndex)
{
    for (Brush& b : Scene.Brushes) {
        const auto usesTexture = [&](const Face& f) { return f.TextureIndex == textureIndex; };
        if (std::any_of(b.Faces.begin(), b.Faces.end(), usesTexture)) {
            b.Selected = true;
        }
    }
}

// Gives the lowest selected index, or -1 when nothing is selected, so check the result before
// using it as an index.
int32_t GetFirstSelectedBrush()
{
    const auto it = std::find_if(Scene.Brushes.begin(), Scene.Brushes.end(), [](const Brush& b) { return b.Selected; });
    return it == Scene.Brushes.end() ? -1 : static_cast<int32_t>(it - Scene.Brushes.begin());
}

void TogglePolygonSelection(int32_t brush, int32_t face)
{
    Brush& b = BrushAt(brush);
    assert(face >= 0 && face < b.FaceCount());
    const Face& clicked = b.Faces[static_cast<size_t>(face)];
    // State and polygon are read before the loop because the loop also writes to the clicked face.
    // The clicked face decides for the whole polygon: if face 4 is selected and face 5 of the same
    // polygon is not, clicking 5 selects both and clicking 4 clears both.
    const bool state = !clicked.Selected;
    const int32_t polygon = clicked.PolygonId;
    for (Face& f : b.Faces) {
        if (f.PolygonId == polygon) {
            f.Selected = state;
        }
    }
}

// Later brushes move down, so indices held from before the call go stale: with brushes 1 and 3 of
// five deleted, old 2 becomes 1 and old 4 becomes 2.
void DeleteSelectedBrushes()
{
    // One stable pass gives what deleting them one at a time from the front would.
    std::erase_if(Scene.Brushes, [](const Brush& b) { return b.Selected; });
    RenumberBrushNames();
}

int32_t CountSelectedBrushes()
{
    return SumOverSelected([](const Brush&) { return 1; });
}

int32_t CountSelectedVertices()
{
    return SumOverSelected([](const Brush& b) {
        return static_cast<int32_t>(
            std::count_if(b.Vertices.begin(), b.Vertices.end(), [](const Vertex& v) { return v.Selected; }));
    });
}

int32_t CountSelectedFaces()
{
    return SumOverSelected([](const Brush& b) {
        return static_cast<int32_t>(
            std::count_if(b.Faces.begin(), b.Faces.end(), [](const Face& f) { return f.Selected; }));
    });
}

// Gives the two axes that span a 2D view; the one left out is its depth. For any other view it
// returns false and leaves both outputs untouched, and the picking functions then do nothing.
bool ViewPlaneAxes(int16_t view, int& first, int& second)
{
    switch (view) {
    case OrthoTop:
        first = 0;
        second = 2;
        return true;
    case OrthoLeft:
        first = 2;
        second = 1;
        return true;
    case OrthoFront:
        first = 0;
        second = 1;
        return true;
    default:
        return false;
    }
}

// Toggles every brush whose bounds contain the point, at whatever depth, so one click can select
// some brushes and deselect others.
void PickBrushAt2D(int16_t view, const Vec3& p)
{
    int first = 0;
    int second = 0;
    if (!ViewPlaneAxes(view, first, second)) {
        return;
    }
    const auto inside = [&](const Vec3& min, const Vec3& max, int axis) {
        const float c = VectorComponent(p, axis);
        // Strict on both sides: for bounds 0 to 64, a click at 0 or 64 misses, and a brush with no
        // extent on a view axis cannot be picked.
        return VectorComponent(min, axis) < c && c < VectorComponent(max, axis);
    };
    for (int32_t i = 0; i < BrushCount(); ++i) {
        Vec3 min;
        Vec3 max;
        GetBrushBounds(i, min, max);
        if (!inside(min, max, first) || !inside(min, max, second)) {
            continue;
        }
        if (BrushAt(i).Selected) {
            BrushAt(i).Selected = false;
        } else {
            SelectWhole(i);
        }
    }
}

void SelectVertexAt(int16_t view, const Vec3& p, bool state)
{
    int first = 0;
    int second = 0;
    if (!ViewPlaneAxes(view, first, second)) {
        return;
    }
    // Vertices lined up along the view's depth are all set together, in every selected brush.
    ForEachSelectedBrush([&](int32_t brush) {
        for (Vertex& v : BrushAt(brush).Vertices) {
            if (WithinReach(p, v.Position, first, second)) {
                v.Selected = state;
            }
        }
    });
}

void SelectEdgeAt(int16_t view, const Vec3& p, bool state)
{
    int first = 0;
    int second = 0;
    if (!ViewPlaneAxes(view, first, second)) {
        return;
    }
    std::vector<BrushEdge> edges;
    ForEachSelectedBrush([&](int32_t brush) {
        GetBrushEdges(BrushAt(brush), edges);
        for (const BrushEdge& e : edges) {
            // Copies: SelectVertexAt walks every selected brush.
            const Vec3 a = BrushAt(brush).Vertices[static_cast<size_t>(e.A)].Position;
            const Vec3 b = BrushAt(brush).Vertices[static_cast<size_t>(e.B)].Position;
            // An edge is hit at its midpoint only: one from 0 to 10 with a tolerance of 2 answers
            // at 3 to 7, not near its ends.
            if (WithinReach(p, VectorMidpoint(a, b), first, second)) {
                // Passing the end as a point also changes other vertices within tolerance of it,
                // including those of other selected brushes.
                SelectVertexAt(view, a, state);
                SelectVertexAt(view, b, state);
            }
        }
    });
}
