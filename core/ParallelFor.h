// Worker threads for passes whose items are independent: each item's result depends on
// that item alone, so running them side by side gives the same bits as running them in
// order. The workers start on first use and stop when the program ends.
#pragma once

#include <cstddef>
#include <functional>

// fn(begin, end) over [0, count) in ranges of at most `grain` items, on the calling
// thread and the workers; returns when every range is done. fn must not throw. Runs
// everything on the calling thread when the work is small or the call is nested.
void ParallelFor(size_t count, size_t grain, const std::function<void(size_t, size_t)>& fn);
