/*
 * Writes the bytes to a sibling file, the path plus ".qftmp", then renames it over the target, and
 * removes it when the writing or the rename fails.
 */
#include "export/mExportIO.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

bool SaveBytesToFile(const std::string& path, const std::string& bytes)
{
    if (path.empty()) {
        return false;
    }
    const std::string temp = path + ".qftmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed here so that a write error still held in the buffer shows before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
