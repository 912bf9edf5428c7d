// The two exports of the object: a 3DS file (one material per texture and transparency,
// objects of at most 10000 triangles) and source-code text from a Head, Body and Foot
// template. Both read the brush model and the texture list and change nothing.
//
// Each export is a logic call that takes a path and reports success, and a thin shell
// above it with the boxes and the save dialog (the menu commands call the shells).
#pragma once

#include "platform/ShortFileName.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct ExportMaterial {
    std::string FileName;  // as it goes into the file, long or short; may be empty
    int32_t Texture = 0;   // the texture id of the face that created the entry
    int16_t Transparency = 0;
};

struct ExportState {
    std::vector<ExportMaterial> ExportMaterials;
    // The material each (texture id, transparency) went to, so that two ids of the same
    // file name share one material and no triangle is left out.
    std::map<std::pair<int32_t, int16_t>, int32_t> MaterialOfTexture;
    // Short names given out during this export.
    ShortNameGenerator ShortNames;
};

extern ExportState Export;

void ResetExportMaterials();
// Adds the pair unless a material of the same file name (ignoring case) and transparency
// exists; returns the material's index either way.
int32_t AddExportMaterial(int32_t textureID, int16_t transparency, bool useShortName);

// The proposed 3DS name for an object file: its extension replaced by "3ds", or ".3ds"
// added when the file name has none; "" for an untitled object.
std::string Default3DSFileName(const std::string& objectFile);

// Writes the object's visible triangles as a 3DS file; false when it cannot be written
// or a number it would hold is not finite, and a file at path then stays as it was.
bool Export3DSToFile(const std::string& path, bool useShortName);
// File > Export 3DS: the long-names warning, the save dialog, the export.
void Export3DSFile();

// The source-code text of the object for one template.
std::string BuildSourceCode(const std::string& head, const std::string& body, const std::string& foot);
// False, with a file at path left as it was, when it cannot be written or a number of a
// visible triangle (position, normal, texture coordinate) is not finite.
bool ExportSourceCodeToFile(const std::string& path, const std::string& head, const std::string& body,
                            const std::string& foot);
// The export dialog's OK: the save dialog, then the export; "Error!" when it fails.
void ExportSourceCode(const std::string& head, const std::string& body, const std::string& foot);
