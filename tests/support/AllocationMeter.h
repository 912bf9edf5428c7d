// Measures what the program asks of operator new: the largest single block and the
// highest total held at once since the last reset. Linking AllocationMeter.cpp into a
// program replaces its global operator new and delete.
#pragma once

#include <cstddef>

void ResetAllocationMeter();
size_t LargestAllocation();
size_t PeakAllocated();
