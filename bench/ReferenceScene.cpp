#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mSettings.h"

namespace {

struct Shape {
    int16_t Kind;
    int32_t Sides;
};

constexpr Shape Shapes[] = {{BrushKindBox, 4}, {BrushKindCone, 8}, {BrushKindSphere, 8}};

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
        const Vec3 p1{(k % ReferenceSceneSide) * ReferenceSceneSpacing,
                      (k / ReferenceSceneSide % ReferenceSceneSide) * ReferenceSceneSpacing,
                      (k / (ReferenceSceneSide * ReferenceSceneSide)) * ReferenceSceneSpacing};
        const Vec3 p2{p1.X + ReferenceSceneBrushSize, p1.Y + ReferenceSceneBrushSize, p1.Z + ReferenceSceneBrushSize};
        const Shape& s = Shapes[k % 3];
        Settings.BaseShape = s.Kind;
        CreateBrush(p1, p2, s.Sides);
    }
    Settings.BaseShape = shape;
}

Vec3 ReferenceScenePickPoint()
{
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
