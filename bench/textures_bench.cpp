// Texture loading: a folder of 64 textures of 256 x 256 in all five kinds of file, loaded
// whole (decode, GL upload, list entry with thumbnail) against decoding alone; and our TGA
// reader against Qt's BMP decoding of the same pixels. Run under X:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/bin/textures_bench
#include "controls/ucTextureList.h"
#include "core/ProgramFolder.h"
#include "editor/TextureListLoader.h"
#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "render/mOGLTextures.h"
#include "render/mPictureLoader.h"
#include "tools/TextureWriters.h"

#include <QApplication>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int FolderSize = 64;
constexpr int Side = 256;

struct BenchFolder {
    std::filesystem::path Root;
    std::vector<std::string> Files;
    std::string SameTGA;
    std::string SameBMP;
};

// A picture with some noise on the pattern, so that no format gets it too easy.
QImage BenchPicture(int index)
{
    QImage picture = PatternPicture(static_cast<TexturePattern>(index % 5), Side, Side, static_cast<uint32_t>(index));
    uint32_t state = static_cast<uint32_t>(index) * 747796405u + 1;
    for (int y = 0; y < Side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = static_cast<int>(state >> 29);
            line[x] = qRgb(qMin(255, qRed(line[x]) + n), qMin(255, qGreen(line[x]) + n), qBlue(line[x]));
        }
    }
    return picture;
}

const BenchFolder& Folder()
{
    static BenchFolder folder = [] {
        BenchFolder f;
        f.Root = std::filesystem::temp_directory_path() / "quillform_textures_bench";
        std::filesystem::remove_all(f.Root);
        std::filesystem::create_directories(f.Root / "ObjTextures");
        const char* kinds[] = {".bmp", ".jpg", ".gif", "_2.tga", "_10.tga"};
        for (int i = 0; i < FolderSize; ++i) {
            const int kind = i % 5;
            const std::string name = "tex" + std::to_string(100 + i) + kinds[kind];
            const std::string path = (f.Root / "ObjTextures" / name).string();
            TGAOptions options;
            options.RunLength = kind == 4;
            WritePicture(path, BenchPicture(i), options);
            f.Files.push_back(path);
        }
        const QImage same = BenchPicture(7);
        f.SameTGA = (f.Root / "same.tga").string();
        f.SameBMP = (f.Root / "same.bmp").string();
        WritePicture(f.SameTGA, same);
        WritePicture(f.SameBMP, same);
        SetProgramFolder(f.Root.string());
        return f;
    }();
    return folder;
}

void DropTextures()
{
    glDeleteTextures(static_cast<GLsizei>(OGLTextures.GLTextureIDs.size()), OGLTextures.GLTextureIDs.data());
    OGLTextures = {};
}

// The whole start-up step: decode, size rule, GL upload, list entry and thumbnail.
void BM_LoadAllTextures(benchmark::State& state)
{
    Folder();
    for (auto _ : state) {
        ucTextureList list;
        TextureListLoader loader(list);
        LoadAllTextures(loader);
        glFinish();
        state.PauseTiming();
        if (list.ListCount() != FolderSize + 1) {
            state.SkipWithError("not every texture loaded");
        }
        DropTextures();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * FolderSize);
}
BENCHMARK(BM_LoadAllTextures)->Unit(benchmark::kMillisecond);

// Decoding the same 64 files into the bitmap, nothing more.
void BM_DecodeFolder(benchmark::State& state)
{
    const BenchFolder& folder = Folder();
    for (auto _ : state) {
        for (const std::string& path : folder.Files) {
            benchmark::DoNotOptimize(LoadPictureToDIB(path));
        }
    }
    state.SetItemsProcessed(state.iterations() * FolderSize);
}
BENCHMARK(BM_DecodeFolder)->Unit(benchmark::kMillisecond);

// Our TGA reader on a 256 x 256 picture, into the bitmap.
void BM_TGAReader(benchmark::State& state)
{
    const BenchFolder& folder = Folder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadTGA(folder.SameTGA));
    }
}
BENCHMARK(BM_TGAReader)->Unit(benchmark::kMicrosecond);

// Qt's decoding of the same pixels as BMP, into a QImage.
void BM_QtBMPDecode(benchmark::State& state)
{
    const BenchFolder& folder = Folder();
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(folder.SameBMP));
        QImage picture;
        benchmark::DoNotOptimize(reader.read(&picture));
    }
}
BENCHMARK(BM_QtBMPDecode)->Unit(benchmark::kMicrosecond);

// The BMP path of the loader: Qt's decoding and the copy into the bitmap.
void BM_BMPIntoDIB(benchmark::State& state)
{
    const BenchFolder& folder = Folder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadPictureToDIB(folder.SameBMP));
    }
}
BENCHMARK(BM_BMPIntoDIB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GLPreviewWindow window;
    window.resize(32, 32);
    if (CreateGLContext(&window, 32, 32) <= 0) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    OGL.GLReady = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder().Root);
    return 0;
}
