// The object file ".qfobject" as Open reads it.
#include "FuzzInput.h"

#include "core/mFileOpenSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetCoreState();
    const bool loaded = LoadObject(WriteFuzzInput("input.qfobject", data, size), /*Merge=*/false,
                                   /*KeepModified=*/false, /*WithSelection=*/false);
    if (loaded) {
        AbortUnlessLoadedNumbersAreFinite();
    }
    return 0;
}
