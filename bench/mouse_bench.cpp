// One mouse move of the 2D-view drags over the reference scene in the main window at its
// design size, each beside the redraws that move must make:
//   brush drag of every brush  vs  RefreshAllViews (and the move of the brushes alone)
//   vertex drag of one brush    vs  the preview, three DrawView and one blit
//   rubber band                 vs  one DrawView (its blit stands for the overlay's)
//   pan                         vs  one DrawView
// Each move goes back and forth between two points half a unit (or one pixel) apart, so
// every move moves something. Needs an X display.
#include "BenchFolder.h"
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "editor/frmMain.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QApplication>
#include <QElapsedTimer>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

frmMain* Window = nullptr;

void PrepareScene(int16_t mode)
{
    BuildReferenceScene();
    ResetAllViews();
    Render.Camera.Position = Vec3{10.0f, 14.0f, 42.0f};
    Render.Camera.Rotation = Vec3{-15.0f, 0.0f, 0.0f};
    Settings.CurrentEditMode = mode;
    Settings.ShowRotationMarker = false;
    Settings.SnapToGrid = true;
    Window->Mouse = MouseState{};
}

// The Top view pixel of world (x, z).
QPointF TopPixel(double x, double z)
{
    return WorldToPane(OrthoTop, Render.Views[OrthoTop], Vec3{float(x), 0.0f, float(z)});
}

// Moves with the left button between two points; the press is made at the first.
void LeftDragMoves(benchmark::State& state, double x, double z)
{
    const QPointF a = TopPixel(x, z);
    const QPointF b = TopPixel(x + 0.5, z);
    Window->pbView_MouseDown(OrthoTop, 1, 0, float(a.x()), float(a.y()));
    bool there = false;
    for (auto _ : state) {
        const QPointF& p = there ? a : b;
        Window->pbView_MouseMove(OrthoTop, 1, 0, float(p.x()), float(p.y()));
        glFinish();
        there = !there;
    }
}

void BM_BrushDragMove(benchmark::State& state)
{
    PrepareScene(EditModeBrush);
    for (int32_t i = 0; i < BrushCount(); ++i) {
        BrushAt(i).Selected = true;
    }
    LeftDragMoves(state, 4.5, 4.5);
    ClearUndoCache();
}
BENCHMARK(BM_BrushDragMove)->Unit(benchmark::kMillisecond);

// The move's own edit, without the redraw: every vertex of the scene moved and snapped.
void BM_MoveEveryBrush(benchmark::State& state)
{
    PrepareScene(EditModeBrush);
    for (int32_t i = 0; i < BrushCount(); ++i) {
        BrushAt(i).Selected = true;
    }
    bool back = false;
    for (auto _ : state) {
        MoveSelectedBrushes(Vec3{back ? 0.5f : -0.5f, 0.0f, 0.0f});
        back = !back;
    }
}
BENCHMARK(BM_MoveEveryBrush)->Unit(benchmark::kMillisecond);

void BM_RefreshAllViews(benchmark::State& state)
{
    PrepareScene(EditModeBrush);
    for (auto _ : state) {
        RefreshAllViews();
        glFinish();
    }
}
BENCHMARK(BM_RefreshAllViews)->Unit(benchmark::kMillisecond);

void BM_VertexDragMove(benchmark::State& state)
{
    PrepareScene(EditModeVertex);
    // Brush 0 fills the cell (0, 0, 0): its corner at the origin is picked.
    BrushAt(0).Selected = true;
    LeftDragMoves(state, 0.0, 0.0);
    ClearUndoCache();
}
BENCHMARK(BM_VertexDragMove)->Unit(benchmark::kMillisecond);

void BM_VertexDragRedraws(benchmark::State& state)
{
    PrepareScene(EditModeVertex);
    for (auto _ : state) {
        Render3DView();
        DrawView(OrthoLeft, false);
        DrawView(OrthoFront, false);
        DrawView(OrthoTop, true);
        BlitViewBuffer(OrthoTop);
        glFinish();
    }
}
BENCHMARK(BM_VertexDragRedraws)->Unit(benchmark::kMillisecond);

void BM_RubberBandMove(benchmark::State& state)
{
    PrepareScene(EditModeBrush);
    LeftDragMoves(state, 0.0, 0.0);
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond);

void BM_OneDrawView(benchmark::State& state)
{
    PrepareScene(EditModeBrush);
    for (auto _ : state) {
        DrawView(OrthoTop, false);
    }
}
BENCHMARK(BM_OneDrawView)->Unit(benchmark::kMillisecond);

void BM_PanMove(benchmark::State& state)
{
    PrepareScene(EditModeBrush);
    Window->pbView_MouseDown(OrthoTop, 2, 0, 100.0f, 100.0f);
    bool there = false;
    for (auto _ : state) {
        Window->pbView_MouseMove(OrthoTop, 2, 0, there ? 100.0f : 101.0f, 100.0f);
        there = !there;
    }
}
BENCHMARK(BM_PanMove)->Unit(benchmark::kMillisecond);

// Waits until the window system has shown the window, at most two seconds.
void WaitForExpose(frmMain& window)
{
    QElapsedTimer timer;
    timer.start();
    while (!window.pbOpenGLWindow()->isExposed() && timer.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Snapshots of the brush drags go to a folder of their own.
    BenchProgramFolder();
    frmMain window;
    Window = &window;
    OGL.GLContext = CreateGLContext(window.pbOpenGLWindow(), 32, 32);
    OGL.GLReady = OGL.GLContext > 0;
    if (!OGL.GLReady) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    InitGLState();
    EnableGLColorMaterial();
    FillStartUpLight();
    SetGLLighting(true);
    window.show();
    WaitForExpose(window);
    MakeGLCurrent();
    ResizeGLViewport(window.pbOpenGLWindow()->width(), window.pbOpenGLWindow()->height(), 100, 45);
    std::fprintf(stderr, "views %dx%d, gauge %dx%d, preview %dx%d\n", window.pbView(0)->width(),
                 window.pbView(0)->height(), window.pbDepth()->width(), window.pbDepth()->height(),
                 window.pbOpenGLWindow()->width(), window.pbOpenGLWindow()->height());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    DeleteGLContext(OGL.GLContext);
    OGL.GLContext = 0;
    OGL.GLReady = false;
    return 0;
}
