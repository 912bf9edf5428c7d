// What the select and statistics dialogs compute when they open, on the reference scene.
#include "ReferenceScene.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mObjectStats.h"
#include "core/mSelectLists.h"

#include <benchmark/benchmark.h>

namespace {

// Groups of ten brushes and a dozen textures, so every list has rows to sort.
TextureTable PrepareScene()
{
    BuildReferenceScene();
    TextureTable textures = DefaultTextureTable();
    for (int i = 0; i < 12; ++i) {
        textures.Add({"texture" + std::to_string(i), "texture" + std::to_string(i) + ".jpg", 64, 64});
    }
    // The 1,000 brushes make 100 groups; brush 237 goes into "Group 23".
    for (int32_t i = 0; i < BrushCount(); ++i) {
        Brush& b = BrushAt(i);
        b.Group = "Group " + std::to_string(i / 10);
        for (size_t f = 0; f < b.Faces.size(); ++f) {
            // Adding the face number to the brush number spreads indices 0 to 12 within a brush as
            // well as between brushes: face 3 of brush 25 gets (25 + 3) % 13 = 2.
            b.Faces[f].TextureIndex = static_cast<int32_t>((static_cast<size_t>(i) + f) % 13);
        }
    }
    return textures;
}

void BM_BuildSelectLists(benchmark::State& state)
{
    const TextureTable textures = PrepareScene();
    // Declared outside the loop because the lists die with each pass, while their row total is
    // still needed for the counter.
    size_t rows = 0;
    for (auto _ : state) {
        const SelectLists lists = BuildSelectLists(textures);
        rows = lists.Groups.size() + lists.Brushes.size() + lists.Textures.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    InitBrushArrays();
}
BENCHMARK(BM_BuildSelectLists)->Unit(benchmark::kMillisecond);

void BM_ComputeObjectStats(benchmark::State& state)
{
    // The returned texture table is dropped here, since the statistics read only the brushes. The
    // 13 passed below matches the modulus that assigned the texture indices.
    PrepareScene();
    for (auto _ : state) {
        const ObjectStats stats = ComputeObjectStats(Scene.Brushes, 13);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["triangles"] = static_cast<double>(SceneTriangleCount());
    // The triangle counter must be read before this call empties the scene.
    InitBrushArrays();
}
BENCHMARK(BM_ComputeObjectStats)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
