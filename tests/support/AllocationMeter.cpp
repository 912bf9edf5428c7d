/*
 * Counts heap use by sending the replaced operator new and delete forms through Allocate and
 * Release, which keep shared atomic counters. Held and Peak add up usable block sizes, while
 * Largest records the size asked for.
 */
#include "support/AllocationMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

struct MeterState {
    std::atomic<size_t> Held{0};
    std::atomic<size_t> Peak{0};
    std::atomic<size_t> Largest{0};
};

// Constant-initialised, so it is ready for allocations made by other static constructors.
MeterState Meter;

void RaiseTo(std::atomic<size_t>& value, size_t candidate)
{
    size_t seen = value.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a value at
    // least as large.
    while (seen < candidate && !value.compare_exchange_weak(seen, candidate, std::memory_order_relaxed)) {
    }
}

void* Allocate(size_t size)
{
    // operator new must return a non-null pointer even for size 0, which malloc does not promise.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const size_t held = Meter.Held.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    RaiseTo(Meter.Peak, held);
    RaiseTo(Meter.Largest, size);
    return p;
}

void Release(void* p)
{
    if (p != nullptr) {
        // The same measure as in Allocate, so each release takes off exactly what was added.
        Meter.Held.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}

}  // namespace

void ResetAllocationMeter()
{
    Meter.Largest = 0;
    // The peak restarts from what is still held, not from zero.
    Meter.Peak = Meter.Held.load();
}

size_t LargestAllocation()
{
    return Meter.Largest;
}

size_t PeakAllocated()
{
    return Meter.Peak;
}

void* operator new(size_t size)
{
    return Allocate(size);
}

void* operator new[](size_t size)
{
    return Allocate(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}
