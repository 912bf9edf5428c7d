/*
 * Makes a uniquely named directory per object, optionally sets it as the program folder, and
 * undoes both on destruction.
 */
#include "support/TempFolder.h"

#include "core/ProgramFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillform-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Str() const
{
    return path_.string() + "/";
}

TempProgramFolder::TempProgramFolder() : previous_(ProgramFolder())
{
    SetProgramFolder(Str());
}

// Runs before the base destructor, so the old program folder is back before the directory is
// deleted.
TempProgramFolder::~TempProgramFolder()
{
    SetProgramFolder(previous_);
}

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
