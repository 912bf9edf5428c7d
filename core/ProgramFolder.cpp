/*
 * Finds the program folder on first use and keeps it; a folder set beforehand means the executable
 * is never looked up.
 */
#include "core/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace {

std::string WithSlash(std::string folder)
{
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string ExecutableFolder()
{
    std::error_code ec;
    // On Linux this link names the running executable; if it can't be read, the current directory
    // is used instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return WithSlash(std::filesystem::current_path(ec).string());
    }
    return WithSlash(exe.parent_path().string());
}

struct ProgramFolderState {
    bool Known = false;
    std::string Folder;
};

ProgramFolderState State;

}  // namespace

const std::string& ProgramFolder()
{
    if (!State.Known) {
        State.Folder = ExecutableFolder();
        State.Known = true;
    }
    return State.Folder;
}

void SetProgramFolder(const std::string& folder)
{
    State.Folder = WithSlash(folder);
    State.Known = true;
}
