// The recent-files list: the object files last opened or saved, most recent first. The
// list lives here so that the settings file and the object file reach it without a
// window; the editor shows it in File > Recent Files through the UpdateRecentFilesMenu hook.
#pragma once

#include <string>
#include <vector>

// Items of File > Recent Files; the list never holds more.
inline constexpr int RecentMenuItems = 10;

struct RecentFilesState {
    // RecentMax + 1 slots: the list, then the slot that takes the entry pushed out of
    // a full list, never shown, opened or saved.
    std::vector<std::string> RecentFiles;
    // The name shown for each path: the text after its last "/".
    std::vector<std::string> RecentNames;
};

extern RecentFilesState Recent;

// Places in the list: RecentMax, kept within 0..RecentMenuItems.
int RecentCapacity();

// Empties the list and hides every item of the menu.
void InitRecentFiles();
// Puts path at the top; an equal path already in the list moves up instead. "" does nothing.
void AddRecentFile(const std::string& path);
void UpdateRecentFilesMenu();

// The text after the last "/", the whole path when it has none.
std::string RecentName(const std::string& path);
