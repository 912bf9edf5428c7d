// Calls from the scene core out to the rest of the program (the texture list, the file
// dialogs, the recent-files list, RefreshAll). The editor installs the real services at
// start-up; tests install fakes. Every hook does nothing until it is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the scene core and the exports read of the texture list. Ids are positions in
// the list, valid for one run; id 0 is the built-in entry "NO Material".
class TextureCatalog {
public:
    virtual ~TextureCatalog() = default;
    virtual int32_t Selected() const = 0;
    virtual int32_t ListCount() const = 0;
    virtual int32_t TextureWidth(int32_t id) const = 0;
    virtual int32_t TextureHeight(int32_t id) const = 0;
    virtual std::string TextureFilename(int32_t id) const = 0;
    virtual std::string TextureName(int32_t id) const = 0;
    virtual int32_t IDByName(const std::string& title) const = 0;
    virtual int32_t IDByFileName(const std::string& fileName) const = 0;
};

struct TextureEntry {
    std::string Name;
    std::string FileName;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The plain table of texture entries with the look-up rules of the texture list: out
// of range ids give 0 or "", names and file names compare without regard to case, a miss
// gives 0.
class TextureTable : public TextureCatalog {
public:
    std::vector<TextureEntry> Entries;
    int32_t SelectedID = -1;

    int32_t Selected() const override { return SelectedID; }
    int32_t ListCount() const override { return static_cast<int32_t>(Entries.size()); }
    int32_t TextureWidth(int32_t id) const override;
    int32_t TextureHeight(int32_t id) const override;
    std::string TextureFilename(int32_t id) const override;
    std::string TextureName(int32_t id) const override;
    int32_t IDByName(const std::string& title) const override;
    int32_t IDByFileName(const std::string& fileName) const override;

    // Appends an entry and returns its id.
    int32_t Add(const TextureEntry& entry);
};

// Size of the built-in "NO Material" picture.
inline constexpr int32_t NoMaterialSize = 64;

// The texture table as it stands with an empty texture folder: only "NO Material",
// selected.
TextureTable DefaultTextureTable();

// ASCII comparison without regard to case.
bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// What a file dialog is asked for; the texts belong to the caller.
struct FileDialogRequest {
    std::string Title;
    std::string Filter;  // description and pattern pairs, separated by "|"
    std::string DefaultExt;
    std::string InitialDir;
    bool FileMustExist = false;
    bool HideReadOnly = false;
    bool OverwritePrompt = false;
};

// The main window's state (0 normal, 1 minimised, 2 maximised) and placement in twips.
struct WindowPlacementValues {
    int32_t State = 0;
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

struct CoreServiceHooks {
    // The texture list; null means the default table (only "NO Material").
    const TextureCatalog* Textures = nullptr;
    std::function<void()> RefreshAll;
    // File dialogs owned by the main window: true with the chosen path, false when
    // cancelled. Unset, every dialog is cancelled.
    std::function<bool(const FileDialogRequest& request, std::string& path)> ShowOpenDialog;
    std::function<bool(const FileDialogRequest& request, std::string& path)> ShowSaveDialog;
    // An error box with the exclamation icon and one OK button.
    std::function<void(const std::string& text, const std::string& title)> ShowErrorBox;
    // Shows RecentFiles in the File > Recent Files menu.
    std::function<void()> UpdateRecentFilesMenu;
    // The main window as the settings file stores it; unset, the saved placement.
    std::function<WindowPlacementValues()> CurrentWindowPlacement;
};

extern CoreServiceHooks CoreServices;

// The texture list in force: the installed one, else the default table.
const TextureCatalog& Textures();
