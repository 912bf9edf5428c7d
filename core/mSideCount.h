// The side count typed into the arbitrary side count dialog.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int16_t MinSideCount = 3;
inline constexpr int16_t MaxSideCount = 64;

// The whole part of the number the text starts with, or 0 when the text has none or the
// number is out of range; the caller accepts it when it is 3 to 64.
int32_t ReadSideCount(std::string_view text);

inline bool SideCountAccepted(int32_t n) { return n >= MinSideCount && n <= MaxSideCount; }
