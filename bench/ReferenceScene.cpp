/*
 * Fills the global Scene with generated brushes for the benchmarks to measure, and reads back its
 * memory and triangle totals. Both builders start with InitBrushArrays, so whatever the object
 * held before is gone. The two counting functions walk whatever Scene.Brushes holds at the time of
 * the call.
 */
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mSettings.h"

#include <cmath>

namespace {

struct Shape {
    int16_t Kind;
    int32_t Sides;
};

constexpr Shape Shapes[] = {{BrushKindBox, 4}, {BrushKindCone, 8}, {BrushKindSphere, 8}};

// A string with no more than the capacity of an empty one sits in its inline buffer and counts as
// 0. A larger one owns a heap block with one extra byte for the terminator, so capacity 30 counts
// as 31.
size_t StringHeap(const std::string& s)
{
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

}  // namespace

void BuildReferenceScene()
{
    InitBrushArrays();
    const int16_t shape = Settings.BaseShape;
    const int32_t count = ReferenceSceneSide * ReferenceSceneSide * ReferenceSceneSide;
    Scene.Brushes.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        // Brush 237 lands in cell (7, 3, 2), so its lower corner is (14, 6, 4).
        const Vec3 p1{(k % ReferenceSceneSide) * ReferenceSceneSpacing,
                      (k / ReferenceSceneSide % ReferenceSceneSide) * ReferenceSceneSpacing,
                      (k / (ReferenceSceneSide * ReferenceSceneSide)) * ReferenceSceneSpacing};
        const Vec3 p2{p1.X + ReferenceSceneBrushSize, p1.Y + ReferenceSceneBrushSize, p1.Z + ReferenceSceneBrushSize};
        const Shape& s = Shapes[k % 3];
        // CreateBrush is passed corners and sides but no kind, so the kind goes through this
        // setting, which is put back after the loop.
        Settings.BaseShape = s.Kind;
        CreateBrush(p1, p2, s.Sides);
    }
    Settings.BaseShape = shape;
}

Vec3 ReferenceScenePickPoint()
{
    // Cell 4 starts at 8 and half a brush is 0.5, which gives 8.5 on each axis.
    const float middle = 4 * ReferenceSceneSpacing + ReferenceSceneBrushSize / 2;
    return Vec3{middle, middle, middle};
}

size_t SceneBytesHeld()
{
    size_t bytes = Scene.Brushes.capacity() * sizeof(Brush);
    for (const Brush& b : Scene.Brushes) {
        bytes += b.Vertices.capacity() * sizeof(Vertex) + b.Faces.capacity() * sizeof(Face);
        bytes += StringHeap(b.Name) + StringHeap(b.Group);
    }
    return bytes;
}

size_t SceneTriangleCount()
{
    size_t triangles = 0;
    for (const Brush& b : Scene.Brushes) {
        triangles += b.Faces.size();
    }
    return triangles;
}

void BuildFanScene(int32_t faces)
{
    InitBrushArrays();
    const int32_t b = AddBrush();
    AddVertex(b, Vec3{0, 0, 0});
    // The ring gets one vertex more than there are faces. The last one lies at the angle of the
    // first and closes the ring, because the last face refers to vertex faces + 1.
    for (int32_t i = 0; i <= faces; ++i) {
        const double t = 6.283185307179586 * i / faces;
        const double wave = (i % 2 == 0 ? 0.5 : -0.5) + 0.1 * std::sin(13 * t);
        AddVertex(b, Vec3{static_cast<float>(std::cos(t)), static_cast<float>(wave), static_cast<float>(std::sin(t))});
    }
    BrushAt(b).Faces.reserve(static_cast<size_t>(faces));
    for (int32_t i = 1; i <= faces; ++i) {
        AddFace(b, 0, i, i + 1, 3);
        BrushAt(b).Faces.back().Smooth = 1;
    }
}
