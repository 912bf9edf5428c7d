// The free rotate and multiply dialogs' edits on the reference scene, each against the
// core step it is built on: the multiply against one paste of as many brushes, the free
// rotation against the rotation alone (the difference is the undo snapshot).
#include "BenchFolder.h"
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mRotateMultiply.h"
#include "core/mSettings.h"
#include "core/mUndo.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int16_t Copies = 99;
const Vec3 MoveStep{0.1f, 0.2f, 0};
const Vec3 RotateStep{0, 0, 3.6f};

// The reference scene with ten brushes of its middle column selected and the marker shown.
void PrepareMultiply()
{
    BuildReferenceScene();
    for (int32_t i = 0; i < 10; ++i) {
        BrushAt(404 + 10 * i).Selected = true;
    }
    Settings.ShowRotationMarker = true;
    Settings.RotationMarker = ReferenceScenePickPoint();
}

void BM_MultiplyTenBrushesIntoNinetyNineCopies(benchmark::State& state)
{
    BenchProgramFolder();
    ClearUndoCache();
    for (auto _ : state) {
        state.PauseTiming();
        PrepareMultiply();
        state.ResumeTiming();
        MultiplySelection(Copies, MoveStep, RotateStep);
    }
    state.counters["brushes"] = static_cast<double>(BrushCount());
    ClearUndoCache();
    InitBrushArrays();
    Settings.ShowRotationMarker = false;
}
BENCHMARK(BM_MultiplyTenBrushesIntoNinetyNineCopies)->Unit(benchmark::kMillisecond);

// The 990 copies a multiply makes, in the copy buffer, pasted in one call.
void BM_PasteTheSame990Brushes(benchmark::State& state)
{
    BenchProgramFolder();
    ClearUndoCache();
    for (auto _ : state) {
        state.PauseTiming();
        PrepareMultiply();
        MultiplySelection(Copies, MoveStep, RotateStep);
        UnselectAllBrushes();
        for (int32_t i = 1000; i < BrushCount(); ++i) {
            BrushAt(i).Selected = true;
        }
        CopySelectedBrushes();
        DeleteSelectedBrushes();
        state.ResumeTiming();
        PasteBrushes();
    }
    state.counters["brushes"] = static_cast<double>(BrushCount());
    ClearUndoCache();
    InitBrushArrays();
    Settings.ShowRotationMarker = false;
}
BENCHMARK(BM_PasteTheSame990Brushes)->Unit(benchmark::kMillisecond);

// Every brush selected, turned about the marker by one free rotation.
void PrepareRotation()
{
    BenchProgramFolder();
    ClearUndoCache();
    BuildReferenceScene();
    for (int32_t i = 0; i < BrushCount(); ++i) {
        BrushAt(i).Selected = true;
    }
    Settings.ShowRotationMarker = true;
    Settings.RotationMarker = ReferenceScenePickPoint();
}

const Vec3 FreeAngles{12.5f, 30, 45};

void BM_FreeRotateEveryBrush(benchmark::State& state)
{
    PrepareRotation();
    for (auto _ : state) {
        FreeRotateSelection(FreeAngles);
    }
    ClearUndoCache();
    InitBrushArrays();
    Settings.ShowRotationMarker = false;
}
BENCHMARK(BM_FreeRotateEveryBrush)->Unit(benchmark::kMillisecond);

void BM_RotateSelectionEveryBrush(benchmark::State& state)
{
    PrepareRotation();
    for (auto _ : state) {
        RotateSelection(FreeAngles.X, FreeAngles.Y, -FreeAngles.Z);
    }
    InitBrushArrays();
    Settings.ShowRotationMarker = false;
}
BENCHMARK(BM_RotateSelectionEveryBrush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
