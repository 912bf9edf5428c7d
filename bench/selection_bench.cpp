// Picking and deleting on the reference scene.
#include "ReferenceScene.h"

#include "core/mBrush.h"

#include <benchmark/benchmark.h>

namespace {

// A pick in the Top view in the middle of the lattice: it toggles the ten brushes of one
// column.
void BM_PickBrushAt2D(benchmark::State& state)
{
    BuildReferenceScene();
    const Vec3 p = ReferenceScenePickPoint();
    for (auto _ : state) {
        PickBrushAt2D(OrthoTop, p);
    }
    state.counters["brushes"] = BrushCount();
    UnselectAllBrushes();
    PickBrushAt2D(OrthoTop, p);
    state.counters["picked"] = CountSelectedBrushes();
    InitBrushArrays();
}
BENCHMARK(BM_PickBrushAt2D)->Unit(benchmark::kMicrosecond);

// Every other brush selected, then deleted; the scene is rebuilt outside the timing.
void BM_DeleteEveryOtherBrush(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BuildReferenceScene();
        for (int32_t i = 0; i < BrushCount(); i += 2) {
            BrushAt(i).Selected = true;
        }
        state.ResumeTiming();
        DeleteSelectedBrushes();
    }
    state.counters["left"] = BrushCount();
    InitBrushArrays();
}
BENCHMARK(BM_DeleteEveryOtherBrush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
