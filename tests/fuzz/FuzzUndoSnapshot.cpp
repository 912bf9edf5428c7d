// An undo snapshot as Undo reads it: an object file with the selection bytes.
#include "FuzzInput.h"

#include "core/mFileOpenSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetCoreState();
    const bool loaded = LoadObject(WriteFuzzInput("input.$qfuscache$", data, size), /*Merge=*/false,
                                   /*KeepModified=*/true, /*WithSelection=*/true);
    if (loaded) {
        AbortUnlessLoadedNumbersAreFinite();
    }
    return 0;
}
