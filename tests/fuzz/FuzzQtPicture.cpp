// The pictures Qt's image readers load for us (BMP, GIF, JPEG and whatever the content
// says), copied into the bitmap.
#include "FuzzPictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadFuzzPicture("input.bmp", data, size);
    return 0;
}
