/*
 * Converts between the scene's brushes and the bytes of an object file held in the shared file
 * buffer. Writing first rebuilds the material table from the textures the faces use, because both
 * the sizes in the headers and the index stored in each face depend on it. Reading runs the other
 * way: names are turned into texture ids of the current run, then brushes are parsed into the
 * caller's vector, with every count and index checked before use. Sizes are computed ahead rather
 * than patched in afterwards, so the size functions and the writers must change together.
 */
#include "core/mObjectRecords.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/modFileIO.h"

#include <limits>
#include <unordered_map>
#include <utility>

ObjectFileState ObjectFile;

namespace {

constexpr int32_t ObjectFileVersion = 2;
// Tag, chunk size, a Long written as 0 and the entry count, 4 bytes each.
constexpr int32_t ChunkHeadSize = 16;
// 72 fixed bytes, the 4-byte extension size and the 5-byte extension. The selection byte is not
// included and is added where it applies.
constexpr int32_t FaceRecordSize = 81;
// Seven Longs: name length, group length, vertex count, face count, extension size and the two
// Longs of the extension.
constexpr int32_t BrushRecordFixedSize = 28;
// The shortest records a reader can meet: extensions of other sizes may be empty.
constexpr int32_t MinFaceRecordSize = 76;
// The fixed size without the 8 extension bytes: 28 - 8 = 20, for a brush with empty strings, no
// vertices and no faces.
constexpr int32_t MinBrushRecordSize = 20;
// The Smooth byte and one Long. Readers recognise an extension by its size alone, so a new layout
// needs a different size.
constexpr int32_t FaceExtensionSize = 5;
constexpr int32_t BrushExtensionSize = 8;

// These bits are stored in files, so a changed value would alter the meaning of files already
// written. Flags combine by addition: invisible and mirrored give 1 + 8 = 9.
enum FaceFlag : int32_t { FlagInvisible = 1, FlagLocalCoords = 2, FlagFlipped = 4, FlagMirrored = 8 };

int32_t BrushRecordSize(const Brush& b, bool withSelection)
{
    // With a 7-byte name, no group, 8 vertices and 12 faces: 28 + 7 + 96 + 972 = 1103 bytes; the
    // selection adds 1 for the brush and 12 for the faces, 1116 in all.
    int32_t size = BrushRecordFixedSize + static_cast<int32_t>(b.Name.size() + b.Group.size()) +
                   12 * b.VertexCount() + FaceRecordSize * b.FaceCount();
    if (withSelection) {
        size += 1 + b.FaceCount();
    }
    return size;
}

// The file's material index of every texture id the object uses.
class MaterialIndexOf {
public:
    int32_t operator()(int32_t id) const
    {
        // An id inside the list that has no material yet holds -1 here and falls through to the
        // map, which never contains such ids, so the answer is still -1.
        if (id >= 0 && static_cast<size_t>(id) < byId_.size() && byId_[static_cast<size_t>(id)] >= 0) {
            return byId_[static_cast<size_t>(id)];
        }
        const auto it = others_.find(id);
        return it == others_.end() ? -1 : it->second;
    }
    void Set(int32_t id, int32_t material)
    {
        if (id >= 0 && static_cast<size_t>(id) < byId_.size()) {
            byId_[static_cast<size_t>(id)] = material;
        } else {
            others_[id] = material;
        }
    }
    // A negative count is treated as 0, which sends every id to the map.
    explicit MaterialIndexOf(int32_t listCount) : byId_(static_cast<size_t>(listCount > 0 ? listCount : 0), -1) {}

private:
    std::vector<int32_t> byId_;  // ids of the texture list
    std::unordered_map<int32_t, int32_t> others_;  // ids out of its range
};

// Gives each texture id its index in the order of first use: faces with ids 3, 7, 3 get indices 0,
// 1, 0. The returned lookup covers every face of the scene as long as the scene does not change
// before it is used.
MaterialIndexOf BuildMaterialTable()
{
    ClearMaterialNames();
    const TextureCatalog& textures = Textures();
    MaterialIndexOf materialOf(textures.ListCount());
    for (const Brush& b : Scene.Brushes) {
        for (const Face& f : b.Faces) {
            if (materialOf(f.TextureIndex) < 0) {
                const std::string name = textures.TextureFilename(f.TextureIndex);
                AddMaterialName(name);
                // Looked up rather than taken as the last entry: two ids whose file names differ
                // only in case share one entry, and then nothing was appended.
                materialOf.Set(f.TextureIndex, FindMaterialName(name));
            }
        }
    }
    return materialOf;
}

int32_t FaceFlags(const Face& f)
{
    return (f.Invisible ? FlagInvisible : 0) | (f.LocalCoords ? FlagLocalCoords : 0) | (f.Flipped ? FlagFlipped : 0) |
           (f.Mirrored ? FlagMirrored : 0);
}

// One face record, written as one block.
void WriteFace(int32_t& pos, const Face& f, int32_t material, bool withSelection)
{
    uint8_t* p = PutBlock(pos, FaceRecordSize + (withSelection ? 1 : 0));
    StoreLong(p, f.PolygonId);
    for (size_t k = 0; k < 3; ++k) {
        StoreLong(p + 4 + 4 * k, f.V[k]);
        StoreSingle(p + 16 + 8 * k, f.UV[k].U);
        StoreSingle(p + 20 + 8 * k, f.UV[k].V);
    }
    StoreLong(p + 40, f.Transparency);
    StoreLong(p + 44, FaceFlags(f));
    StoreSingle(p + 48, f.OffsetX);
    StoreSingle(p + 52, f.OffsetY);
    StoreSingle(p + 56, f.RepeatX);
    StoreSingle(p + 60, f.RepeatY);
    StoreLong(p + 64, f.TextureRotation);
    StoreLong(p + 68, material);
    if (withSelection) {
        *(p + 72) = f.Selected ? 0xFF : 0x00;
        // Moves the base past the selection byte, so the offsets below hold for both layouts.
        ++p;
    }
    StoreLong(p + 72, FaceExtensionSize);
    p[76] = f.Smooth;
    StoreLong(p + 77, 0);
}

// A count from the file, refused when its records, `minSize` bytes each at least, could
// not fit in what is left.
int32_t GetCount(int32_t& pos, int32_t minSize)
{
    const int32_t n = GetLong(pos);
    // Dividing the bytes left avoids the overflow that n * minSize could cause. With 100 bytes
    // left and 12-byte records, 8 passes and 9 is refused. It also keeps a damaged count from
    // reserving a huge amount of memory.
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
    // Runs parallel to MaterialNames, so a face's material index can be used on it directly.
    std::vector<int32_t> ids;
    ids.reserve(ObjectFile.MaterialNames.size());
    const TextureCatalog& textures = Textures();
    for (const std::string& name : ObjectFile.MaterialNames) {
        ids.push_back(textures.IDByFileName(name));
    }
    return ids;
}

// A face record into `f`, whose fields hold the Face defaults.
void ReadFace(int32_t& pos, Face& f, int32_t vertexCount, const std::vector<int32_t>& textureIds, bool withSelection)
{
    // Also the offset of the extension size: 72 without the selection byte, 73 with it.
    const int32_t fixed = 72 + (withSelection ? 1 : 0);
    // The fixed part and the extension's size, checked at once.
    const uint8_t* p = GetBlock(pos, fixed + 4);
    f.PolygonId = LoadLong(p);
    for (size_t k = 0; k < 3; ++k) {
        const int32_t v = LoadLong(p + 4 + 4 * k);
        // Later code can index the brush's vertices with V unchecked, so an index outside them
        // rejects the file.
        if (v < 0 || v >= vertexCount) {
            throw FileBufferError();
        }
        f.V[k] = v;
        f.UV[k].U = LoadSingle(p + 16 + 8 * k);
        f.UV[k].V = LoadSingle(p + 20 + 8 * k);
    }
    f.Transparency = LoadLong(p + 40);
    const int32_t flags = LoadLong(p + 44);
    f.Invisible = (flags & FlagInvisible) != 0;
    f.LocalCoords = (flags & FlagLocalCoords) != 0;
    f.Flipped = (flags & FlagFlipped) != 0;
    f.Mirrored = (flags & FlagMirrored) != 0;
    f.OffsetX = LoadSingle(p + 48);
    f.OffsetY = LoadSingle(p + 52);
    f.RepeatX = LoadSingle(p + 56);
    f.RepeatY = LoadSingle(p + 60);
    f.TextureRotation = LoadLong(p + 64);
    const int32_t material = LoadLong(p + 68);
    // With two names, index 2 is refused, while any negative index is accepted and becomes texture
    // 0 below.
    if (material >= static_cast<int32_t>(textureIds.size())) {
        throw FileBufferError();
    }
    f.TextureIndex = material < 0 ? 0 : textureIds[static_cast<size_t>(material)];
    if (withSelection) {
        f.Selected = p[72] != 0;
    }
    const int32_t extension = LoadLong(p + fixed);
    if (extension == FaceExtensionSize) {
        const uint8_t* e = GetBlock(pos, FaceExtensionSize);
        f.Smooth = e[0];
        // The extension's last Long is itself a byte count of further data to pass over; WriteFace
        // stores 0 there.
        SkipBytes(pos, LoadLong(e + 1));
    } else {
        // An extension of another size is passed over whole, and Smooth keeps its default.
        SkipBytes(pos, extension);
    }
}

// Name, group and selection: the head of a brush record, as ReadBrush reads it.
void ReadBrushHead(int32_t& pos, Brush* b, bool withSelection)
{
    // pos is passed by reference, so reading the length moves it on before the skip begins.
    SkipBytes(pos, GetLong(pos));  // the stored name: brushes are named by their position
    const int32_t groupLength = GetLong(pos);
    if (b != nullptr) {
        b->Group = GetString(pos, groupLength);
    } else {
        SkipBytes(pos, groupLength);
    }
    if (withSelection) {
        const bool selected = GetTruth(pos);
        if (b != nullptr) {
            b->Selected = selected;
        }
    }
}

void ReadBrushTail(int32_t& pos, Brush* b)
{
    const int32_t extension = GetLong(pos);
    if (extension == BrushExtensionSize) {
        const int32_t kind = GetLong(pos);
        // Kind is a 16-bit field; a value that does not fit, such as 40000, is ignored and the
        // default stays instead of being truncated.
        if (b != nullptr && kind >= std::numeric_limits<int16_t>::min() && kind <= std::numeric_limits<int16_t>::max()) {
            b->Kind = static_cast<int16_t>(kind);
        }
        SkipBytes(pos, 4);
    } else {
        SkipBytes(pos, extension);
    }
}

// One brush record from `pos` on. The counts are checked against the bytes left before
// room is made, and each record is built where it will stay.
void ReadBrush(int32_t& pos, Brush& b, const std::vector<int32_t>& textureIds, bool withSelection)
{
    ReadBrushHead(pos, &b, withSelection);
    const int32_t vertexCount = GetCount(pos, 12);
    b.Vertices.reserve(static_cast<size_t>(vertexCount));
    // The product cannot overflow, since GetCount has already shown that this many 12-byte records
    // fit in the bytes left.
    const uint8_t* p = GetBlock(pos, 12 * vertexCount);
    for (int32_t i = 0; i < vertexCount; ++i) {
        b.Vertices.emplace_back().Position = Vec3{LoadSingle(p), LoadSingle(p + 4), LoadSingle(p + 8)};
        p += 12;
    }
    const int32_t faceCount = GetCount(pos, MinFaceRecordSize + (withSelection ? 1 : 0));
    b.Faces.reserve(static_cast<size_t>(faceCount));
    // Copied from one default face: cheaper than building the defaults anew each time.
    const Face defaults;
    for (int32_t i = 0; i < faceCount; ++i) {
        ReadFace(pos, b.Faces.emplace_back(defaults), vertexCount, textureIds, withSelection);
    }
    ReadBrushTail(pos, &b);
    // An infinity or NaN would spread through the first edit to every selected brush.
    if (!BrushStoredNumbersAreFinite(b)) {
        throw FileBufferError();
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
    // The first spelling stays; a later name differing only in case is dropped.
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

// Describes the table as it stands, so it matches the scene only after BuildMaterialTable has run.
// Names of 8 and 10 bytes give 16 + 12 + 14 = 42.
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
    // The 12 bytes are the file's tag, total size and version. An empty scene gives 12 + 16 + 16 =
    // 44.
    return 12 + GetMaterialChunkSize() + GetBrushChunkSize(WithSelection);
}

bool ObjectNumbersAreFinite()
{
    for (const Brush& b : Scene.Brushes) {
        if (!BrushStoredNumbersAreFinite(b)) {
            return false;
        }
    }
    return true;
}

void WriteObject(bool withSelection)
{
    // Must come before any size is asked for, because the material chunk's size is taken from the
    // table rebuilt here.
    const MaterialIndexOf materialOf = BuildMaterialTable();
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
        uint8_t* p = PutBlock(pos, 12 * b.VertexCount());
        for (const Vertex& v : b.Vertices) {
            StoreSingle(p, v.Position.X);
            StoreSingle(p + 4, v.Position.Y);
            StoreSingle(p + 8, v.Position.Z);
            p += 12;
        }
        PutLong(pos, b.FaceCount());
        for (const Face& f : b.Faces) {
            WriteFace(pos, f, materialOf(f.TextureIndex), withSelection);
        }
        // The size goes first so that a reader expecting another extension can step over this one.
        PutLong(pos, BrushExtensionSize);
        PutLong(pos, b.Kind);
        PutLong(pos, 0);
    }
}

// One pass: each brush is read and its normals computed while its records are fresh in
// the cache. Nothing reaches the scene before the whole file has been read.
void ReadObject(std::vector<Brush>& brushes, int32_t first, bool withSelection)
{
    int32_t pos = 0;
    ExpectTag(pos, "OBSF");
    SkipBytes(pos, 8);  // total size and version: neither is checked
    ExpectTag(pos, "MATS");
    SkipBytes(pos, 8);
    // An empty name still takes the 4 bytes of its length.
    const int32_t nameCount = GetCount(pos, 4);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(nameCount));
    for (int32_t i = 0; i < nameCount; ++i) {
        names.push_back(GetLongString(pos));
    }
    // The names go in exactly as listed, not through AddMaterialName: faces refer to them by
    // position, and dropping a duplicate would shift the later ones. With "A", "a", "B", index 2
    // must still mean "B".
    ObjectFile.MaterialNames = std::move(names);
    const std::vector<int32_t> textureIds = MaterialTextureIds();

    ExpectTag(pos, "BRSH");
    SkipBytes(pos, 8);
    const int32_t brushCount = GetCount(pos, MinBrushRecordSize + (withSelection ? 1 : 0));
    // The vector should be empty on entry: ReadBrush appends vertices and faces, so a brush
    // already in it would keep its old ones in front.
    brushes.resize(static_cast<size_t>(brushCount));
    for (size_t i = 0; i < brushes.size(); ++i) {
        ReadBrush(pos, brushes[i], textureIds, withSelection);
        ComputeNormalsOfBrush(brushes[i]);
        // The name comes from the position, not from the file: with first = 5, the file's first
        // brush gets BrushName(5), which lets a merge continue the numbering of the brushes
        // already there.
        brushes[i].Name = BrushName(first + static_cast<int32_t>(i));
    }
}
