// A keyboard-map file ".qfkm" as the preferences dialog opens it; every code read is
// also named, as the key list shows it.
#include "FuzzInput.h"

#include "core/mPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetCoreState();
    std::vector<KeyMapItem> items = BuildKeyMapItems();
    if (LoadKeyMapFile(WriteFuzzInput("keys.qfkm", data, size), items)) {
        for (const KeyMapItem& item : items) {
            GetKeyByValue(item.KeyCode);
        }
    }
    return 0;
}
