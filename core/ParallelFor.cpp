/*
 * Splits a pass into ranges that the caller and a lasting set of workers claim from one atomic
 * counter. ParallelFor publishes the job under Mutex, raises Pass to wake the workers, takes
 * ranges itself, then waits until Busy is back to 0. CallMutex keeps a second caller from
 * overwriting a running job.
 */
#include "core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct WorkerPoolState {
    std::mutex CallMutex;  // one parallel pass at a time
    std::mutex Mutex;
    std::condition_variable Wake;
    std::condition_variable Done;
    std::vector<std::thread> Threads;
    const std::function<void(size_t, size_t)>* Job = nullptr;
    size_t Count = 0;
    size_t Grain = 1;
    std::atomic<size_t> Next{0};
    size_t Busy = 0;  // workers still on the current pass
    uint64_t Pass = 0;
    bool Stop = false;

    ~WorkerPoolState()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            // Set under Mutex so that a worker between testing its condition and going to sleep
            // can't miss the wake-up.
            Stop = true;
        }
        Wake.notify_all();
        for (std::thread& t : Threads) {
            t.join();
        }
    }
};

WorkerPoolState Pool;
thread_local bool InPass = false;

void RunRanges(WorkerPoolState& p)
{
    for (;;) {
        // fetch_add hands each range to one thread only: for count 10 and grain 4 the ranges are
        // 0-4, 4-8 and 8-10, and the next claim, 12, ends the loop.
        const size_t begin = p.Next.fetch_add(p.Grain);
        if (begin >= p.Count) {
            return;
        }
        (*p.Job)(begin, std::min(p.Count, begin + p.Grain));
    }
}

void WorkerLoop(WorkerPoolState& p)
{
    // A ParallelFor called from inside a job on this worker then runs in place.
    InPass = true;
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(p.Mutex);
            // Comparing Pass with seen ignores spurious wake-ups and still catches a pass
            // published before this thread began to wait.
            p.Wake.wait(lock, [&] { return p.Stop || p.Pass != seen; });
            if (p.Stop) {
                return;
            }
            seen = p.Pass;
        }
        RunRanges(p);
        std::lock_guard<std::mutex> lock(p.Mutex);
        if (--p.Busy == 0) {
            p.Done.notify_one();
        }
    }
}

void StartWorkers(WorkerPoolState& p)
{
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = std::min(cores > 1 ? cores - 1 : 0u, 15u);
    for (unsigned i = 0; i < workers; ++i) {
        p.Threads.emplace_back(WorkerLoop, std::ref(p));
    }
}

}  // namespace

void ParallelFor(size_t count, size_t grain, const std::function<void(size_t, size_t)>& fn)
{
    grain = std::max<size_t>(grain, 1);
    WorkerPoolState& p = Pool;
    std::unique_lock<std::mutex> call(p.CallMutex, std::defer_lock);
    // InPass is tested before try_lock because the thread that runs the pass already holds
    // CallMutex, and trying to lock it again is undefined.
    if (count <= grain || InPass || !call.try_lock()) {
        for (size_t begin = 0; begin < count; begin += grain) {
            fn(begin, std::min(count, begin + grain));
        }
        return;
    }
    if (p.Threads.empty()) {
        StartWorkers(p);
    }
    {
        std::lock_guard<std::mutex> lock(p.Mutex);
        p.Job = &fn;
        p.Count = count;
        p.Grain = grain;
        p.Next.store(0);
        // Counts every worker, even one that finds no range left, so none can still be reading Job
        // or Count when the next pass sets them.
        p.Busy = p.Threads.size();
        ++p.Pass;
    }
    p.Wake.notify_all();
    InPass = true;
    RunRanges(p);
    InPass = false;
    std::unique_lock<std::mutex> lock(p.Mutex);
    p.Done.wait(lock, [&] { return p.Busy == 0; });
    p.Job = nullptr;
}
