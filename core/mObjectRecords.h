// The records of the object file ".qfobject": the brushes with their vertices and
// triangles, each triangle's polygon, texture mapping and flags, and the table of texture
// file names they use (texture ids live for one run only, file names last). The undo
// snapshots are object files with the brush and face selection added.
//
// Here the bytes only: the file buffer is built from the scene or parsed into brushes.
// The commands that ask for a name, load, save and report are in mFileOpenSave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Brush;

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

// Every number that WriteObject would write is finite: what it writes, ReadObject reads.
bool ObjectNumbersAreFinite();

// The scene's brushes into the file buffer, the material table rebuilt on the way.
void WriteObject(bool withSelection);

// The whole file in the buffer, parsed into `brushes` (named from index `first` on, their
// normals computed) and the material table; throws FileBufferError at the first fault
// (a non-finite position or mapping number among them), leaving the scene alone.
void ReadObject(std::vector<Brush>& brushes, int32_t first, bool withSelection);
