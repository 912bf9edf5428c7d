/*
 * Truncates the typed number and range-checks it before the cast, which could otherwise overflow.
 */
#include "core/mSideCount.h"

#include "core/mNumbers.h"

#include <cmath>

int32_t ReadSideCount(std::string_view text)
{
    const double n = std::trunc(ReadLeadingNumber(text));
    return InRange(n, -1e6, 1e6) ? static_cast<int32_t>(n) : 0;
}
