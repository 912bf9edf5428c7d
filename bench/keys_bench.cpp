// One key-timer tick with Forward held (a camera move and one preview frame) against one
// Render3DView alone, on the reference scene; and the ticks a second a held key reaches
// through the real timer. Needs an X display.
#include "BenchFolder.h"
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "editor/frmMain.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<frmMain>& TheWindow()
{
    static std::unique_ptr<frmMain> window;
    return window;
}

const CameraState BenchCamera{Vec3{10.0f, 14.0f, 42.0f}, Vec3{-15.0f, 0.0f, 0.0f}};

frmMain& Window()
{
    std::unique_ptr<frmMain>& window = TheWindow();
    if (!window) {
        BenchProgramFolder();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        BuildReferenceScene();
        Render.Camera = BenchCamera;
        window->ShowAsPlaced();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        glFinish();
    }
    return *window;
}

void HoldForward(frmMain& window, bool down)
{
    window.Keyboard.KeyState[static_cast<size_t>(Settings.Keys[KeyMoveForward])] = down;
}

void BM_Render3DView(benchmark::State& state)
{
    Window();
    Render.Camera = BenchCamera;
    for (auto _ : state) {
        Render3DView();
        glFinish();
    }
}
BENCHMARK(BM_Render3DView)->Unit(benchmark::kMillisecond);

void BM_ForwardTick(benchmark::State& state)
{
    frmMain& window = Window();
    Render.Camera = BenchCamera;
    HoldForward(window, true);
    for (auto _ : state) {
        // Every tick from the same place, so that it draws the frame the render draws.
        Render.Camera = BenchCamera;
        window.tmrKeyBoard_Timer();
        glFinish();
    }
    HoldForward(window, false);
    window.tmrKeyBoard_Timer();
}
BENCHMARK(BM_ForwardTick)->Unit(benchmark::kMillisecond);

// Forward held for one second through the running timer; reports ticks a second, over
// the reference scene (1) or an empty one (0).
void BM_HeldKeyTicksPerSecond(benchmark::State& state)
{
    frmMain& window = Window();
    if (state.range(0) == 0) {
        InitBrushArrays();
    }
    double ticks = 0;
    for (auto _ : state) {
        Render.Camera = BenchCamera;
        window.pbFocusKeeper_KeyDown(static_cast<int16_t>(Settings.Keys[KeyMoveForward]), 0);
        int count = 0;
        const auto connection = QObject::connect(window.tmrKeyBoard, &QTimer::timeout, [&count] { ++count; });
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QObject::disconnect(connection);
        window.pbFocusKeeper_KeyUp(static_cast<int16_t>(Settings.Keys[KeyMoveForward]), 0);
        while (window.tmrKeyBoard->isActive()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ticks += count;
    }
    BuildReferenceScene();
    state.counters["ticks_per_s"] = benchmark::Counter(ticks / double(state.iterations()));
}
BENCHMARK(BM_HeldKeyTicksPerSecond)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(1)->Arg(0);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (TheWindow()) {
        Settings.SceneModified = false;
        int cancel = 0;
        TheWindow()->Form_Unload(cancel);
        TheWindow().reset();
    }
    return 0;
}
