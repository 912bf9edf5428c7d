// RefreshAllViews of the reference scene in the main window at its design size: the
// three 2D views, the depth gauge and the 3D preview, each shown as it is drawn.
// Needs an X display.
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "editor/frmMain.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_RefreshAllViews(benchmark::State& state)
{
    BuildReferenceScene();
    ResetAllViews();
    Render.Camera.Position = Vec3{10.0f, 14.0f, 42.0f};
    Render.Camera.Rotation = Vec3{-15.0f, 0.0f, 0.0f};
    for (auto _ : state) {
        RefreshAllViews();
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(SceneTriangleCount());
}
BENCHMARK(BM_RefreshAllViews)->Unit(benchmark::kMillisecond);

// Its parts one at a time: 0 the three 2D views, 1 the gauge, 2 the preview.
void BM_RefreshPart(benchmark::State& state)
{
    BuildReferenceScene();
    ResetAllViews();
    Render.Camera.Position = Vec3{10.0f, 14.0f, 42.0f};
    Render.Camera.Rotation = Vec3{-15.0f, 0.0f, 0.0f};
    const int64_t part = state.range(0);
    for (auto _ : state) {
        if (part == 0) {
            for (int16_t i = 0; i < 3; ++i) {
                DrawView(i, false);
            }
        } else if (part == 1) {
            DrawDepthGauge();
        } else {
            Render3DView();
            glFinish();
        }
    }
}
BENCHMARK(BM_RefreshPart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
    InitGlobals();
    frmMain window;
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
    std::fprintf(stderr, "window %dx%d, views %dx%d, gauge %dx%d, preview %dx%d\n", window.width(), window.height(),
                 window.pbView(0)->width(), window.pbView(0)->height(), window.pbDepth()->width(),
                 window.pbDepth()->height(), window.pbOpenGLWindow()->width(), window.pbOpenGLWindow()->height());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    DeleteGLContext(OGL.GLContext);
    OGL.GLContext = 0;
    OGL.GLReady = false;
    return 0;
}
