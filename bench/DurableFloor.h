// The floor of a durable save, shared by the file and export benchmarks: the same bytes
// written to a new file beside the target, flushed, renamed over the target, and the
// folder flushed. And a console reporter that ends the run with each save's time over
// its floors' (medians when the run has repetitions).
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline std::vector<char> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// False when a step fails; the benchmark then reports an error instead of a time.
inline bool WriteDurably(const std::string& path, const std::vector<char>& bytes)
{
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) {
        ::close(dir);
    }
    return ok;
}

// The floor loop: `bytes` written durably over `path` once per iteration.
inline void RunDurableFloor(benchmark::State& state, const std::string& path, const std::vector<char>& bytes)
{
    for (auto _ : state) {
        if (!WriteDurably(path, bytes)) {
            state.SkipWithError("durable write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// A save and the floor it is read against, by benchmark name (with its arguments).
struct FloorPair {
    std::string Work;
    std::string Floor;
};

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit FloorRatioReporter(std::vector<FloorPair> pairs)
        : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None), pairs_(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                last_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        GetOutputStream() << "Over the floors:\n";
        for (const FloorPair& p : pairs_) {
            const double work = Time(p.Work);
            const double floor = Time(p.Floor);
            if (work > 0.0 && floor > 0.0) {
                char line[256];
                std::snprintf(line, sizeof line, "%-28s over %-32s %6.2f\n", p.Work.c_str(), p.Floor.c_str(),
                              work / floor);
                GetOutputStream() << line;
            }
        }
    }

private:
    double Time(const std::string& name) const
    {
        const auto m = medians_.find(name);
        if (m != medians_.end()) {
            return m->second;
        }
        const auto l = last_.find(name);
        return l != last_.end() ? l->second : 0.0;
    }

    std::vector<FloorPair> pairs_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> last_;
};

inline int RunBenchmarksWithFloors(int argc, char** argv, std::vector<FloorPair> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FloorRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
