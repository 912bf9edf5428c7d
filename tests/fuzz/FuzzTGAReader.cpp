// Our own TGA reader, through the picture loader.
#include "FuzzPictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadFuzzPicture("input.tga", data, size);
    return 0;
}
