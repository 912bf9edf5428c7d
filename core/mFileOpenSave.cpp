#include "core/mFileOpenSave.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/modFileIO.h"

#include <utility>

namespace {

FileDialogRequest ObjectDialog(const char* title)
{
    FileDialogRequest r;
    r.Title = title;
    r.Filter = ObjectFileFilter;
    r.DefaultExt = ObjectFileExtension;
    return r;
}

}  // namespace

bool SaveObject(const std::string& Path, bool KeepModified, bool WithSelection)
{
    std::string path = Path;
    if (path.empty()) {
        FileDialogRequest request = ObjectDialog("Save Object As...");
        request.OverwritePrompt = true;
        if (!CoreServices.ShowSaveDialog || !CoreServices.ShowSaveDialog(request, path) || path.empty()) {
            return false;
        }
        Settings.CurrentObjectFile = path;
        AddRecentFile(path);
    }
    WriteObject(WithSelection);
    if (!SaveBufferToFile(path)) {
        if (!KeepModified && CoreServices.ShowErrorBox) {
            CoreServices.ShowErrorBox("Error: Unable to save the file \"" + path + "\"!", "Error!");
        }
        return false;
    }
    if (!KeepModified) {
        Settings.SceneModified = false;
        if (CoreServices.RefreshAll) {
            CoreServices.RefreshAll();
        }
    }
    return true;
}

bool LoadObject(const std::string& Path, bool Merge, bool KeepModified, bool WithSelection)
{
    std::string path = Path;
    const bool chosen = path.empty();
    if (chosen) {
        FileDialogRequest request = ObjectDialog("Open Object...");
        request.FileMustExist = true;
        request.HideReadOnly = true;
        if (!CoreServices.ShowOpenDialog || !CoreServices.ShowOpenDialog(request, path) || path.empty()) {
            return true;
        }
        if (!Merge) {
            AddRecentFile(path);
        }
    }
    if (!LoadFileToBuffer(path)) {
        return false;
    }
    std::vector<Brush> brushes;
    try {
        ReadObject(brushes, Merge ? BrushCount() : 0, WithSelection);
    } catch (const FileBufferError&) {
        return false;
    }

    if (!Merge) {
        InitBrushArrays();
    }
    Scene.Brushes.reserve(Scene.Brushes.size() + brushes.size());
    for (Brush& b : brushes) {
        Scene.Brushes.push_back(std::move(b));
    }

    if (chosen && !Merge) {
        Settings.CurrentObjectFile = path;
    }
    if (!KeepModified) {
        Settings.SceneModified = Merge;
    }
    return true;
}
