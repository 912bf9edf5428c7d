// The code-template file ".qfcode": the tag "CODE", then the Head, Body and Foot, each as
// a Long length and its characters, one byte per character. Nothing follows the Foot.
// The reader works on the bytes alone, so that a damaged file can be tried without disk
// or window; the writer builds the file in the file buffer and saves it atomically.
#pragma once

#include "export/mCodeTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* CodeTemplateTag = "CODE";
inline constexpr const char* CodeTemplateFilter = "Quillform Source Code Templates (*.qfcode)|*.qfcode";
inline constexpr const char* CodeTemplateExt = "qfcode";

// Reads a whole file. The tag is matched in any case. False for a damaged file (short,
// a negative length, a length past the end, another tag); `code` is then unchanged.
bool ReadCodeTemplate(const uint8_t* data, size_t size, CodeTemplate& code);
inline bool ReadCodeTemplate(const std::vector<uint8_t>& bytes, CodeTemplate& code)
{
    return ReadCodeTemplate(bytes.data(), bytes.size(), code);
}

enum class CodeTemplateLoad { OK, Unreadable, Invalid };

// Loads the file at `path` into the file buffer and reads it; `code` changes only on OK.
CodeTemplateLoad LoadCodeTemplate(const std::string& path, CodeTemplate& code);
// Builds the file in the file buffer (the buffer then holds exactly the file).
void PutCodeTemplate(const CodeTemplate& code);
// Builds and writes the file; false when it could not be written (the old file then stays).
bool SaveCodeTemplate(const std::string& path, const CodeTemplate& code);
