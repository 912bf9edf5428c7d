// Opening and saving the object file ".qfobject": the commands that ask for a name, read
// or write the file through its records (mObjectRecords) and report.
//
// A file is parsed whole before it touches the scene: a damaged file leaves the object,
// the copy buffer and the current file name as they were.
#pragma once

#include "core/mObjectRecords.h"

#include <cstdint>
#include <functional>
#include <string>

inline constexpr const char* ObjectFileFilter = "Quillform Files (*.qfobject)|*.qfobject";
inline constexpr const char* ObjectFileExtension = "qfobject";
inline constexpr const char* InvalidObjectFileMessage = "Error: Invalid Quillform File Format!";
// Shown, in a box titled "Error!", when a file would hold an infinity or a NaN.
inline constexpr const char* NonFiniteObjectMessage =
    "Error: The object holds a number that is not finite (infinite or NaN); nothing was written!";
// The same when an edit cannot take its undo snapshot.
inline constexpr const char* NonFiniteUndoMessage =
    "Error: The object holds a number that is not finite (infinite or NaN); the edit was not made!";

// An empty Path asks for a name first. KeepModified true (undo snapshots) leaves
// SceneModified and the display alone. True when the file was written; a failed write
// of an object shows an error box naming the file and keeps the scene modified. A name
// chosen in the dialog becomes the current file and enters the recent files only once
// the file is written. An object holding a non-finite number is not written at all (an
// error box, before any dialog, unless KeepModified) and a file at Path stays as it was.
bool SaveObject(const std::string& Path, bool KeepModified, bool WithSelection);

// An empty Path asks for a file first; a cancelled dialog returns true with nothing
// changed. Merge appends the file's brushes; otherwise they replace the object and the
// copy buffer is emptied. False when the file cannot be read or is not a valid object
// file (a non-finite number in it included); the scene, the current file and the recent
// files are then as they were. Does not redraw.
bool LoadObject(const std::string& Path, bool Merge, bool KeepModified, bool WithSelection);

enum class LoadResult { Loaded, Cancelled, Failed };
// LoadObject with a cancelled dialog told apart from a load. BeforeCommit runs once the
// file has been read and found valid, just before it changes the object; when it returns
// false nothing is committed and the result is Cancelled.
LoadResult LoadObjectFile(const std::string& Path, bool Merge, bool KeepModified, bool WithSelection,
                          const std::function<bool()>& BeforeCommit = {});
