// Brush creation and the reference scene.
#include "ReferenceScene.h"

#include "core/mBrush.h"

#include <benchmark/benchmark.h>

namespace {

// The generator comes in as a function pointer, so box, cone and sphere are timed by the same loop
// on the same corners. The benchmark's Arg becomes the number of sides.
void CreateOne(benchmark::State& state, int32_t (*create)(const Vec3&, const Vec3&, int32_t))
{
    const int32_t sides = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // Emptying the scene in each pass keeps it from growing with the iterations and leaves the
        // new brush at index 0, where the counters below look for it. The reset is part of the
        // measured time.
        InitBrushArrays();
        benchmark::DoNotOptimize(create(Vec3{0.1f, 0, 0.2f}, Vec3{2.3f, 2, 2.5f}, sides));
    }
    state.counters["vertices"] = BrushAt(0).VertexCount();
    state.counters["triangles"] = BrushAt(0).FaceCount();
    InitBrushArrays();
}

void BM_CreateSphere(benchmark::State& state)
{
    CreateOne(state, CreateSphereBrush);
}
BENCHMARK(BM_CreateSphere)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_CreateBox(benchmark::State& state)
{
    // A box is a prism with four sides, so the 64-sided run goes through the same generator.
    CreateOne(state, CreatePrismBrush);
}
BENCHMARK(BM_CreateBox)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_CreateCone(benchmark::State& state)
{
    CreateOne(state, CreateConeBrush);
}
BENCHMARK(BM_CreateCone)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

// The passes that every generator ends with, on a 64-sided sphere.
void RecomputeSphere(benchmark::State& state, void (*pass)(int32_t))
{
    InitBrushArrays();
    const int32_t b = CreateSphereBrush(Vec3{0.1f, 0, 0.2f}, Vec3{2.3f, 2, 2.5f}, 64);
    for (auto _ : state) {
        // The pass recomputes the same brush again and again. No brush is added or removed in the
        // loop, so index b stays valid.
        pass(b);
    }
    InitBrushArrays();
}

void BM_SphereNormals(benchmark::State& state)
{
    RecomputeSphere(state, ComputeBrushNormals);
}
BENCHMARK(BM_SphereNormals)->Unit(benchmark::kMicrosecond);

void BM_SphereTextureCoords(benchmark::State& state)
{
    RecomputeSphere(state, ComputeTextureCoords);
}
BENCHMARK(BM_SphereTextureCoords)->Unit(benchmark::kMicrosecond);

void BM_BuildReferenceScene(benchmark::State& state)
{
    for (auto _ : state) {
        // Each build replaces the one before, so after the loop the scene holds 1,000 brushes
        // however many iterations ran.
        BuildReferenceScene();
    }
    const double triangles = static_cast<double>(SceneTriangleCount());
    state.counters["brushes"] = BrushCount();
    state.counters["triangles"] = triangles;
    // The bytes count reserved capacity, not just used elements, so spare room in the vectors
    // raises this figure. It has to be computed before the scene is emptied, as the triangle count
    // is the divisor.
    state.counters["bytes_per_triangle"] = static_cast<double>(SceneBytesHeld()) / triangles;
    InitBrushArrays();
}
BENCHMARK(BM_BuildReferenceScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
