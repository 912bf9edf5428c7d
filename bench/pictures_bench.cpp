// What a TGA file that is only a header makes the reader allocate, against a real
// run-length texture: peak heap held during the load and its largest block.
#include "render/mPictureLoader.h"
#include "support/AllocationMeter.h"
#include "tools/TextureWriters.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Writes a TGA file to the temporary directory, loads it over and over and reports the heap use as
// counters. The bytes come from HeaderOnlyTGA or EncodeTGA, BenchFile stores them and returns the
// path, and MeasureLoad times the loads and then deletes the file. A path therefore serves one
// measurement, and each call of a benchmark function writes its file again.
std::string HeaderOnlyTGA(uint8_t type, int side, uint8_t bits)
{
    std::string h(18, '\0');
    h[2] = static_cast<char>(type);
    // TGA stores width and height as 16-bit values, low byte first: 8192 is 0x2000, so bytes 12
    // and 14 get 0x00 and bytes 13 and 15 get 0x20.
    h[12] = h[14] = static_cast<char>(side & 0xFF);
    h[13] = h[15] = static_cast<char>(side >> 8);
    h[16] = static_cast<char>(bits);
    return h;
}

std::string BenchFile(const std::string& name, const std::string& bytes)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quillform-bench-" + std::to_string(getpid()) + "-" + name)).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

void MeasureLoad(benchmark::State& state, const std::string& path)
{
    int16_t result = 0;
    size_t peak = 0;
    size_t largest = 0;
    for (auto _ : state) {
        // Drops the bitmap of the previous load before the meter restarts, so that each load is
        // measured from the same start.
        PictureLoader.PictureDIB.reset();
        ResetAllocationMeter();
        result = LoadPictureToDIB(path);
        peak = PeakAllocated();
        largest = LargestAllocation();
    }
    // The counters describe the last load only; its result code is reported, not checked.
    state.counters["result"] = result;
    // Counted in units of 2^20 bytes: 8192 x 8192 pixels of 3 bytes would show as 192.
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["largest_MB"] = static_cast<double>(largest) / (1 << 20);
    std::filesystem::remove(path);
}

void BM_HeaderOnlyTGA(benchmark::State& state)
{
    const auto type = static_cast<uint8_t>(state.range(0));
    const auto bits = static_cast<uint8_t>(state.range(1));
    MeasureLoad(state, BenchFile("header.tga", HeaderOnlyTGA(type, 8192, bits)));
}
BENCHMARK(BM_HeaderOnlyTGA)
    ->ArgNames({"type", "bits"})
    ->Args({2, 24})
    ->Args({2, 32})
    ->Args({10, 24})
    ->Args({10, 32})
    ->Unit(benchmark::kMicrosecond);

// A real texture of 4096 x 4096 in runs: what a legitimate large file costs.
void BM_RunLengthTGA4096(benchmark::State& state)
{
    // The colour changes every 512 pixels across and every 256 down, so each row is eight spans of
    // one colour.
    QImage picture(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x / 512 * 32, y / 256 * 16, 200));
        }
    }
    MeasureLoad(state, BenchFile("large.tga", EncodeTGA(picture, {true, 24, false, ""})));
}
BENCHMARK(BM_RunLengthTGA4096)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
