// The hidden-face test in its plainest form, the judge of the editor's faster one: every
// view of every pair drawn in full into the GL selection buffer. Slow by design.
#pragma once

#include <cstdint>

void LiteralHideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses);
void LiteralHideFacesOccludedBy(int32_t b, int32_t o, float step, bool ZPass, bool PolarPasses);
