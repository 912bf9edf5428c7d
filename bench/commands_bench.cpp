// Editor commands on the reference scene, each ending with the RefreshAll it runs: Undo,
// a 90-degree rotation of every brush and the deletion of every other brush, against one
// RefreshAll alone. Beside them the property panel's filling, which every RefreshAll
// runs after RefreshAllViews, with every brush (and every face) selected. Needs an X
// display.
#include "ReferenceScene.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mPropertyPanel.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "editor/frmMain.h"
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

struct CommandsBench {
    std::filesystem::path Folder;
    std::unique_ptr<frmMain> Window;
};

CommandsBench& Bench()
{
    static CommandsBench bench;
    return bench;
}

void SelectAll(int step)
{
    for (int32_t i = 0; i < BrushCount(); ++i) {
        Scene.Brushes[static_cast<size_t>(i)].Selected = i % step == 0;
    }
}

frmMain& Window()
{
    CommandsBench& b = Bench();
    if (!b.Window) {
        b.Folder = std::filesystem::temp_directory_path() / ("quillform-commands-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(b.Folder);
        SetProgramFolder(b.Folder.string());
        b.Window = std::make_unique<frmMain>();
        b.Window->Form_Load();
        Settings.WarnDeleteBrush = false;
        Settings.WarnDeleteBrushes = false;
        BuildReferenceScene();
        for (ViewState& v : Render.Views) {
            v.Zoom = 12;
        }
        Render.DepthView.Zoom = 12;
        Render.Camera.Position = Vec3{10.0f, 14.0f, 42.0f};
        Render.Camera.Rotation = Vec3{-15.0f, 0.0f, 0.0f};
        b.Window->ShowAsPlaced();
        QElapsedTimer timer;
        timer.start();
        while (b.Window->centralWidget()->size() != QSize(792, 546) && timer.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCoreApplication::processEvents();
    }
    return *b.Window;
}

void BM_RefreshAll(benchmark::State& state)
{
    frmMain& window = Window();
    BuildReferenceScene();
    SelectAll(2);
    for (auto _ : state) {
        window.RefreshAll();
        glFinish();
    }
}
BENCHMARK(BM_RefreshAll)->Unit(benchmark::kMillisecond);

// RestoreUndoState and RefreshAll; the snapshot it takes back is taken untimed.
void BM_Undo(benchmark::State& state)
{
    frmMain& window = Window();
    BuildReferenceScene();
    ClearUndoCache();
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(SaveUndoState());
        state.ResumeTiming();
        window.mnuUndo_Click();
        glFinish();
    }
    ClearUndoCache();
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

// The snapshot, the rotation of all 1,000 brushes and RefreshAll.
void BM_RotateEveryBrush(benchmark::State& state)
{
    frmMain& window = Window();
    BuildReferenceScene();
    ClearUndoCache();
    SelectAll(1);
    for (auto _ : state) {
        window.mnuRotY_Click();
        glFinish();
    }
    ClearUndoCache();
}
BENCHMARK(BM_RotateEveryBrush)->Unit(benchmark::kMillisecond);

// The snapshot, the deletion of 500 of the 1,000 brushes and RefreshAll; the scene is
// rebuilt untimed.
void BM_DeleteEveryOtherBrush(benchmark::State& state)
{
    frmMain& window = Window();
    ClearUndoCache();
    for (auto _ : state) {
        state.PauseTiming();
        BuildReferenceScene();
        SelectAll(2);
        state.ResumeTiming();
        window.mnuDelete_Click();
        glFinish();
    }
    ClearUndoCache();
}
BENCHMARK(BM_DeleteEveryOtherBrush)->Unit(benchmark::kMillisecond);

// ---- Property panel ----------------------------------------------------------------------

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

void BM_UpdatePropertyPanel(benchmark::State& state)
{
    frmMain& window = Window();
    BuildReferenceScene();
    SelectEverything(state.range(0) != 0);
    for (auto _ : state) {
        window.UpdatePropertyPanel();
    }
    SelectEverything(false);
    Settings.CurrentEditMode = EditModeBrush;
}
BENCHMARK(BM_UpdatePropertyPanel)->ArgName("faceMode")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The scan of the faces alone, without the controls.
void BM_ReadPanelFill(benchmark::State& state)
{
    Window();
    BuildReferenceScene();
    SelectEverything(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPanelFill());
    }
    SelectEverything(false);
    Settings.CurrentEditMode = EditModeBrush;
}
BENCHMARK(BM_ReadPanelFill)->Unit(benchmark::kMillisecond);

// What the filling follows in RefreshAll.
void BM_RefreshAllViewsAllSelected(benchmark::State& state)
{
    Window();
    BuildReferenceScene();
    SelectEverything(false);
    for (auto _ : state) {
        RefreshAllViews();
        glFinish();
    }
}
BENCHMARK(BM_RefreshAllViewsAllSelected)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Bench().Window) {
        Settings.SceneModified = false;
        int cancel = 0;
        Bench().Window->Form_Unload(cancel);
        Bench().Window.reset();
        std::filesystem::remove_all(Bench().Folder);
    }
    return 0;
}
