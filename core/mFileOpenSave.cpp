#include "core/mFileOpenSave.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/modFileIO.h"

#include <limits>
#include <unordered_map>
#include <utility>

ObjectFileState ObjectFile;

namespace {

constexpr int32_t ObjectFileVersion = 2;
constexpr int32_t ChunkHeadSize = 16;
constexpr int32_t FaceRecordSize = 81;
constexpr int32_t BrushRecordFixedSize = 28;
// The shortest records a reader can meet: extensions of other sizes may be empty.
constexpr int32_t MinFaceRecordSize = 76;
constexpr int32_t MinBrushRecordSize = 20;
constexpr int32_t FaceExtensionSize = 5;
constexpr int32_t BrushExtensionSize = 8;

enum FaceFlag : int32_t { FlagInvisible = 1, FlagLocalCoords = 2, FlagFlipped = 4, FlagMirrored = 8 };

int32_t BrushRecordSize(const Brush& b, bool withSelection)
{
    int32_t size = BrushRecordFixedSize + static_cast<int32_t>(b.Name.size() + b.Group.size()) +
                   12 * b.VertexCount() + FaceRecordSize * b.FaceCount();
    if (withSelection) {
        size += 1 + b.FaceCount();
    }
    return size;
}

FileDialogRequest ObjectDialog(const char* title)
{
    FileDialogRequest r;
    r.Title = title;
    r.Filter = ObjectFileFilter;
    r.DefaultExt = ObjectFileExtension;
    return r;
}

// The file's material index of every texture id the object uses.
std::unordered_map<int32_t, int32_t> BuildMaterialTable()
{
    ClearMaterialNames();
    std::unordered_map<int32_t, int32_t> materialOf;
    const TextureCatalog& textures = Textures();
    for (const Brush& b : Scene.Brushes) {
        for (const Face& f : b.Faces) {
            if (materialOf.count(f.TextureIndex) == 0) {
                const std::string name = textures.TextureFilename(f.TextureIndex);
                AddMaterialName(name);
                materialOf[f.TextureIndex] = FindMaterialName(name);
            }
        }
    }
    return materialOf;
}

void WriteObject(bool withSelection)
{
    const std::unordered_map<int32_t, int32_t> materialOf = BuildMaterialTable();
    ResetFileBuffer();
    FileIO.FileBuffer.reserve(static_cast<size_t>(GetObjectFileSize(withSelection)));
    int32_t pos = 0;
    PutTag(pos, "OBSF");
    PutLong(pos, GetObjectFileSize(withSelection));
    PutLong(pos, ObjectFileVersion);

    PutTag(pos, "MATS");
    PutLong(pos, GetMaterialChunkSize());
    PutLong(pos, 0);
    PutLong(pos, MaterialCount());
    for (const std::string& name : ObjectFile.MaterialNames) {
        PutLongString(pos, name);
    }

    PutTag(pos, "BRSH");
    PutLong(pos, GetBrushChunkSize(withSelection));
    PutLong(pos, 0);
    PutLong(pos, BrushCount());
    for (const Brush& b : Scene.Brushes) {
        PutLongString(pos, b.Name);
        PutLongString(pos, b.Group);
        if (withSelection) {
            PutTruth(pos, b.Selected);
        }
        PutLong(pos, b.VertexCount());
        for (const Vertex& v : b.Vertices) {
            PutSingle(pos, v.Position.X);
            PutSingle(pos, v.Position.Y);
            PutSingle(pos, v.Position.Z);
        }
        PutLong(pos, b.FaceCount());
        for (const Face& f : b.Faces) {
            PutLong(pos, f.PolygonId);
            for (int32_t v : f.V) {
                PutLong(pos, v);
            }
            for (const TexCoord& uv : f.UV) {
                PutSingle(pos, uv.U);
                PutSingle(pos, uv.V);
            }
            PutLong(pos, f.Transparency);
            PutLong(pos, (f.Invisible ? FlagInvisible : 0) | (f.LocalCoords ? FlagLocalCoords : 0) |
                             (f.Flipped ? FlagFlipped : 0) | (f.Mirrored ? FlagMirrored : 0));
            PutSingle(pos, f.OffsetX);
            PutSingle(pos, f.OffsetY);
            PutSingle(pos, f.RepeatX);
            PutSingle(pos, f.RepeatY);
            PutLong(pos, f.TextureRotation);
            PutLong(pos, materialOf.at(f.TextureIndex));
            if (withSelection) {
                PutTruth(pos, f.Selected);
            }
            PutLong(pos, FaceExtensionSize);
            PutByte(pos, f.Smooth);
            PutLong(pos, 0);
        }
        PutLong(pos, BrushExtensionSize);
        PutLong(pos, b.Kind);
        PutLong(pos, 0);
    }
}

// A count from the file, refused when its records, `minSize` bytes each at least, could
// not fit in what is left.
int32_t GetCount(int32_t& pos, int32_t minSize)
{
    const int32_t n = GetLong(pos);
    if (n < 0 || (n > 0 && n > BytesLeft(pos) / minSize)) {
        throw FileBufferError();
    }
    return n;
}

void ExpectTag(int32_t& pos, const char* tag)
{
    if (GetTag(pos) != tag) {
        throw FileBufferError();
    }
}

// The texture id of each material name, looked up once.
std::vector<int32_t> MaterialTextureIds()
{
    std::vector<int32_t> ids;
    ids.reserve(ObjectFile.MaterialNames.size());
    const TextureCatalog& textures = Textures();
    for (const std::string& name : ObjectFile.MaterialNames) {
        ids.push_back(textures.IDByFileName(name));
    }
    return ids;
}

Face ReadFace(int32_t& pos, int32_t vertexCount, const std::vector<int32_t>& textureIds, bool withSelection)
{
    Face f;
    f.PolygonId = GetLong(pos);
    for (int32_t& v : f.V) {
        v = GetLong(pos);
        if (v < 0 || v >= vertexCount) {
            throw FileBufferError();
        }
    }
    for (TexCoord& uv : f.UV) {
        uv.U = GetSingle(pos);
        uv.V = GetSingle(pos);
    }
    f.Transparency = GetLong(pos);
    const int32_t flags = GetLong(pos);
    f.Invisible = (flags & FlagInvisible) != 0;
    f.LocalCoords = (flags & FlagLocalCoords) != 0;
    f.Flipped = (flags & FlagFlipped) != 0;
    f.Mirrored = (flags & FlagMirrored) != 0;
    f.OffsetX = GetSingle(pos);
    f.OffsetY = GetSingle(pos);
    f.RepeatX = GetSingle(pos);
    f.RepeatY = GetSingle(pos);
    f.TextureRotation = GetLong(pos);
    const int32_t material = GetLong(pos);
    if (material >= static_cast<int32_t>(textureIds.size())) {
        throw FileBufferError();
    }
    f.TextureIndex = material < 0 ? 0 : textureIds[static_cast<size_t>(material)];
    if (withSelection) {
        f.Selected = GetTruth(pos);
    }
    const int32_t extension = GetLong(pos);
    if (extension == FaceExtensionSize) {
        f.Smooth = GetByte(pos);
        SkipBytes(pos, GetLong(pos));
    } else {
        SkipBytes(pos, extension);
    }
    return f;
}

Brush ReadBrush(int32_t& pos, const std::vector<int32_t>& textureIds, bool withSelection)
{
    Brush b;
    GetLongString(pos);  // the stored name: brushes are named by their position
    b.Group = GetLongString(pos);
    if (withSelection) {
        b.Selected = GetTruth(pos);
    }
    const int32_t vertexCount = GetCount(pos, 12);
    b.Vertices.resize(static_cast<size_t>(vertexCount));
    for (Vertex& v : b.Vertices) {
        v.Position.X = GetSingle(pos);
        v.Position.Y = GetSingle(pos);
        v.Position.Z = GetSingle(pos);
    }
    const int32_t faceCount = GetCount(pos, MinFaceRecordSize + (withSelection ? 1 : 0));
    b.Faces.reserve(static_cast<size_t>(faceCount));
    for (int32_t i = 0; i < faceCount; ++i) {
        b.Faces.push_back(ReadFace(pos, vertexCount, textureIds, withSelection));
    }
    const int32_t extension = GetLong(pos);
    if (extension == BrushExtensionSize) {
        const int32_t kind = GetLong(pos);
        if (kind >= std::numeric_limits<int16_t>::min() && kind <= std::numeric_limits<int16_t>::max()) {
            b.Kind = static_cast<int16_t>(kind);
        }
        SkipBytes(pos, 4);
    } else {
        SkipBytes(pos, extension);
    }
    return b;
}

// The whole file in the buffer, parsed into `brushes` and the material table; throws
// FileBufferError at the first fault.
void ReadObject(std::vector<Brush>& brushes, bool withSelection)
{
    int32_t pos = 0;
    ExpectTag(pos, "OBSF");
    SkipBytes(pos, 8);  // total size and version: neither is checked
    ExpectTag(pos, "MATS");
    SkipBytes(pos, 8);
    const int32_t nameCount = GetCount(pos, 4);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(nameCount));
    for (int32_t i = 0; i < nameCount; ++i) {
        names.push_back(GetLongString(pos));
    }
    ObjectFile.MaterialNames = std::move(names);
    const std::vector<int32_t> textureIds = MaterialTextureIds();

