// 3DS and source-code export of the reference scene, against writing the same number of
// bytes to a file in one call and against the durable write of the same bytes (the
// exports make their files durable); the run ends with the ratios.
#include "DurableFloor.h"
#include "ReferenceScene.h"

#include "core/mBrush.h"
#include "export/mCodeTemplate.h"
#include "export/mExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string BenchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

uintmax_t FileSize(const std::string& path)
{
    // With the error code a missing file yields size 0 instead of an exception.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

void Report(benchmark::State& state, const std::string& path)
{
    state.counters["bytes"] = static_cast<double>(FileSize(path));
    // The size on disk is that of a single pass, so it is multiplied by the number of iterations.
    // This relies on each pass writing the same amount.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize(path)));
}

void BM_Export3DS(benchmark::State& state)
{
    BuildReferenceScene();
    // The file is left in place after the run, because WriteOnce takes its size from it. The name
    // must therefore match the one given in BM_WriteOnce3DSBytes.
    const std::string path = BenchPath("qf_bench.3ds");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Export3DSToFile(path, /*useShortName=*/false));
    }
    Report(state, path);
}

void BM_ExportSourceCode(benchmark::State& state)
{
    BuildReferenceScene();
    const std::string path = BenchPath("qf_bench.txt");
    // The template is fetched and the scene built before the loop, so only the export itself is
    // timed.
    const CodeTemplate& cpp = DefaultCppCode();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportSourceCodeToFile(path, cpp.Head, cpp.Body, cpp.Foot));
    }
    Report(state, path);
}

// The floor: the bytes of the exported file written with one fwrite.
void WriteOnce(benchmark::State& state, const char* exported)
{
    const std::string source = BenchPath(exported);
    // Only the length matters, so the content is filler. If the export has not left its file, the
    // size is 0 and the loop writes nothing.
    const std::string bytes(FileSize(source), 'x');
    const std::string path = BenchPath("qf_bench.raw");
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    Report(state, path);
}

void BM_WriteOnce3DSBytes(benchmark::State& state) { WriteOnce(state, "qf_bench.3ds"); }
void BM_WriteOnceSourceCodeBytes(benchmark::State& state) { WriteOnce(state, "qf_bench.txt"); }

// The durable floor: the exported file's own bytes (exported once here, so the floor
// runs alone too) written durably over a file of their own in the same folder.
void BM_WriteDurably3DSBytes(benchmark::State& state)
{
    BuildReferenceScene();
    const std::string source = BenchPath("qf_bench.3ds");
    Export3DSToFile(source, /*useShortName=*/false);
    RunDurableFloor(state, BenchPath("qf_bench_floor.3ds"), ReadWholeFile(source));
}

void BM_WriteDurablySourceCodeBytes(benchmark::State& state)
{
    BuildReferenceScene();
    const std::string source = BenchPath("qf_bench.txt");
    const CodeTemplate& cpp = DefaultCppCode();
    ExportSourceCodeToFile(source, cpp.Head, cpp.Body, cpp.Foot);
    RunDurableFloor(state, BenchPath("qf_bench_floor.txt"), ReadWholeFile(source));
}

}  // namespace

BENCHMARK(BM_Export3DS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOnce3DSBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDurably3DSBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSourceCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOnceSourceCodeBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDurablySourceCodeBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithFloors(argc, argv,
                                   {{"BM_Export3DS", "BM_WriteDurably3DSBytes"},
                                    {"BM_Export3DS", "BM_WriteOnce3DSBytes"},
                                    {"BM_ExportSourceCode", "BM_WriteDurablySourceCodeBytes"},
                                    {"BM_ExportSourceCode", "BM_WriteOnceSourceCodeBytes"}});
}
