// The optimise run over the reference scene through the dialog, against the hidden-face
// test called for every brush directly, and the longest the event loop waits meanwhile.
// Needs an X display.
#include "ReferenceScene.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mUndo.h"
#include "dialogs/frmOptimize.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"
#include "render/HiddenFaceLiteral.h"
#include "render/HiddenFaceReference.h"

#include <QApplication>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The coarsest detail keeps one run of the thousand brushes to seconds.
constexpr int Detail = 4;

// The flags the run left, for comparing runs of different builds: how many triangles
// are invisible, and a check value over every flag in order.
void CountFlags(benchmark::State& state)
{
    uint64_t invisible = 0;
    uint64_t check = 1469598103934665603ull;
    for (const Brush& brush : Scene.Brushes) {
        for (const Face& face : brush.Faces) {
            invisible += face.Invisible ? 1 : 0;
            check = (check ^ (face.Invisible ? 1u : 0u)) * 1099511628211ull;
        }
    }
    state.counters["invisible_triangles"] = static_cast<double>(invisible);
    state.counters["flags_check"] = static_cast<double>(check >> 16);
}

// The reference scene at detail `state.range(0)` (0: "Extremely High"), both extra passes.
void BM_OptimizeDirect(benchmark::State& state)
{
    const float step = OptimizeDetailSteps[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        BuildReferenceScene();
        state.ResumeTiming();
        const std::vector<BrushBox> bounds = AllBrushBounds();
        for (int32_t b = 0; b < BrushCount(); ++b) {
            HideOccludedFaces(b, step, true, true, bounds);
        }
    }
    CountFlags(state);
}
BENCHMARK(BM_OptimizeDirect)->Arg(0)->Arg(Detail)->Unit(benchmark::kSecond)->Iterations(1);

// Brushes of the reference scene the literal run judges: two of each kind at a corner
// of the lattice and two in its middle. The literal run of all thousand would take hours.
constexpr int32_t LiteralSample[] = {0, 1, 2, 444, 445, 446};

// The reference scene at the dialog's default detail through the first implementation
// and through today's, one after the other: the seconds of each, their ratio, the number
// of triangles whose flags differ between them, and between today's and the literal
// run (every view of every pair drawn in full) over the brushes of LiteralSample.
void BM_OptimizeAgainstTheReference(benchmark::State& state)
{
    const float step = OptimizeDetailSteps[0];
    double referenceSeconds = 0;
    double seconds = 0;
    size_t differing = 0;
    size_t literalDiffering = 0;
    for (auto _ : state) {
        BuildReferenceScene();
        QElapsedTimer timer;
        timer.start();
        for (int32_t b = 0; b < BrushCount(); ++b) {
            ReferenceHideOccludedFaces(b, step, true, true);
        }
        referenceSeconds = timer.nsecsElapsed() / 1e9;
        std::vector<bool> expected;
        for (const Brush& brush : Scene.Brushes) {
            for (const Face& face : brush.Faces) {
                expected.push_back(face.Invisible);
            }
        }
        BuildReferenceScene();
        const std::vector<Brush> start = Scene.Brushes;
        timer.restart();
        // As the optimise dialog runs it: the bounds once for the whole run.
        const std::vector<BrushBox> bounds = AllBrushBounds();
        for (int32_t b = 0; b < BrushCount(); ++b) {
            HideOccludedFaces(b, step, true, true, bounds);
        }
        seconds = timer.nsecsElapsed() / 1e9;
        size_t k = 0;
        for (const Brush& brush : Scene.Brushes) {
            for (const Face& face : brush.Faces) {
                differing += face.Invisible != expected[k++] ? 1 : 0;
            }
        }
        // A brush's flags depend on its own flags before the run and the others' shapes.
        for (const int32_t b : LiteralSample) {
            std::vector<Face> optimised = BrushAt(b).Faces;
            BrushAt(b).Faces = start[static_cast<size_t>(b)].Faces;
            LiteralHideOccludedFaces(b, step, true, true);
            for (size_t t = 0; t < optimised.size(); ++t) {
                literalDiffering += optimised[t].Invisible != BrushAt(b).Faces[t].Invisible ? 1 : 0;
            }
        }
    }
    state.counters["reference_s"] = referenceSeconds;
    state.counters["optimise_s"] = seconds;
    state.counters["ratio"] = seconds > 0 ? referenceSeconds / seconds : 0;
    state.counters["differing_flags"] = static_cast<double>(differing);
    state.counters["literal_sample_brushes"] = static_cast<double>(std::size(LiteralSample));
    state.counters["literal_differing_flags"] = static_cast<double>(literalDiffering);
}
BENCHMARK(BM_OptimizeAgainstTheReference)->Unit(benchmark::kSecond)->Iterations(1);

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

// Resident memory of this process in MB.
double ResidentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A 14 x 14 grid of touching unit boxes, saved to `path`.
void SaveBoxGrid(const std::string& path)
{
    InitBrushArrays();
    for (int k = 0; k < 14 * 14; ++k) {
        const float x = static_cast<float>(k % 14);
        const float y = static_cast<float>(k / 14);
        CreatePrismBrush(Vec3{x, y, 0}, Vec3{x + 1, y + 1, 1}, 4);
    }
    SaveObject(path, /*KeepModified=*/false, /*WithSelection=*/false);
}

// Three optimise runs of the grid at the default detail, the file opened afresh before
// each: what the process holds after each run. The first run may leave the driver's and
// the allocator's caches behind; later runs should add nothing to them.
void BM_OptimizeGridResidentMemory(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "quillform-optimise-grid.qfobject").string();
    SaveBoxGrid(path);
    double after[3] = {};
    for (auto _ : state) {
        for (double& mb : after) {
            LoadObject(path, /*Merge=*/false, /*KeepModified=*/false, /*WithSelection=*/false);
            for (int32_t b = 0; b < BrushCount(); ++b) {
                HideOccludedFaces(b, OptimizeDetailSteps[0], true, true);
            }
            mb = ResidentMB();
        }
    }
    state.counters["rss_after_run1_mb"] = after[0];
    state.counters["rss_after_run3_mb"] = after[2];
    state.counters["rss_growth_mb"] = after[2] - after[0];
    std::filesystem::remove(path);
}
BENCHMARK(BM_OptimizeGridResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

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
