// The picture loader as the texture loader calls it, on a file of the given name: the
// extension picks our TGA reader or Qt's image readers.
#pragma once

#include <cstddef>
#include <cstdint>

// Linking this unit also gives the harness its LLVMFuzzerInitialize, which makes the
// application object Qt's image plug-ins need.
void LoadFuzzPicture(const char* name, const uint8_t* data, size_t size);