    ExpectTag(pos, "BRSH");
    SkipBytes(pos, 8);
    const int32_t brushCount = GetCount(pos, MinBrushRecordSize + (withSelection ? 1 : 0));
    brushes.reserve(static_cast<size_t>(brushCount));
    for (int32_t i = 0; i < brushCount; ++i) {
        brushes.push_back(ReadBrush(pos, textureIds, withSelection));
    }
}

}  // namespace

int32_t MaterialCount()
{
    return static_cast<int32_t>(ObjectFile.MaterialNames.size());
}

void ClearMaterialNames()
{
    ObjectFile.MaterialNames.clear();
}

void AddMaterialName(const std::string& Name)
{
    if (FindMaterialName(Name) < 0) {
        ObjectFile.MaterialNames.push_back(Name);
    }
}

int32_t FindMaterialName(const std::string& Name)
{
    for (size_t i = 0; i < ObjectFile.MaterialNames.size(); ++i) {
        if (EqualsIgnoreCase(ObjectFile.MaterialNames[i], Name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t GetMaterialChunkSize()
{
    int32_t size = ChunkHeadSize;
    for (const std::string& name : ObjectFile.MaterialNames) {
        size += 4 + static_cast<int32_t>(name.size());
    }
    return size;
}

int32_t GetBrushChunkSize(bool WithSelection)
{
    int32_t size = ChunkHeadSize;
    for (const Brush& b : Scene.Brushes) {
        size += BrushRecordSize(b, WithSelection);
    }
    return size;
}

int32_t GetObjectFileSize(bool WithSelection)
{
    return 12 + GetMaterialChunkSize() + GetBrushChunkSize(WithSelection);
}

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
        ReadObject(brushes, WithSelection);
    } catch (const FileBufferError&) {
        return false;
    }

    if (!Merge) {
        InitBrushArrays();
    }
    const int32_t first = BrushCount();
    Scene.Brushes.reserve(Scene.Brushes.size() + brushes.size());
    for (Brush& b : brushes) {
        b.Name = BrushName(BrushCount());
        Scene.Brushes.push_back(std::move(b));
    }
    for (int32_t i = first; i < BrushCount(); ++i) {
        ComputeBrushNormals(i);
    }

    if (chosen && !Merge) {
        Settings.CurrentObjectFile = path;
    }
    if (!KeepModified) {
        Settings.SceneModified = Merge;
    }
    return true;
}
