// The 3D preview, picking and the hidden-face test on the reference scene, under the
// GL of the machine (Mesa's software GL in CI). Needs an X display.
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"
#include "render/mRender.h"

#include <QGuiApplication>

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Times drawing, picking and the hidden-face test on one GL context that main sets up through
// SetUpGL before any benchmark runs. The benchmarks share the global Scene, Render and OGL state,
// so each rebuilds the scene to be rid of changes left by an earlier one, and those that draw or
// pick also place the camera. The hidden-face benchmarks write their result into the Invisible
// flag of the faces, which the whole-scene run counts afterwards.
constexpr int Width = 640;
constexpr int Height = 480;

void SetUpGL(GLPreviewWindow& window)
{
    window.resize(Width, Height);
    OGL.GLContext = CreateGLContext(&window, 32, 32);
    // Only a handle above zero counts as a context; main reads this flag and ends with exit code 1
    // when it is false.
    OGL.GLReady = OGL.GLContext > 0;
    InitGLState();
    EnableGLColorMaterial();
    FillStartUpLight();
    SetGLLighting(true);
    ResizeGLViewport(Width, Height, 100, 45);
}

// A camera that sees the whole lattice.
void LookAtTheLattice()
{
    Render.Camera.Position = Vec3{10.0f, 14.0f, 42.0f};
    Render.Camera.Rotation = Vec3{-15.0f, 0.0f, 0.0f};
}

void BM_Render3DView(benchmark::State& state)
{
    BuildReferenceScene();
    LookAtTheLattice();
    for (auto _ : state) {
        Render3DView();
        // GL may queue commands and return at once; waiting here makes each turn cover the whole
        // frame.
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(SceneTriangleCount());
}
BENCHMARK(BM_Render3DView)->Unit(benchmark::kMillisecond);

// The same frame one call per vertex, as the selection pass draws.
void BM_Render3DViewImmediate(benchmark::State& state)
{
    BuildReferenceScene();
    LookAtTheLattice();
    OGL.ImmediateFrames = true;
    for (auto _ : state) {
        Render3DView();
        glFinish();
    }
    // The switch is global, so it is put back for the benchmarks that run after this one.
    OGL.ImmediateFrames = false;
}
BENCHMARK(BM_Render3DViewImmediate)->Unit(benchmark::kMillisecond);

// The floor: the same triangles once from one vertex array, same state.
void BM_DrawArraysFloor(benchmark::State& state)
{
    BuildReferenceScene();
    LookAtTheLattice();
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    // Copies each face out as three separate vertices before the timing starts, with the face
    // normal repeated at every corner. One face adds 9 position floats, 9 normal floats and 6
    // texture coordinates, and the three arrays must stay in step, since GL reads them with one
    // common index.
    for (const Brush& b : Scene.Brushes) {
        for (const Face& f : b.Faces) {
            for (size_t k = 0; k < 3; ++k) {
                const Vec3& p = b.Vertices[static_cast<size_t>(f.V[k])].Position;
                positions.insert(positions.end(), {p.X, p.Y, p.Z});
                normals.insert(normals.end(), {f.Normal.X, f.Normal.Y, f.Normal.Z});
                uvs.insert(uvs.end(), {f.UV[k].U, f.UV[k].V});
            }
        }
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        LoadCameraMatrix(Render.Camera);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // A stride of 0 means tightly packed. GL keeps the bare pointers and reads through them in
        // glDrawArrays, so the vectors must not grow or move before that.
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glNormalPointer(GL_FLOAT, 0, normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, uvs.data());
        // The count is in vertices, not floats: one triangle has 9 position floats, and 9 / 3
        // gives 3.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 3));
        // Switched off again because the pointers lead into vectors that end with this function; a
        // later draw with the arrays still on would read freed memory.
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glFinish();
    }
}
BENCHMARK(BM_DrawArraysFloor)->Unit(benchmark::kMillisecond);

void BM_Pick3D(benchmark::State& state)
{
    BuildReferenceScene();
    LookAtTheLattice();
    for (auto _ : state) {
        // The pick point is (320, 240), the middle of the viewport.
        benchmark::DoNotOptimize(Pick3D(Width / 2, Height / 2));
    }
}
BENCHMARK(BM_Pick3D)->Unit(benchmark::kMillisecond);

// One brush in the middle of the lattice against all others, at the optimiser's
// default detail (step 5, both extra passes).
void BM_HideOccludedFacesMiddleBrush(benchmark::State& state)
{
    BuildReferenceScene();
    // The index is 4 + 40 + 400 = 444, which is place 4 of 10 along each of the three axes.
    const int32_t middle = 4 + 10 * 4 + 100 * 4;
    for (auto _ : state) {
        // Makes every face visible again, so that each turn starts from the same state whatever
        // the previous one hid.
        for (Face& f : BrushAt(middle).Faces) {
            f.Invisible = false;
        }
        HideOccludedFaces(middle, 5.0f, true, true);
    }
}
BENCHMARK(BM_HideOccludedFacesMiddleBrush)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole optimise run over the scene: every brush in turn.
void BM_HideOccludedFacesWholeScene(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BuildReferenceScene();
        state.ResumeTiming();
        for (int32_t b = 0; b < BrushCount(); ++b) {
            HideOccludedFaces(b, 5.0f, true, true);
        }
    }
    // Counts polygons rather than triangles, from the flags the last pass left. A polygon begins
    // where the id differs from the face before, so ids 0 0 1 1 1 2 count as three; this relies on
    // the faces of one polygon lying next to each other. The flag of its first face stands for the
    // whole polygon, and the id starts afresh for each brush.
    size_t polygons = 0;
    size_t hidden = 0;
    for (const Brush& b : Scene.Brushes) {
        int32_t last = -1;
        for (const Face& f : b.Faces) {
            if (f.PolygonId != last) {
                ++polygons;
                hidden += f.Invisible;
                last = f.PolygonId;
            }
        }
    }
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["hidden"] = static_cast<double>(hidden);
}
BENCHMARK(BM_HideOccludedFacesWholeScene)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before any window is made.
    QGuiApplication app(argc, argv);
    GLPreviewWindow window;
    SetUpGL(window);
    if (!OGL.GLReady) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // Done by hand while the window the context was made for still exists.
    DeleteGLContext(OGL.GLContext);
    return 0;
}
