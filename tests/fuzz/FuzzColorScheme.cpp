// A colour-scheme file ".qfcs" as the preferences dialog opens it.
#include "FuzzInput.h"

#include "core/mPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetCoreState();
    std::vector<ColorSchemeItem> items = BuildColorSchemeItems();
    LoadColorSchemeFile(WriteFuzzInput("scheme.qfcs", data, size), items);
    return 0;
}
