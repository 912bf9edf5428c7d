// The hidden-face test as it was first built, one GL selection pass for every view
// that another brush can reach, kept as the reference the faster test must equal.
#pragma once

#include <cstdint>

void ReferenceHideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses);
