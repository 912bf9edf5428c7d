// A resize of the main window with the reference scene loaded (the layout, the preview's
// viewport, the re-centring and the redraw of every view, with whatever paints the
// resize raises) against one RefreshAllViews alone. Needs an X display.
#include "ReferenceScene.h"

#include "core/ProgramFolder.h"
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

struct WindowBench {
    std::filesystem::path Folder;
    std::unique_ptr<frmMain> Window;
};

WindowBench& Bench()
{
    static WindowBench bench;
    return bench;
}

// Runs the event loop until the client area has the size asked for and every paint it
// raised is done.
void WaitForClientSize(frmMain& window, QSize size)
{
    QElapsedTimer timer;
    timer.start();
    while (window.centralWidget()->size() != size && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    glFinish();
}

frmMain& Window()
{
    WindowBench& b = Bench();
    if (!b.Window) {
        b.Folder = std::filesystem::temp_directory_path() / ("quillform-window-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(b.Folder);
        SetProgramFolder(b.Folder.string());
        b.Window = std::make_unique<frmMain>();
        b.Window->Form_Load();
        BuildReferenceScene();
        // Zoomed out so that the views show the whole lattice.
        for (ViewState& v : Render.Views) {
            v.Zoom = 12;
        }
        Render.DepthView.Zoom = 12;
        Render.Camera.Position = Vec3{10.0f, 14.0f, 42.0f};
        Render.Camera.Rotation = Vec3{-15.0f, 0.0f, 0.0f};
        b.Window->ShowAsPlaced();
        WaitForClientSize(*b.Window, QSize(792, 546));
    }
    return *b.Window;
}

void BM_RefreshAllViews(benchmark::State& state)
{
    Window();
    for (auto _ : state) {
        RefreshAllViews();
        glFinish();
    }
}
BENCHMARK(BM_RefreshAllViews)->Unit(benchmark::kMillisecond);

// Between the design size and one 90 pixels wider and higher.
void BM_WindowResize(benchmark::State& state)
{
    frmMain& window = Window();
    const QSize outer = window.size();
    const QSize client = window.centralWidget()->size();
    const QSize extra(90, 90);
    bool grown = false;
    for (auto _ : state) {
        grown = !grown;
        window.resize(grown ? outer + extra : outer);
        WaitForClientSize(window, grown ? client + extra : client);
    }
    window.resize(outer);
    WaitForClientSize(window, client);
}
BENCHMARK(BM_WindowResize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Bench().Window) {
        int cancel = 0;
        Bench().Window->Form_Unload(cancel);
        Bench().Window.reset();
        std::filesystem::remove_all(Bench().Folder);
    }
    return 0;
}
