/*
 * Turns the bytes of one input into a file on disk and puts the core's global state back to a
 * known start before a reader runs. The folder is made when its path is first asked for and
 * deleted by the destructor of a function-local static at normal exit. A failure to make the
 * folder or write the file aborts the process, since the reader would otherwise run on something
 * else than the input.
 */
#include "FuzzInput.h"

#include "core/CoreServices.h"
#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct FuzzFolderState {
    std::string Path;
    ~FuzzFolderState()
    {
        // The error_code form of remove_all does not throw on a file system error, which would end
        // the program if it escaped a destructor.
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
};

FuzzFolderState& Folder()
{
    static FuzzFolderState folder = [] {
        // Memory-backed where the machine has it: every input is written once.
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "quillform-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        // Built directly in the static. A copy made on the way would delete the folder when it was
        // destroyed.
        return FuzzFolderState{pattern + "/"};
    }();
    return folder;
}

}  // namespace

const std::string& FuzzFolder()
{
    return Folder().Path;
}

std::string WriteFuzzInput(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Buffered bytes may fail to reach the file only at fclose, so its result counts too.
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

void ResetCoreState()
{
    SetProgramFolder(FuzzFolder());  // the folders InitGlobals makes go there too
    InitBrushArrays();
    Settings = SettingsState{};
    InitGlobals();
    InitRecentFiles();
    CoreServices.Textures = nullptr;
}

void AbortUnlessLoadedNumbersAreFinite()
{
    const auto check = [](float x) {
        if (!std::isfinite(x)) {
            std::abort();
        }
    };
    for (const Brush& b : Scene.Brushes) {
        for (const Vertex& v : b.Vertices) {
            check(v.Position.X);
            check(v.Position.Y);
            check(v.Position.Z);
        }
        for (const Face& f : b.Faces) {
            for (const TexCoord& uv : f.UV) {
                check(uv.U);
                check(uv.V);
            }
            check(f.OffsetX);
            check(f.OffsetY);
            check(f.RepeatX);
            check(f.RepeatY);
        }
    }
}
