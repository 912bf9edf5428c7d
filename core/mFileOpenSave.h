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

// An empty Path asks for a name first. KeepModified true (undo snapshots) leaves
// SceneModified and the display alone. True when the file was written; a failed write
// of an object shows an error box naming the file and keeps the scene modified. A name
// chosen in the dialog becomes the current file and enters the recent files only once
// the file is written.
bool SaveObject(const std::string& Path, bool KeepModified, bool WithSelection);

// An empty Path asks for a file first; a cancelled dialog returns true with nothing
// changed. Merge appends the file's brushes; otherwise they replace the object and the
// copy buffer is emptied. False when the file cannot be read or is not a valid object
// file; the scene is then as it was. Does not redraw.
bool LoadObject(const std::string& Path, bool Merge, bool KeepModified, bool WithSelection);

enum class LoadResult { Loaded, Cancelled, Failed };
// LoadObject with a cancelled dialog told apart from a load. BeforeCommit runs once the
// file has been read and found valid, just before it changes the object.
LoadResult LoadObjectFile(const std::string& Path, bool Merge, bool KeepModified, bool WithSelection,
                          const std::function<void()>& BeforeCommit = {});
