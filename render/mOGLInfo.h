// The driver's renderer, vendor and version strings and its extension names, read once
// right after the context is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OGLInfoState {
    std::string GLRenderer;
    std::string GLVendor;
    std::string GLVersion;
    std::vector<std::string> GLExtensions;
    int32_t GLExtensionCount = 0;
};

extern OGLInfoState OGLInfo;

inline constexpr size_t GLStringLimit = 1024;
inline constexpr size_t GLExtensionsLimit = 8192;

int32_t GatherGLInfo();
std::string GetGLRenderer();
std::string GetGLVendor();
std::string GetGLVersion();
int32_t GetGLExtensions(std::vector<std::string>& names);

// The bytes of a zero-terminated string, at most `limit` of them; null gives "".
std::string ReadGLString(const char* text, size_t limit);

// Splits an extension string on blanks: two blanks in a row give an empty name, and a
// name cut by the byte limit (no terminator within it) is dropped.
std::vector<std::string> SplitExtensionNames(const char* text, size_t limit = GLExtensionsLimit);
