// Hands a fuzz input to readers that take a path: the bytes become a file in a folder of
// this process's own, removed when the process ends. The harnesses also reset the
// program's state here before each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The folder, ending in "/".
const std::string& FuzzFolder();

// Writes the input to `name` in the folder and returns its path.
std::string WriteFuzzInput(const std::string& name, const uint8_t* data, size_t size);

// The scene core as at start-up, with the program folder in the fuzz folder: no brushes,
// default settings and textures, no recent files.
void ResetCoreState();

// Aborts when a brush of the object holds a number read from the file (a position, a
// texture coordinate, an offset or a repeat) that is not finite: what a reader accepted
// must be finite, and so can be saved again.
void AbortUnlessLoadedNumbersAreFinite();
