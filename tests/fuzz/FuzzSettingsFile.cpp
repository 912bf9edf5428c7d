// The settings file "Quillform.qfdat" as the start-up reads it from the program folder.
#include "FuzzInput.h"

#include "core/mSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetCoreState();
    WriteFuzzInput(SettingsFileName, data, size);
    LoadSettings();
    return 0;
}
