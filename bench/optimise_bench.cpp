// The optimise run over the reference scene through the dialog, against the hidden-face
// test called for every brush directly, and the longest the event loop waits meanwhile.
// Needs an X display.
#include "ReferenceScene.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mUndo.h"
#include "dialogs/frmOptimize.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"

#include <QApplication>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// The coarsest detail keeps one run of the thousand brushes to seconds.
constexpr int Detail = 4;

void BM_OptimizeDirect(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BuildReferenceScene();
        state.ResumeTiming();
        for (int32_t b = 0; b < BrushCount(); ++b) {
            HideOccludedFaces(b, OptimizeDetailSteps[Detail], true, true);
        }
    }
}
BENCHMARK(BM_OptimizeDirect)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OptimizeThroughTheDialog(benchmark::State& state)
{
    double longestWaitMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildReferenceScene();
        frmOptimize form(nullptr, {});
        form.optDetail[Detail]->setChecked(true);
        form.show();
        // A probe on the event loop: the longest gap between two of its turns.
        QElapsedTimer sinceLast;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longestWaitMs = std::max(longestWaitMs, sinceLast.nsecsElapsed() / 1e6);
            sinceLast.restart();
        });
        state.ResumeTiming();
        sinceLast.start();
        probe.start();
        form.btnStart_Click();
        while (form.isVisible()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        probe.stop();
    }
    state.counters["longest_wait_ms"] = longestWaitMs;
    ClearUndoCache();
}
BENCHMARK(BM_OptimizeThroughTheDialog)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Undo snapshots go to a folder of their own.
    const auto folder = std::filesystem::temp_directory_path() / "quillform-optimise-bench";
    std::filesystem::create_directories(folder / "ObjCache");
    SetProgramFolder(folder.string() + "/");
    GLPreviewWindow window;
    window.resize(640, 480);
    OGL.GLContext = CreateGLContext(&window, 32, 32);
    OGL.GLReady = OGL.GLContext > 0;
    if (!OGL.GLReady) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    InitGLState();
    ResizeGLViewport(640, 480, 100, 45);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    DeleteGLContext(OGL.GLContext);
    std::filesystem::remove_all(folder);
    return 0;
}
