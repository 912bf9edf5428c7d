// Text the dialogs show in the locale's own format.
#pragma once

#include <QString>

#include <cstdint>

// A count as "###,###,##0": the locale's thousands separator, at least one digit.
QString FormatCount(int64_t n);
