/*
 * Formats through the default QLocale; the cast selects its 64-bit overload.
 */
#include "dialogs/DialogText.h"

#include <QLocale>

QString FormatCount(int64_t n)
{
    return QLocale().toString(static_cast<qlonglong>(n));
}
