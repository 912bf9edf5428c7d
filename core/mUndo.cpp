/*
 * Keeps the undo levels as files on disk, with their names in memory in the shared Undo state.
 * SaveUndoState appends a level before an edit, RestoreUndoState loads and removes the last one,
 * and ClearUndoCache empties both folder and list. UndoCount must equal the length of UndoFiles,
 * because CanUndo trusts the count and RestoreUndoState indexes the list with it.
 */
#include "core/mUndo.h"

#include "core/CoreServices.h"
#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

UndoState Undo;

namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the tail.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Local time with its fraction: 01:01:01.5 gives 3661.5. Late in the day a 32-bit float still
// steps by 1/128 s, finer than the two decimals the file name asks for.
float SecondsSinceMidnight()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
    const double fraction = std::chrono::duration<double>(sinceSecond).count();
    return ToFloat32(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction);
}

// The error_code overload reports a failure instead of throwing, so a file that is missing or
// locked does not interrupt undo.
void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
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

// Level 7 with sequence 12 gives the head "$0007_" and the tail "_000012$". At the cap every new
// name carries level 50, so the number is no index into UndoFiles; the sequence tells such names
// apart.
std::string UndoFileName(int32_t level, float secondsSinceMidnight, uint32_t sequence)
{
    char head[32];
    std::snprintf(head, sizeof head, "$%04d_", static_cast<int>(level));
    char tail[32];
    std::snprintf(tail, sizeof tail, "_%06u$", static_cast<unsigned>(sequence));
    return head + FormatFixed(secondsSinceMidnight, 2) + tail + UndoFileExtension;
}

bool SaveUndoState()
{
    if (!ObjectNumbersAreFinite()) {
        if (CoreServices.ShowErrorBox) {
            CoreServices.ShowErrorBox(NonFiniteUndoMessage, "Error!");
        }
        return false;
    }
    // Set before the write, so the scene counts as modified even when no snapshot reaches the
    // disk.
    Settings.SceneModified = true;
    const int32_t level = std::min(Undo.UndoCount + 1, UndoMax);
    const std::string name = UndoFileName(level, SecondsSinceMidnight(), ++Undo.Sequence);
    // A snapshot that did not reach the disk is no level: Undo could not bring it back,
    // and the oldest level stays for want of a newer one.
    if (!SaveObject(UndoFolder() + name, /*KeepModified=*/true, /*WithSelection=*/true)) {
        return true;
    }
    // Runs only once the new file exists. At 50 levels the front name goes, the others move down
    // one place and the count stays 50.
    if (Undo.UndoCount >= UndoMax && !Undo.UndoFiles.empty()) {
        RemoveQuietly(UndoFolder() + Undo.UndoFiles.front());
        Undo.UndoFiles.erase(Undo.UndoFiles.begin());
    }
    Undo.UndoFiles.push_back(name);
    Undo.UndoCount = static_cast<int32_t>(Undo.UndoFiles.size());
    return true;
}

bool EditSelectionWithUndo(const std::function<void()>& edit)
{
    return TryEditOfSelected(edit, SaveUndoState);
}

void RestoreUndoState()
{
    if (Undo.UndoCount <= 0) {
        return;
    }
    // Levels count from 1 and elements from 0: with three levels the newest is element 2.
    const std::string path = UndoFolder() + Undo.UndoFiles[static_cast<size_t>(Undo.UndoCount) - 1];
    // A snapshot that cannot be read leaves the object alone; its level goes all the same.
    if (LoadObject(path, /*Merge=*/false, /*KeepModified=*/true, /*WithSelection=*/true)) {
        // The object no longer matches any saved file.
        Settings.SceneModified = true;
    }
    RemoveQuietly(path);
    --Undo.UndoCount;
    Undo.UndoFiles.resize(static_cast<size_t>(Undo.UndoCount));
}

void ClearUndoCache()
{
    // Paths are gathered first and deleted afterwards, since deleting during the walk leaves it
    // unspecified what the iterator still visits.
    std::vector<std::filesystem::path> snapshots;
    std::error_code ec;
    std::filesystem::directory_iterator it(UndoFolder(), ec);
    // A folder that cannot be opened sets ec, so the loop is skipped and the list is still reset
    // below.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        if (EndsWith(it->path().filename().string(), UndoFileExtension) && !it->is_directory(ignored)) {
            snapshots.push_back(it->path());
        }
    }
    for (const auto& path : snapshots) {
        RemoveQuietly(path.string());
    }
    Undo.UndoFiles.clear();
    Undo.UndoCount = 0;
}
