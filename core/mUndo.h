// The undo cache: up to 50 earlier states of the object as snapshot files in "ObjCache/"
// beside the program. Each edit takes a snapshot of the object as it stood before it
// (SaveUndoState); Undo loads the newest in place of the object and deletes it. There is
// no redo.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int32_t UndoMax = 50;
inline constexpr const char* UndoFileExtension = ".$qfuscache$";

struct UndoState {
    // Snapshot file names (no folder) by level: element 0 is level 1, the oldest.
    std::vector<std::string> UndoFiles;
    int32_t UndoCount = 0;
    // Numbers the snapshots of this run, so that two taken in one clock tick stay apart.
    uint32_t Sequence = 0;
};

extern UndoState Undo;

// The snapshot folder, ending in "/".
std::string UndoFolder();

bool CanUndo();
// Writes the whole object with its selection as the newest level and marks the scene
// modified. At 50 levels the oldest is dropped. A snapshot that cannot be written adds
// no level. False, with an error box and nothing changed, when the object holds a
// number that is not finite: no snapshot of it can be taken, and the caller must not
// make its edit (it could not be undone).
[[nodiscard]] bool SaveUndoState();
// One undoable edit of the selected brushes, held whole (TryEditOfSelected): when it would
// leave a number that is not finite, or the snapshot is refused, nothing changes, no level
// is added, the scene is not marked modified and the result is false; otherwise the
// snapshot is of the object as it stood before the edit.
bool EditSelectionWithUndo(const std::function<void()>& edit);
// Puts the newest snapshot in place of the object and drops that level; nothing at 0.
void RestoreUndoState();
// Deletes every snapshot file in the folder, left-overs of earlier runs too.
void ClearUndoCache();

// "$" level "_" seconds since midnight "_" sequence "$.$qfuscache$".
std::string UndoFileName(int32_t level, float secondsSinceMidnight, uint32_t sequence);
