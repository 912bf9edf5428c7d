// Saving, snapshotting and loading the reference scene, each against the plain write or
// read of as many bytes in one call. SaveObject makes its file durable, so it is read
// against the durable write of the same bytes too; the run ends with the ratios.
#include "BenchFolder.h"
#include "DurableFloor.h"
#include "ReferenceScene.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "core/modFileIO.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string ObjectPath()
{
    return BenchProgramFolder().Path + "reference.qfobject";
}

// The reference scene and its object file, with or without the selection bytes.
size_t PrepareScene(bool withSelection)
{
    BenchProgramFolder();
    BuildReferenceScene();
    SaveObject(ObjectPath(), /*KeepModified=*/true, withSelection);
    return static_cast<size_t>(GetObjectFileSize(withSelection));
}

void WriteInOneCall(const std::string& path, const std::vector<char>& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
}

void SetBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_WriteBytesInOneCall(benchmark::State& state)
{
    const size_t size = PrepareScene(state.range(0) != 0);
    const std::vector<char> bytes(size, 'x');
    const std::string path = BenchProgramFolder().Path + "plain.bin";
    for (auto _ : state) {
        WriteInOneCall(path, bytes);
    }
    SetBytes(state, size);
}
BENCHMARK(BM_WriteBytesInOneCall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The object file's own bytes, written durably over a file of their own.
void BM_WriteBytesDurably(benchmark::State& state)
{
    PrepareScene(state.range(0) != 0);
    RunDurableFloor(state, BenchProgramFolder().Path + "floor.qfobject", ReadWholeFile(ObjectPath()));
}
BENCHMARK(BM_WriteBytesDurably)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveObject(benchmark::State& state)
{
    const size_t size = PrepareScene(/*withSelection=*/false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveObject(ObjectPath(), /*KeepModified=*/false, /*WithSelection=*/false));
    }
    SetBytes(state, size);
}
BENCHMARK(BM_SaveObject)->Unit(benchmark::kMillisecond);

void BM_SaveUndoState(benchmark::State& state)
{
    const size_t size = PrepareScene(/*withSelection=*/true);
    ClearUndoCache();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveUndoState());
    }
    ClearUndoCache();
    SetBytes(state, size);
}
BENCHMARK(BM_SaveUndoState)->Unit(benchmark::kMillisecond);

void BM_ReadBytesInOneCall(benchmark::State& state)
{
    const size_t size = PrepareScene(/*withSelection=*/false);
    std::vector<char> bytes(size);
    for (auto _ : state) {
        const int fd = ::open(ObjectPath().c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
    SetBytes(state, size);
}
BENCHMARK(BM_ReadBytesInOneCall)->Unit(benchmark::kMillisecond);

void BM_LoadObject(benchmark::State& state)
{
    const size_t size = PrepareScene(/*withSelection=*/false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            LoadObject(ObjectPath(), /*Merge=*/false, /*KeepModified=*/true, /*WithSelection=*/false));
    }
    SetBytes(state, size);
}
BENCHMARK(BM_LoadObject)->Unit(benchmark::kMillisecond);

// The part of LoadObject that is not reading: the normals recomputed for every brush.
void BM_NormalsOfLoadedScene(benchmark::State& state)
{
    const size_t size = PrepareScene(/*withSelection=*/false);
    for (auto _ : state) {
        for (int32_t i = 0; i < BrushCount(); ++i) {
            ComputeBrushNormals(i);
        }
    }
    SetBytes(state, size);
}
BENCHMARK(BM_NormalsOfLoadedScene)->Unit(benchmark::kMillisecond);

// One brush of many triangles around one vertex, each of its own normal: the time must
// grow with the faces, not with their square (4,000 against 40,000 faces).
void BM_LoadFan(benchmark::State& state)
{
    BenchProgramFolder();
    BuildFanScene(static_cast<int32_t>(state.range(0)));
    const std::string path = BenchProgramFolder().Path + "fan.qfobject";
    SaveObject(path, true, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadObject(path, false, true, false));
    }
    state.counters["faces"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadFan)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithFloors(argc, argv,
                                   {{"BM_SaveObject", "BM_WriteBytesDurably/0"},
                                    {"BM_SaveObject", "BM_WriteBytesInOneCall/0"},
                                    {"BM_SaveUndoState", "BM_WriteBytesInOneCall/1"},
                                    {"BM_LoadObject", "BM_ReadBytesInOneCall"}});
}
