/*
 * Holds the recent paths and their display names in two parallel vectors, one slot longer than the
 * capacity, with the newest at index 0. Adding a path shifts both vectors alike and then calls the
 * menu hook. InitRecentFiles clears the list, but AddRecentFile also works before it has run.
 */
#include "core/mRecentFiles.h"

#include "core/CoreServices.h"
#include "core/mSettings.h"

#include <algorithm>

RecentFilesState Recent;

namespace {

// The list as InitRecentFiles leaves it, for code that runs before it.
void MakeSlotsWhenMissing()
{
    const size_t slots = static_cast<size_t>(RecentCapacity()) + 1;
    // A changed capacity fails this test too, so the next add then starts from an empty list.
    if (Recent.RecentFiles.size() != slots || Recent.RecentNames.size() != slots) {
        Recent.RecentFiles.assign(slots, std::string());
        Recent.RecentNames.assign(slots, std::string());
    }
}

}  // namespace

int RecentCapacity()
{
    return std::clamp(static_cast<int>(Settings.RecentMax), 0, RecentMenuItems);
}

std::string RecentName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void InitRecentFiles()
{
    const size_t slots = static_cast<size_t>(RecentCapacity()) + 1;
    Recent.RecentFiles.assign(slots, std::string());
    Recent.RecentNames.assign(slots, std::string());
    UpdateRecentFilesMenu();
}

void AddRecentFile(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    MakeSlotsWhenMissing();
    const int max = RecentCapacity();
    // Linux file names are case-sensitive: only the very same path is the same file.
    int k = -1;
    for (int i = 0; i < max; ++i) {
        if (Recent.RecentFiles[static_cast<size_t>(i)] == path) {
            k = i;
            break;
        }
    }
    const int last = k < 0 ? max : k;  // the slot that is overwritten by the move
    // Goes from the bottom up so that no entry is overwritten before it is copied. With max 5, a
    // path found at index 2 moves only slots 1 and 0 down by one; a new path moves slots 4 to 0,
    // and slot 4 lands in the spare slot 5.
    for (int i = last; i >= 1; --i) {
        Recent.RecentFiles[static_cast<size_t>(i)] = Recent.RecentFiles[static_cast<size_t>(i - 1)];
        Recent.RecentNames[static_cast<size_t>(i)] = Recent.RecentNames[static_cast<size_t>(i - 1)];
    }
    Recent.RecentFiles[0] = path;
    Recent.RecentNames[0] = RecentName(path);
    UpdateRecentFilesMenu();
}

void UpdateRecentFilesMenu()
{
    if (CoreServices.UpdateRecentFilesMenu) {
        CoreServices.UpdateRecentFilesMenu();
    }
}
