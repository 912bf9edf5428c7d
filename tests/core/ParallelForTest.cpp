/*
 * Checks that ParallelFor splits a count into ranges that cover each item once, and that a call
 * made from inside a range stays on its thread. Counters are atomic because ranges may run on
 * different threads.
 */
#include "core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct ParallelCase {
    size_t Count;
    size_t Grain;
};

TEST(ParallelFor, EveryItemIsVisitedOnceInRangesOfAtMostTheGrain)
{
    // A grain of 0 is expected to act as 1. 4097 is 64 * 64 + 1, which leaves one item over after
    // the full ranges, and a count of 0 must not produce an empty range.
    const ParallelCase cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 8}, {1000, 8}, {1000, 1}, {5, 0}, {4097, 64}};
    for (const ParallelCase& c : cases) {
        SCOPED_TRACE(c.Count);
        std::vector<std::atomic<int>> visits(c.Count);
        std::atomic<bool> tooLong{false};
        ParallelFor(c.Count, c.Grain, [&](size_t begin, size_t end) {
            tooLong = tooLong || end - begin > (c.Grain > 0 ? c.Grain : 1) || begin >= end;
            for (size_t i = begin; i < end; ++i) {
                ++visits[i];
            }
        });
        EXPECT_FALSE(tooLong);
        for (size_t i = 0; i < c.Count; ++i) {
            EXPECT_EQ(visits[i].load(), 1) << i;
        }
    }
}

TEST(ParallelFor, ANestedCallRunsOnTheThreadThatMakesIt)
{
    std::atomic<int> total{0};
    std::atomic<bool> moved{false};
    ParallelFor(64, 1, [&](size_t, size_t) {
        const std::thread::id outer = std::this_thread::get_id();
        ParallelFor(100, 4, [&](size_t begin, size_t end) {
            moved = moved || std::this_thread::get_id() != outer;
            total += static_cast<int>(end - begin);
        });
    });
    EXPECT_EQ(total.load(), 64 * 100);
    EXPECT_FALSE(moved);
}

}  // namespace
