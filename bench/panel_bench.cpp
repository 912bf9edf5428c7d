// Filling the property panel with every brush of the reference scene selected, in brush
// mode and in face mode with every face selected, against the RefreshAllViews that runs
// before it in every RefreshAll. Needs an X display.
#include "ReferenceScene.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mPropertyPanel.h"
#include "core/mSettings.h"
#include "editor/frmMain.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QApplication>
#include <QElapsedTimer>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Builds one main window with the reference scene and times the panel fill, the face scan and the
// view redraw on it. The first call of Window() does the slow set-up and keeps the result in the
// static behind Bench(), so later benchmarks find it ready. Each benchmark takes the window first,
// then sets the global selection and edit mode through SelectEverything, because the previous
// benchmark's selection is still in place, and only then enters its timed loop.
struct PanelBench {
    std::filesystem::path Folder;
    std::unique_ptr<frmMain> Window;
};

PanelBench& Bench()
{
    static PanelBench bench;
    return bench;
}

frmMain& Window()
{
    PanelBench& b = Bench();
    if (!b.Window) {
        // The process id keeps two runs at the same time from sharing a folder, which main deletes
        // at the end.
        b.Folder = std::filesystem::temp_directory_path() / ("quillform-panel-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(b.Folder);
        SetProgramFolder(b.Folder.string());
        b.Window = std::make_unique<frmMain>();
        b.Window->Form_Load();
        BuildReferenceScene();
        for (ViewState& v : Render.Views) {
            v.Zoom = 12;
        }
        Render.DepthView.Zoom = 12;
        b.Window->ShowAsPlaced();
        // Runs the event loop for 300 ms, so that events raised by showing the window are handled
        // here and not charged to a timed loop.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    return *b.Window;
}

// Every brush selected; in face mode every face as well.
void SelectEverything(bool faces)
{
    for (Brush& brush : Scene.Brushes) {
        brush.Selected = true;
        for (Face& f : brush.Faces) {
            f.Selected = faces;
        }
    }
    Settings.CurrentEditMode = faces ? EditModeFace : EditModeBrush;
}

void BM_UpdatePropertyPanel_BrushMode(benchmark::State& state)
{
    frmMain& window = Window();
    SelectEverything(false);
    for (auto _ : state) {
        window.UpdatePropertyPanel();
    }
}
BENCHMARK(BM_UpdatePropertyPanel_BrushMode)->Unit(benchmark::kMillisecond);

void BM_UpdatePropertyPanel_FaceMode(benchmark::State& state)
{
    frmMain& window = Window();
    SelectEverything(true);
    for (auto _ : state) {
        window.UpdatePropertyPanel();
    }
}
BENCHMARK(BM_UpdatePropertyPanel_FaceMode)->Unit(benchmark::kMillisecond);

// The scan of the faces alone, without the controls.
void BM_ReadPanelFill_FaceMode(benchmark::State& state)
{
    // Called for its set-up alone: the scan reads global state and needs no window reference.
    Window();
    SelectEverything(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPanelFill());
    }
}
BENCHMARK(BM_ReadPanelFill_FaceMode)->Unit(benchmark::kMillisecond);

void BM_RefreshAllViews_AllSelected(benchmark::State& state)
{
    Window();
    SelectEverything(false);
    for (auto _ : state) {
        RefreshAllViews();
        // Waits until GL has carried out the drawing; otherwise a turn could end with commands
        // still queued.
        glFinish();
    }
}
BENCHMARK(BM_RefreshAllViews_AllSelected)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If the command line selects no benchmark, Window() never runs and there is nothing to unload
    // or delete.
    if (Bench().Window) {
        int cancel = 0;
        Settings.SceneModified = false;
        Bench().Window->Form_Unload(cancel);
        // The static outlives main, so the window is destroyed here, while the QApplication it
        // depends on still exists.
        Bench().Window.reset();
        std::filesystem::remove_all(Bench().Folder);
    }
    return 0;
}
