/*
 * Turns the visible faces of the scene's brushes into either a 3DS file or template-based text.
 * The 3DS path makes two passes: it first groups the faces by material, using the shared Export
 * state, then feeds the 3DS writer one material and its mesh at a time and has it write the file.
 * The text path checks the numbers, expands the templates in memory and writes the result in one
 * go. The functions with dialogs only gather a path and options, call the matching export and
 * explain a failure.
 */
#include "export/mExport.h"

#include "core/CoreServices.h"
#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "core/modFileIO.h"
#include "export/mCodeTemplate.h"
#include "export/mSave3DSObject.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <filesystem>

// One shared instance: Export3DSToFile empties it at the start and leaves it filled afterwards, so
// two 3DS exports must not overlap.
ExportState Export;

namespace {

// The same for every exported material; only transparency and texture name differ between them.
constexpr Color3DS AmbientColor{128, 128, 128};
constexpr Color3DS DiffuseColor{192, 192, 192};
constexpr Color3DS SpecularColor{255, 255, 255};
constexpr int16_t Shininess = 25;
constexpr int16_t ShinStrength = 5;

// A face's values as the file formats take them: a percent, and smooth only for 1.
int16_t ExportTransparency(const Face& f) { return static_cast<int16_t>(ClampToInt(f.Transparency, 0, 100)); }
uint8_t ExportSmooth(const Face& f) { return f.Smooth == 1 ? 1 : 0; }

// fn(brush index, face index, brush, face) for every visible face, in order.
template <class Fn>
void ForEachVisibleFace(Fn fn)
{
    for (int32_t b = 0; b < BrushCount(); ++b) {
        const Brush& brush = Scene.Brushes[static_cast<size_t>(b)];
        for (int32_t f = 0; f < brush.FaceCount(); ++f) {
            const Face& face = brush.Faces[static_cast<size_t>(f)];
            // Hidden faces are skipped but not renumbered: if face 0 is hidden, the first call
            // gets f = 1. The indices can therefore be stored and used on Scene.Brushes later.
            if (!face.Invisible) {
                fn(b, f, brush, face);
            }
        }
    }
}

// A vertex of the brush, or the origin for an index out of range (a damaged object).
Vec3 CornerPosition(const Brush& brush, int32_t index)
{
    if (index < 0 || index >= brush.VertexCount()) {
        return Vec3{};
    }
    return brush.Vertices[static_cast<size_t>(index)].Position;
}

MapCoord3DS MapCoord(const TexCoord& uv) { return MapCoord3DS{uv.U, uv.V}; }

bool TextureFileExists(const std::string& name)
{
    // With an error code the call does not throw, so a folder that cannot be read counts as a
    // missing file.
    std::error_code ec;
    return std::filesystem::is_regular_file(ProgramFolder() + TextureFolderName + "/" + name, ec);
}

// path carries the proposed name in and the chosen one out. No installed dialog, a cancelled
// dialog and an empty choice all give false, and the callers then quit silently.
bool AskSavePath(const FileDialogRequest& request, std::string& path)
{
    return CoreServices.ShowSaveDialog && CoreServices.ShowSaveDialog(request, path) && !path.empty();
}

// What the exports write of the visible triangles: corner positions, texture coordinates
// and, for the source code, the normals.
bool VisibleFacesAreFinite(bool withNormals)
{
    // The face loop cannot be left early; once finite is false, the remaining calls do no further
    // checks.
    bool finite = true;
    ForEachVisibleFace([&](int32_t, int32_t, const Brush& brush, const Face& face) {
        for (size_t k = 0; k < 3 && finite; ++k) {
            finite = VectorIsFinite(CornerPosition(brush, face.V[k])) && std::isfinite(face.UV[k].U) &&
                     std::isfinite(face.UV[k].V);
        }
        // Normals matter only to the source text, as the 3DS file stores none.
        finite = finite && (!withNormals || VectorIsFinite(face.Normal));
    });
    return finite;
}

// A refused write says why when the object holds an infinity or a NaN.
void ShowExportError(bool withNormals)
{
    // The export calls return only a bool, so the reason is worked out afterwards by checking the
    // model again.
    const char* text =
        VisibleFacesAreFinite(withNormals) ? "Error: Unable to write file!" : NonFiniteObjectMessage;
    ShowMessageBox(text, "Error!", MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

void ResetExportMaterials()
{
    // MaterialOfTexture holds indices into ExportMaterials, so the two must be cleared together.
    Export.ExportMaterials.clear();
    Export.MaterialOfTexture.clear();
    Export.ShortNames = ShortNameGenerator{};
}

int32_t AddExportMaterial(int32_t textureID, int16_t transparency, bool useShortName)
{
    // Looks for the exact pair first, then for an equal file name. If ids 3 and 7 both name
    // wall.bmp at transparency 0, they share one material; id 3 at transparency 50 gets another.
    const auto key = std::make_pair(textureID, transparency);
    if (const auto it = Export.MaterialOfTexture.find(key); it != Export.MaterialOfTexture.end()) {
        return it->second;
    }
    std::string name = Textures().TextureFilename(textureID);
    if (useShortName) {
        // A texture that is gone has no short name: its material gets no texture map.
        name = !name.empty() && TextureFileExists(name) ? Export.ShortNames.ShortName(name) : "";
    }
    int32_t index = -1;
    for (size_t i = 0; i < Export.ExportMaterials.size(); ++i) {
        const ExportMaterial& m = Export.ExportMaterials[i];
        if (m.Transparency == transparency && EqualsIgnoreCase(m.FileName, name)) {
            index = static_cast<int32_t>(i);
            break;
        }
    }
    if (index < 0) {
        index = static_cast<int32_t>(Export.ExportMaterials.size());
        Export.ExportMaterials.push_back(ExportMaterial{name, textureID, transparency});
    }
    // Stored also when the material was found by name, so the next face with this pair skips the
    // scan.
    Export.MaterialOfTexture[key] = index;
    return index;
}

std::string Default3DSFileName(const std::string& objectFile)
{
    if (objectFile.empty()) {
        return "";
    }
    const size_t slash = objectFile.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = objectFile.rfind('.');
    // A dot before the last slash belongs to a folder: in "v1.2/ship" the dot is at 2 and the name
    // starts at 5, so the result is "v1.2/ship.3ds".
    if (dot == std::string::npos || dot < nameStart) {
        return objectFile + ".3ds";
    }
    return objectFile.substr(0, dot + 1) + "3ds";
}

bool Export3DSToFile(const std::string& path, bool useShortName)
{
    ResetExportMaterials();
    // First pass: the materials in order of first use, and each face's material.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> facesOf;
    // Neighbouring faces mostly share their texture: spare the look-up then.
    std::pair<int32_t, int16_t> lastKey{-1, -1};
    size_t lastMaterial = 0;
    ForEachVisibleFace([&](int32_t b, int32_t f, const Brush&, const Face& face) {
        const std::pair<int32_t, int16_t> key{face.TextureIndex, ExportTransparency(face)};
        // The first face never matches the starting key, because a clamped transparency cannot be
        // -1, even if its texture index is.
        if (key != lastKey) {
            lastMaterial = static_cast<size_t>(AddExportMaterial(key.first, key.second, useShortName));
            lastKey = key;
        }
        const size_t m = lastMaterial;
        // A new material's index is at most one past the end, and each material comes from a face,
        // so facesOf ends up as long as ExportMaterials.
        if (m >= facesOf.size()) {
            facesOf.resize(m + 1);
        }
        facesOf[m].emplace_back(b, f);
    });

    // Empties the writer's material list, so that the material added in round i below has index i
    // there, which is the number given to Begin3DSMesh.
    Init3DSWriter();
    for (size_t i = 0; i < Export.ExportMaterials.size(); ++i) {
        const ExportMaterial& m = Export.ExportMaterials[i];
        Add3DSMaterial(AmbientColor, DiffuseColor, SpecularColor, Shininess, ShinStrength, m.Transparency, m.FileName);
        Begin3DSMesh("QFEO", static_cast<int32_t>(i), /*hasMapping=*/true);
        for (const auto& [b, f] : facesOf[i]) {
            const Brush& brush = Scene.Brushes[static_cast<size_t>(b)];
            const Face& face = brush.Faces[static_cast<size_t>(f)];
            Add3DSTriangle(CornerPosition(brush, face.V[0]), CornerPosition(brush, face.V[1]),
                           CornerPosition(brush, face.V[2]), MapCoord(face.UV[0]), MapCoord(face.UV[1]),
                           MapCoord(face.UV[2]), ExportSmooth(face));
        }
        // Add3DSTriangle flushes full meshes itself; this writes out the rest. If nothing is left,
        // it does nothing.
        Flush3DSMesh();
    }
    return Write3DSFile(path);
}

void Export3DSFile()
{
    // Long names are kept when the warning is switched off or answered with No.
    bool useShortName = false;
    if (Settings.WarnExport3DSLongNames) {
        const MsgResult answer = ShowMessageBox(
            "3DS Max does not support textures with long filenames.\r\n"
            "Quillform can convert these for you, however you should\r\n"
            "only do this if you need to load the 3DS file into 3DS Max.\r\n"
            "\r\n"
            "Would you like to convert texture filenames to short names?",
            "3DS Max Flaw...", MsgButtons::YesNoCancel, MsgIcon::Question, nullptr, MsgResult::No);
        if (answer == MsgResult::Cancel) {
            return;
        }
        useShortName = answer == MsgResult::Yes;
    }
    FileDialogRequest request;
    request.Title = "Export 3DS File...";
    request.Filter = "3DStudio Files (*.3ds)|*.3ds";
    request.DefaultExt = "3ds";
    request.OverwritePrompt = true;
    std::string path = Default3DSFileName(Settings.CurrentObjectFile);
    if (!AskSavePath(request, path)) {
        return;
    }
    if (!Export3DSToFile(path, useShortName)) {
        ShowExportError(/*withNormals=*/false);
    }
}

std::string BuildSourceCode(const std::string& head, const std::string& body, const std::string& foot)
{
    std::string text = ExpandHeadTags(head) + "\r\n";
    // Parsed once and reused for every face.
    const ParsedTemplate parsedBody = ParseBodyTemplate(body);
    size_t faces = 0;
    // Counts hidden faces too, which can only make the reserved space larger.
    for (const Brush& brush : Scene.Brushes) {
        faces += brush.Faces.size();
    }
    // A guess that spares most of the growing: each value is about as long as its tag.
    text.reserve(text.size() + faces * (body.size() + 64) + foot.size() + 2);
    // Reused for all faces, so every field must be set in each round or it would keep the previous
    // face's value.
    FaceTagValues values;
    ForEachVisibleFace([&](int32_t b, int32_t f, const Brush& brush, const Face& face) {
        const std::string textureName = Textures().TextureFilename(face.TextureIndex);
        values.Normal = face.Normal;
        values.Coord = face.UV;
        for (size_t i = 0; i < 3; ++i) {
            values.Vertex[i] = CornerPosition(brush, face.V[i]);
        }
        values.FaceInfo = FaceInfoText(b, f, brush.Group, textureName);
        values.TextureID = face.TextureIndex;
        values.TextureName = textureName;
        // The face's own value, not the 0 to 100 clamp of the 3DS export.
        values.Transparency = face.Transparency;
        AppendBodyText(text, parsedBody, values);
        text += "\r\n";
    });
    text += foot;
    text += "\r\n";
    return text;
}

bool ExportSourceCodeToFile(const std::string& path, const std::string& head, const std::string& body,
                            const std::string& foot)
{
    // Checked before any text is built, so a refusal never touches the file at path.
    if (!VisibleFacesAreFinite(/*withNormals=*/true)) {
        return false;
    }
    const std::string text = BuildSourceCode(head, body, foot);
    return WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ExportSourceCode(const std::string& head, const std::string& body, const std::string& foot)
{
    FileDialogRequest request;
    request.Title = "Export Source Code Text...";
    request.Filter = "Source Code Text (*.txt)|*.txt";
    request.DefaultExt = "txt";
    request.OverwritePrompt = true;
    std::string path;
    if (!AskSavePath(request, path)) {
        return;
    }
    if (!ExportSourceCodeToFile(path, head, body, foot)) {
        ShowExportError(/*withNormals=*/true);
    }
}
