// A program folder of the benchmark run's own (settings defaults, undo snapshots, files),
// made on first use and removed at the end of the run.
#pragma once

#include "core/ProgramFolder.h"
#include "core/mSettings.h"
#include "core/mUndo.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct BenchFolder {
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillform-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            Path = pattern + "/";
        }
        SetProgramFolder(Path);
        InitGlobals();
    }
    ~BenchFolder()
    {
        ClearUndoCache();
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string Path;
};

inline BenchFolder& BenchProgramFolder()
{
    static BenchFolder folder;
    return folder;
}
