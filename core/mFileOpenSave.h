// The object file ".qfobject": the brushes with their vertices and triangles, each
// triangle's polygon, texture mapping and flags, and the table of texture file names they
// use (texture ids live for one run only, file names last). The undo snapshots are object
// files with the brush and face selection added.
//
// A file is parsed whole before it touches the scene: a damaged file leaves the object,
// the copy buffer and the current file name as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* ObjectFileFilter = "Quillform Files (*.qfobject)|*.qfobject";
inline constexpr const char* ObjectFileExtension = "qfobject";
inline constexpr const char* InvalidObjectFileMessage = "Error: Invalid Quillform File Format!";

struct ObjectFileState {
    // The texture file names of the object, rebuilt by every save, filled by every load.
    std::vector<std::string> MaterialNames;
};

extern ObjectFileState ObjectFile;

int32_t MaterialCount();
void ClearMaterialNames();
// Appends Name unless an entry equal to it without regard to case is there.
void AddMaterialName(const std::string& Name);
// The first entry equal to Name without regard to case, or -1.
int32_t FindMaterialName(const std::string& Name);

int32_t GetMaterialChunkSize();
// The brush chunk as it will be written, with or without the selection bytes.
int32_t GetBrushChunkSize(bool WithSelection = false);
int32_t GetObjectFileSize(bool WithSelection = false);

// An empty Path asks for a name first. KeepModified true (undo snapshots) leaves
// SceneModified and the display alone. True when the file was written; a failed write
// of an object shows an error box naming the file and keeps the scene modified.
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
