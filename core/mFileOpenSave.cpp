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
    // The reader refuses a file with an infinity or a NaN: such a file is not written.
    if (!ObjectNumbersAreFinite()) {
        if (!KeepModified && CoreServices.ShowErrorBox) {
            CoreServices.ShowErrorBox(NonFiniteObjectMessage, "Error!");
        }
        return false;
    }
    std::string path = Path;
    if (path.empty()) {
        FileDialogRequest request = ObjectDialog("Save Object As...");
        request.OverwritePrompt = true;
        if (!CoreServices.ShowSaveDialog || !CoreServices.ShowSaveDialog(request, path) || path.empty()) {
            return false;
        }
    }
    WriteObject(WithSelection);
    // Undo snapshots live for one run and need not reach the disk.
    if (!SaveBufferToFile(path, /*Durable=*/!KeepModified)) {
        // The chosen name is not taken: the object still lives where it did, and the
        // next Save must not aim at a place that just refused it.
        if (!KeepModified && CoreServices.ShowErrorBox) {
            CoreServices.ShowErrorBox("Error: Unable to save the file \"" + path + "\"!", "Error!");
        }
        return false;
    }
    if (Path.empty()) {
        Settings.CurrentObjectFile = path;
        AddRecentFile(path);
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
    return LoadObjectFile(Path, Merge, KeepModified, WithSelection) != LoadResult::Failed;
}

LoadResult LoadObjectFile(const std::string& Path, bool Merge, bool KeepModified, bool WithSelection,
                          const std::function<bool()>& BeforeCommit)
{
    std::string path = Path;
    const bool chosen = path.empty();
    if (chosen) {
        FileDialogRequest request = ObjectDialog("Open Object...");
        request.FileMustExist = true;
        request.HideReadOnly = true;
        if (!CoreServices.ShowOpenDialog || !CoreServices.ShowOpenDialog(request, path) || path.empty()) {
            return LoadResult::Cancelled;
        }
    }
    if (!LoadFileToBuffer(path)) {
        return LoadResult::Failed;
    }
    std::vector<Brush> brushes;
    try {
        ReadObject(brushes, Merge ? BrushCount() : 0, WithSelection);
    } catch (const FileBufferError&) {
        return LoadResult::Failed;
    }
    if (BeforeCommit) {
        // What it writes (an undo snapshot) must not replace the file's material table.
        std::vector<std::string> names = ObjectFile.MaterialNames;
        const bool go = BeforeCommit();
        ObjectFile.MaterialNames = std::move(names);
        if (!go) {
            return LoadResult::Cancelled;
        }
    }

    if (!Merge) {
        InitBrushArrays();
    }
    Scene.Brushes.reserve(Scene.Brushes.size() + brushes.size());
    for (Brush& b : brushes) {
        Scene.Brushes.push_back(std::move(b));
    }

    if (chosen && !Merge) {
        // Only a file that loaded enters the recent files.
        Settings.CurrentObjectFile = path;
        AddRecentFile(path);
    }
    if (!KeepModified) {
        Settings.SceneModified = Merge;
    }
    return LoadResult::Loaded;
}
