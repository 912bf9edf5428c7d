#include "core/mUndo.h"

#include "core/ProgramFolder.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

UndoState Undo;

namespace {

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string UndoFolder()
{
    return ProgramFolder() + UndoFolderName + "/";
}

bool CanUndo()
{
    return Undo.UndoCount >= 1;
}

std::string UndoFileName(int32_t level, float secondsSinceMidnight, uint32_t sequence)
{
    char head[32];
    std::snprintf(head, sizeof head, "$%04d_", static_cast<int>(level));
    char tail[32];
    std::snprintf(tail, sizeof tail, "_%06u$", static_cast<unsigned>(sequence));
    return head + FormatFixed(secondsSinceMidnight, 2) + tail + UndoFileExtension;
}

void ClearUndoCache()
{
    std::vector<std::filesystem::path> snapshots;
    std::error_code ec;
    std::filesystem::directory_iterator it(UndoFolder(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        if (EndsWith(it->path().filename().string(), UndoFileExtension) && !it->is_directory(ignored)) {
            snapshots.push_back(it->path());
        }
    }
    for (const auto& path : snapshots) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    Undo.UndoFiles.clear();
    Undo.UndoCount = 0;
}
