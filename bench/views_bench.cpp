// DrawView of the Top view at 1024 x 768 over the reference scene, against the floor:
// the same line segments handed to QPainter in one drawLines call into the same image.
// View 0 is the view after a reset (zoom 80 on world 0: a corner of the lattice); view 1
// shows the whole lattice (zoom 36, centred on it).
// Then the three views at the size they have in the main window at its design size:
// after a reset (most brushes lie beyond the panes) and zoomed out to the whole lattice
// (none does), each against the same frames drawn without leaving anything out.
#include "ReferenceScene.h"

#include "core/BrushEdges.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/ViewPane.h"
#include "render/mRender.h"

#include <QApplication>
#include <QLineF>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

const QSize PaneSize(1024, 768);
// A view pane of the main window at its design size (refresh_bench prints it).
const QSize DesignPaneSize(296, 174);

struct ViewsBench {
    std::unique_ptr<QWidget> Host;
    ViewPane* Pane = nullptr;
    std::array<ViewPane*, 3> DesignPanes{};
};

ViewsBench& Bench()
{
    static ViewsBench bench;
    return bench;
}

void SetUpScene()
{
    ViewsBench& b = Bench();
    if (b.Host) {
        return;
    }
    Settings = SettingsState{};
    for (size_t i = 0; i < Settings.Colors.size(); ++i) {
        Settings.Colors[i] = ColorTable[i].Default;
    }
    BuildReferenceScene();
    b.Host = std::make_unique<QWidget>();
    b.Pane = new ViewPane(b.Host.get());
    b.Pane->resize(PaneSize);
    for (ViewPane*& pane : b.DesignPanes) {
        pane = new ViewPane(b.Host.get());
        pane->resize(DesignPaneSize);
    }
}

void UsePanes(bool design)
{
    ViewsBench& b = Bench();
    for (size_t i = 0; i < 3; ++i) {
        Render.pbView[i] = design ? b.DesignPanes[i] : (i == OrthoTop ? b.Pane : nullptr);
    }
}

void UseView(int64_t which)
{
    UsePanes(false);
    ResetAllViews();
    if (which == 1) {
        ViewState& v = Render.Views[OrthoTop];
        v.Zoom = 36;
        const double centre = ((ReferenceSceneSide - 1) * ReferenceSceneSpacing + ReferenceSceneBrushSize) / 2.0;
        v.PanX = static_cast<int32_t>(-centre * v.Zoom);
        v.PanY = v.PanX;
        RecenterAllViews();
    }
}

// Every segment a Top view frame draws, in pane pixels: grid columns and rows, then the
// brush lines.
std::vector<QLineF> FrameSegments()
{
    const ViewState& v = Render.Views[OrthoTop];
    std::vector<QLineF> segments;
    const GridRange across = GetGridRange(PaneSize.width(), v.OriginX, v.Zoom);
    const GridRange down = GetGridRange(PaneSize.height(), v.OriginY, v.Zoom);
    // B is the low end of the range and A the high end, both included, with a line every half
    // unit.
    for (double t = across.B; t <= across.A; t += 0.5) {
        // Pixels fall as world values rise: with the origin at 400 and zoom 80, t = 0.5 lands on
        // 360.
        const double p = v.OriginX - v.Zoom * t;
        segments.emplace_back(p, 0, p, PaneSize.height());
    }
    for (double t = down.B; t <= down.A; t += 0.5) {
        const double p = v.OriginY - v.Zoom * t;
        segments.emplace_back(0, p, PaneSize.width(), p);
    }
    std::vector<BrushEdge> lines;
    for (const Brush& brush : Scene.Brushes) {
        // The edges index the vertices of this brush, so the reused vector must hold no edges of
        // the brush before.
        GetBrushLines(brush, lines);
        for (const BrushEdge& e : lines) {
            const QPointF a = WorldToPane(OrthoTop, v, brush.Vertices[static_cast<size_t>(e.A)].Position);
            const QPointF c = WorldToPane(OrthoTop, v, brush.Vertices[static_cast<size_t>(e.B)].Position);
            segments.emplace_back(PanePixel(a.x()), PanePixel(a.y()), PanePixel(c.x()), PanePixel(c.y()));
        }
    }
    return segments;
}

void BM_DrawViewTop(benchmark::State& state)
{
    SetUpScene();
    UseView(state.range(0));
    for (auto _ : state) {
        DrawView(OrthoTop, /*NoBlit=*/false);
        benchmark::DoNotOptimize(Bench().Pane->Frame().constBits());
    }
    state.counters["brushes"] = static_cast<double>(BrushCount());
}

void BM_DrawLinesFloor(benchmark::State& state)
{
    SetUpScene();
    UseView(state.range(0));
    // One untimed frame is drawn before the buffer image becomes the paint target. The image is
    // not cleared between turns; each paints the same segments over the last.
    DrawView(OrthoTop, /*NoBlit=*/true);
    QImage& image = Render.pbBuffer.Image;
    const std::vector<QLineF> segments = FrameSegments();
    for (auto _ : state) {
        // Creating and ending the painter is part of the timed floor.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLines(segments.data(), static_cast<int>(segments.size()));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["segments"] = static_cast<double>(segments.size());
}

// Argument: 0 after a reset, 1 zoomed out to the whole lattice; 2 and 3 the same with
// nothing left out for lying beyond the panes.
void BM_DrawThreeViews(benchmark::State& state)
{
    SetUpScene();
    UsePanes(true);
    ResetAllViews();
    if (state.range(0) % 2 == 1) {
        const double centre = ((ReferenceSceneSide - 1) * ReferenceSceneSpacing + ReferenceSceneBrushSize) / 2.0;
        for (ViewState& v : Render.Views) {
            v.Zoom = MinZoom;
            v.PanX = static_cast<int32_t>(-centre * v.Zoom);
            v.PanY = v.PanX;
        }
        Render.Views[OrthoLeft].PanY = -Render.Views[OrthoLeft].PanY;  // Y grows upwards
        Render.Views[OrthoFront].PanY = -Render.Views[OrthoFront].PanY;
        RecenterAllViews();
    }
    Render.DrawUnpruned = state.range(0) >= 2;
    for (auto _ : state) {
        for (int16_t i = OrthoTop; i <= OrthoFront; ++i) {
            DrawView(i, /*NoBlit=*/false);
        }
        benchmark::DoNotOptimize(Bench().DesignPanes[OrthoFront]->Frame().constBits());
    }
    Render.DrawUnpruned = false;
}

BENCHMARK(BM_DrawViewTop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLinesFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawThreeViews)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is made, which picks its platform from this variable; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The static would otherwise destroy the widgets after main has returned and the QApplication
    // is gone.
    Bench().Host.reset();
    return 0;
}
