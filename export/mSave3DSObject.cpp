/*
 * Collects materials and triangles in the global Save3DS and serialises them as a tree of 3DS
 * chunks. Add3DSTriangle fills a mesh buffer, sharing equal corners of smooth triangles through a
 * hash table, and Flush3DSMesh turns that buffer into an object. Build3DSFile checks the objects,
 * adds up the total size and writes all chunks into one string, which Write3DSFile stores. Chunk
 * lengths are calculated before the contents are written, so a size function and its write
 * function must change together. Call Init3DSWriter first, then Begin3DSMesh before the triangles
 * of each mesh and Flush3DSMesh after them.
 */
#include "export/mSave3DSObject.h"

#include "core/mNumbers.h"
#include "core/modFileIO.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <initializer_list>

// Holds both the finished lists (Mats3DS, Objs3DS) and the mesh being buffered. MeshVerts and
// MeshUVs run in parallel: entry i of both together is one vertex, and MeshFaces and
// MeshVertexSlots refer to it by i.
Save3DSState Save3DS;

namespace {

// Chunk ids of the tree we write.
enum : uint16_t {
    ChunkMain = 0x4D4D,
    ChunkVersion = 0x0002,
    ChunkEditor = 0x3D3D,
    ChunkMeshVersion = 0x3D3E,
    ChunkMaterial = 0xAFFF,
    ChunkMatName = 0xA000,
    ChunkMatAmbient = 0xA010,
    ChunkMatDiffuse = 0xA020,
    ChunkMatSpecular = 0xA030,
    ChunkMatShininess = 0xA040,
    ChunkMatShinStrength = 0xA041,
    ChunkMatTransparency = 0xA050,
    ChunkMatTransFalloff = 0xA052,
    ChunkMatReflectBlur = 0xA053,
    ChunkMatShading = 0xA100,
    ChunkMatSelfIllum = 0xA084,
    ChunkMatWireSize = 0xA087,
    ChunkMatTexMap = 0xA200,
    ChunkMapName = 0xA300,
    ChunkMapTiling = 0xA351,
    ChunkMapBlur = 0xA353,
    ChunkMasterScale = 0x0100,
    ChunkNamedObject = 0x4000,
    ChunkTriMesh = 0x4100,
    ChunkVertexList = 0x4110,
    ChunkMapList = 0x4140,
    ChunkLocalAxes = 0x4160,
    ChunkFaceList = 0x4120,
    ChunkMaterialGroup = 0x4130,
    ChunkSmoothGroups = 0x4150,
    ChunkColor24 = 0x0011,
    ChunkPercent = 0x0030,
};

// A 16-bit id and a 32-bit length. The length counts these 6 bytes, the data and all nested
// chunks.
constexpr uint32_t HeaderSize = 6;
// The inner chunk is 6 + 3 bytes, so a colour property takes 15; the inner percent chunk is 6 + 2,
// so a percent property takes 14.
constexpr uint32_t ColorChunkSize = HeaderSize + 9;     // colour property holding a 0x0011 chunk
constexpr uint32_t PercentChunkSize = HeaderSize + 8;   // percent property holding a 0x0030 chunk
// Four vectors of three 4-byte floats make the 48.
constexpr uint32_t LocalAxesSize = HeaderSize + 48;
constexpr float MasterScale = 39.370079f;

uint32_t Len(const std::string& s) { return static_cast<uint32_t>(s.size()); }

uint32_t TextureMapSize(const Material3DS& m)
{
    // 39 is the header 6, percent 8, map name 6 + 1 for its terminator, tiling 8 and blur 10.
    // Without a texture the whole chunk is left out, hence 0.
    return m.TextureFile.empty() ? 0 : 39 + Len(m.TextureFile);
}

uint32_t MaterialSize(const Material3DS& m)
{
    // 160 is the header 6, name 6 + 1, three colours of 15, six percents of 14, shading 8 and wire
    // size 10. A material MATER000 with texture wall.bmp takes 160 + 8 + 47 = 215 bytes.
    return 160 + Len(m.Name) + TextureMapSize(m);
}

const std::string& MaterialName(int32_t index)
{
    // Returned for an index outside the list. FaceListSize and WriteObject both get the name here,
    // so the length still matches the bytes written.
    static const std::string none;
    if (index < 0 || index >= static_cast<int32_t>(Save3DS.Mats3DS.size())) {
        return none;
    }
    return Save3DS.Mats3DS[static_cast<size_t>(index)].Name;
}

uint32_t MapListSize(const Object3DS& o)
{
    // 6 bytes of header and 2 of count, then two floats per entry.
    return o.HasMapCoords ? 8 + 8 * static_cast<uint32_t>(o.MapCoords.size()) : 0;
}

uint32_t FaceListSize(const Object3DS& o)
{
    const auto f = static_cast<uint32_t>(o.Faces.size());
    // The material group and the smoothing groups are nested in the face list, so its length
    // includes them: 8 + 8f for the faces, 9 + name + 2f for the group, 6 + 4f for the smoothing.
    return 8 + 8 * f + (9 + Len(MaterialName(o.Material)) + 2 * f) + (6 + 4 * f);
}

uint32_t TriMeshSize(const Object3DS& o)
{
    return HeaderSize + (8 + 12 * static_cast<uint32_t>(o.Vertices.size())) + MapListSize(o) + LocalAxesSize +
           FaceListSize(o);
}

uint32_t NamedObjectSize(const Object3DS& o)
{
    // The 1 is the zero byte that ends the name.
    return HeaderSize + Len(o.Name) + 1 + TriMeshSize(o);
}

bool FitsFormat(const Object3DS& o)
{
    // The file stores these counts in 16 bits. The last test also protects WriteObject, which
    // makes room for one smoothing group per face and then writes the whole SmoothGroups list into
    // it.
    return o.Vertices.size() <= 0xFFFF && o.Faces.size() <= 0xFFFF && o.MapCoords.size() <= 0xFFFF &&
           o.SmoothGroups.size() == o.Faces.size();
}

// Field writers: little-endian, appended to one buffer.
// Room for n more bytes at the end of out.
char* Grow(std::string& out, size_t n)
{
    // Growing may move the buffer, so the returned pointer holds only until out is appended to
    // again; WriteObject takes a new one after each chunk header.
    const size_t at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

// Moves the caller's pointer on by the bytes written. There is no bounds check: the caller must
// have grown the buffer by the exact amount first.
void Put16(char*& at, uint16_t v)
{
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
    at += 2;
}

void Put32(char*& at, uint32_t v)
{
    // Shifting the value out byte by byte gives the same file whatever the byte order of the
    // machine.
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>((v >> 8) & 0xFF);
    at[2] = static_cast<char>((v >> 16) & 0xFF);
    at[3] = static_cast<char>(v >> 24);
    at += 4;
}

void PutFloat(char*& at, float v) { Put32(at, std::bit_cast<uint32_t>(v)); }

void Write3DSInteger(std::string& out, uint16_t v)
{
    char* at = Grow(out, 2);
    Put16(at, v);
}

void Write3DSLong(std::string& out, uint32_t v)
{
    char* at = Grow(out, 4);
    Put32(at, v);
}

void Write3DSFloat(std::string& out, float v) { Write3DSLong(out, std::bit_cast<uint32_t>(v)); }

void Write3DSVector(std::string& out, float x, float y, float z)
{
    Write3DSFloat(out, x);
    Write3DSFloat(out, y);
    Write3DSFloat(out, z);
}

void Write3DSString(std::string& out, const std::string& s)
{
    out += s;
    out.push_back('\0');
}

// length is the full chunk size, header and nested chunks included, and must be known before the
// contents are written.
void Write3DSChunkHeader(std::string& out, uint16_t id, uint32_t length)
{
    Write3DSInteger(out, id);
    Write3DSLong(out, length);
}

void Write3DSColor24(std::string& out, Color3DS c)
{
    Write3DSChunkHeader(out, ChunkColor24, 9);
    out.push_back(static_cast<char>(c.R));
    out.push_back(static_cast<char>(c.G));
    out.push_back(static_cast<char>(c.B));
}

void Write3DSPercent(std::string& out, int16_t v)
{
    Write3DSChunkHeader(out, ChunkPercent, 8);
    Write3DSInteger(out, static_cast<uint16_t>(v));
}

void WriteColorProperty(std::string& out, uint16_t id, Color3DS c)
{
    Write3DSChunkHeader(out, id, ColorChunkSize);
    Write3DSColor24(out, c);
}

void WritePercentProperty(std::string& out, uint16_t id, int16_t v)
{
    Write3DSChunkHeader(out, id, PercentChunkSize);
    Write3DSPercent(out, v);
}

void WriteMaterial(std::string& out, const Material3DS& m)
{
    Write3DSChunkHeader(out, ChunkMaterial, MaterialSize(m));
    Write3DSChunkHeader(out, ChunkMatName, HeaderSize + Len(m.Name) + 1);
    Write3DSString(out, m.Name);
    WriteColorProperty(out, ChunkMatAmbient, m.Ambient);
    WriteColorProperty(out, ChunkMatDiffuse, m.Diffuse);
    WriteColorProperty(out, ChunkMatSpecular, m.Specular);
    WritePercentProperty(out, ChunkMatShininess, m.Shininess);
    WritePercentProperty(out, ChunkMatShinStrength, m.ShinStrength);
    WritePercentProperty(out, ChunkMatTransparency, m.Transparency);
    WritePercentProperty(out, ChunkMatTransFalloff, m.TransparencyFalloff);
    WritePercentProperty(out, ChunkMatReflectBlur, m.ReflectionBlur);
    Write3DSChunkHeader(out, ChunkMatShading, HeaderSize + 2);
    Write3DSInteger(out, static_cast<uint16_t>(m.Shading));
    WritePercentProperty(out, ChunkMatSelfIllum, m.SelfIllumination);
    Write3DSChunkHeader(out, ChunkMatWireSize, HeaderSize + 4);
    Write3DSFloat(out, m.WireSize);
    // The same emptiness test as in TextureMapSize; if they differed, the material's length would
    // be wrong.
    if (!m.TextureFile.empty()) {
        Write3DSChunkHeader(out, ChunkMatTexMap, TextureMapSize(m));
        Write3DSPercent(out, 100);
        Write3DSChunkHeader(out, ChunkMapName, HeaderSize + Len(m.TextureFile) + 1);
        Write3DSString(out, m.TextureFile);
        Write3DSChunkHeader(out, ChunkMapTiling, HeaderSize + 2);
        Write3DSInteger(out, 0);
        Write3DSChunkHeader(out, ChunkMapBlur, HeaderSize + 4);
        Write3DSFloat(out, 0.0f);
    }
}

// A coordinate as stored in the file: rounded to 6 decimals, -0 written as +0.
float FileCoordinate(double v)
{
    // The rounding or the negated Z in WriteObject can produce -0; adding +0.0f clears its sign
    // and changes no other value.
    return ToFloat32(RoundHalfEven(v, 6)) + 0.0f;
}

// Every float the object's vertex and mapping lists will hold is finite.
bool NumbersAreFinite(const Object3DS& o)
{
    for (const Vec3& v : o.Vertices) {
        // Tests the converted numbers, since those are what the file gets. WriteObject negates Z,
        // but that does not affect whether it is finite.
        if (!std::isfinite(FileCoordinate(v.X)) || !std::isfinite(FileCoordinate(v.Y)) ||
            !std::isfinite(FileCoordinate(v.Z))) {
            return false;
        }
    }
    if (o.HasMapCoords) {
        for (const MapCoord3DS& uv : o.MapCoords) {
            if (!std::isfinite(uv.U) || !std::isfinite(uv.V)) {
                return false;
            }
        }
    }
    return true;
}

// Writes parent chunks before their children, each with a length from the size functions. Relies
// on Build3DSFile having passed the object through FitsFormat and NumbersAreFinite.
void WriteObject(std::string& out, const Object3DS& o)
{
    Write3DSChunkHeader(out, ChunkNamedObject, NamedObjectSize(o));
    Write3DSString(out, o.Name);
    Write3DSChunkHeader(out, ChunkTriMesh, TriMeshSize(o));

    Write3DSChunkHeader(out, ChunkVertexList, 8 + 12 * static_cast<uint32_t>(o.Vertices.size()));
    Write3DSInteger(out, static_cast<uint16_t>(o.Vertices.size()));
    char* at = Grow(out, 12 * o.Vertices.size());
    for (const Vec3& v : o.Vertices) {
        PutFloat(at, FileCoordinate(v.X));
        // The axes are turned so that Y becomes the file's Z: (1, 2, 3) is stored as (1, -3, 2).
        // This is a rotation, not a mirroring, so the corner order of the faces stays valid.
        PutFloat(at, FileCoordinate(-static_cast<double>(v.Z)));
        PutFloat(at, FileCoordinate(v.Y));
    }
    if (o.HasMapCoords) {
        Write3DSChunkHeader(out, ChunkMapList, MapListSize(o));
        Write3DSInteger(out, static_cast<uint16_t>(o.MapCoords.size()));
        at = Grow(out, 8 * o.MapCoords.size());
        for (const MapCoord3DS& uv : o.MapCoords) {
            PutFloat(at, uv.U + 0.0f);  // -0 written as +0, like the coordinates
            PutFloat(at, uv.V + 0.0f);
        }
    }
    Write3DSChunkHeader(out, ChunkLocalAxes, LocalAxesSize);
    Write3DSVector(out, 1.0f, 0.0f, 0.0f);
    Write3DSVector(out, 0.0f, 1.0f, 0.0f);
    Write3DSVector(out, 0.0f, 0.0f, 1.0f);
    Write3DSVector(out, 0.001f, 0.001f, 0.001f);

    // The cast loses nothing, because FitsFormat has limited the count to 65535.
    const auto f = static_cast<uint16_t>(o.Faces.size());
    const std::string& material = MaterialName(o.Material);
    Write3DSChunkHeader(out, ChunkFaceList, FaceListSize(o));
    Write3DSInteger(out, f);
    at = Grow(out, 8 * size_t{f});
    for (const Face3DS& face : o.Faces) {
        Put16(at, face.A);
        Put16(at, face.B);
        Put16(at, face.C);
        Put16(at, 7);
    }
    // The object has a single material, so the group names it once and then lists every face from
    // 0 to f - 1.
    Write3DSChunkHeader(out, ChunkMaterialGroup, 9 + Len(material) + 2 * static_cast<uint32_t>(f));
    Write3DSString(out, material);
    Write3DSInteger(out, f);
    at = Grow(out, 2 * size_t{f});
    for (uint16_t i = 0; i < f; ++i) {
        Put16(at, i);
    }
    Write3DSChunkHeader(out, ChunkSmoothGroups, 6 + 4 * static_cast<uint32_t>(f));
    at = Grow(out, 4 * size_t{f});
    for (uint32_t group : o.SmoothGroups) {
        Put32(at, group);
    }
}

uint32_t KeyBits(float v)
{
    return std::bit_cast<uint32_t>(v + 0.0f);  // -0 and +0 are equal, so they hash alike
}

// Equal vertices must get the same start slot, so this hashes exactly the five numbers that
// SameVertex compares. mask is the table size minus one and the size a power of two.
size_t SlotOf(const Vec3& p, MapCoord3DS uv, size_t mask)
{
    uint64_t h = 0;
    for (uint32_t bits : {KeyBits(p.X), KeyBits(p.Y), KeyBits(p.Z), KeyBits(uv.U), KeyBits(uv.V)}) {
        // Multiplying after each addition makes the order count, so swapped coordinates usually
        // land in different slots.
        h = (h + bits) * 0x9E3779B97F4A7C15ull;
    }
    // Round numbers have empty low mantissa bits: mix the high bits down before masking.
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask;
}

// A NaN is not equal even to itself, so such a vertex could never be found again; it is kept out
// of the table and never shared.
bool Comparable(const Vec3& p, MapCoord3DS uv)
{
    return !std::isnan(p.X) && !std::isnan(p.Y) && !std::isnan(p.Z) && !std::isnan(uv.U) && !std::isnan(uv.V);
}

// Compares exactly, without tolerance. Corners at the same position with different texture
// coordinates stay separate vertices, as the file stores one mapping pair per vertex.
bool SameVertex(int32_t index, const Vec3& p, MapCoord3DS uv)
{
    const Vec3& q = Save3DS.MeshVerts[static_cast<size_t>(index)];
    const MapCoord3DS& t = Save3DS.MeshUVs[static_cast<size_t>(index)];
    return q.X == p.X && q.Y == p.Y && q.Z == p.Z && t.U == uv.U && t.V == uv.V;
}

// The slot holding a vertex equal to (p, uv), or the free slot where it belongs.
size_t FindSlot(const Vec3& p, MapCoord3DS uv)
{
    const size_t mask = Save3DS.MeshVertexSlots.size() - 1;
    size_t slot = SlotOf(p, uv, mask);
    // Moves on to the next slot on a collision, wrapping at the end. The loop ends because the
    // table is at most half full, so a free slot always exists.
    while (Save3DS.MeshVertexSlots[slot] >= 0 && !SameVertex(Save3DS.MeshVertexSlots[slot], p, uv)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void ClearVertexSlots(size_t size)
{
    // -1 marks a free slot; any other value is an index into MeshVerts.
    Save3DS.MeshVertexSlots.assign(size, -1);
}

void IndexVertex(int32_t index)
{
    const Vec3& p = Save3DS.MeshVerts[static_cast<size_t>(index)];
    const MapCoord3DS& uv = Save3DS.MeshUVs[static_cast<size_t>(index)];
    if (Comparable(p, uv)) {
        Save3DS.MeshVertexSlots[FindSlot(p, uv)] = index;  // the later of equal vertices wins
    }
}

int32_t FindMeshVertex(const Vec3& p, MapCoord3DS uv)
{
    // A free slot holds -1, so a failed search and a vertex with a NaN give the same answer.
    return Comparable(p, uv) ? Save3DS.MeshVertexSlots[FindSlot(p, uv)] : -1;
}

// Indexes every buffered vertex; from then on each appended vertex is indexed as it
// comes. Buffers of flat triangles only are never searched and never indexed.
void IndexMeshVertices()
{
    // For 10000 triangles of three corners this is 60000, rounded up to 65536: a power of two, as
    // the mask needs, and more than twice the 30000 vertices.
    size_t size = std::bit_ceil(static_cast<size_t>(6 * MaxMeshFaces3DS));
    while (size < 2 * Save3DS.MeshVerts.size()) {
        size *= 2;
    }
    ClearVertexSlots(size);
    for (size_t i = 0; i < Save3DS.MeshVerts.size(); ++i) {
        IndexVertex(static_cast<int32_t>(i));
    }
}

int32_t AppendMeshVertex(const Vec3& p, MapCoord3DS uv)
{
    const auto index = static_cast<int32_t>(Save3DS.MeshVerts.size());
    Save3DS.MeshVerts.push_back(p);
    Save3DS.MeshUVs.push_back(uv);
    // An empty table means that no smooth triangle has come yet in this buffer, so there is
    // nothing to keep up to date.
    if (!Save3DS.MeshVertexSlots.empty()) {
        // Kept at most half full; a full buffer of 30000 vertices never needs to grow.
        if (2 * Save3DS.MeshVerts.size() > Save3DS.MeshVertexSlots.size()) {
            // Rebuilds from all buffered vertices, which already include the one just added.
            IndexMeshVertices();
        } else {
            IndexVertex(index);
        }
    }
    return index;
}

// The pointer holds only until Objs3DS grows. An index out of range gives null, and the
// Add3DSObject functions for vertices, mapping and faces then do nothing.
Object3DS* ObjectAt(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(Save3DS.Objs3DS.size())) {
        return nullptr;
    }
    return &Save3DS.Objs3DS[static_cast<size_t>(index)];
}

}  // namespace

// Starts a new file, with material and object indices counting from 0 again. The mesh buffer is
// left to Begin3DSMesh.
void Init3DSWriter()
{
    Save3DS.Mats3DS.clear();
    Save3DS.Objs3DS.clear();
}

int16_t Add3DSMaterial(Color3DS ambient, Color3DS diffuse, Color3DS specular, int16_t shininess,
                       int16_t shinStrength, int16_t transparency, const std::string& textureFile)
{
    const auto index = static_cast<int32_t>(Save3DS.Mats3DS.size());
    assert(index <= INT16_MAX);
    char name[32];
    // Padded to three digits, so the first names are MATER000 and MATER001; objects refer to their
    // material by this name.
    std::snprintf(name, sizeof name, "MATER%03d", index);
    Material3DS m;
    m.Name = name;
    m.Ambient = ambient;
    m.Diffuse = diffuse;
    m.Specular = specular;
    m.Shininess = shininess;
    m.ShinStrength = shinStrength;
    m.Transparency = transparency;
    m.TextureFile = textureFile;
    Save3DS.Mats3DS.push_back(std::move(m));
    return static_cast<int16_t>(index);
}

// Drops whatever is still buffered, so Flush3DSMesh must have run for the previous mesh. Emptying
// the slot table also puts off indexing until the next smooth triangle.
void Begin3DSMesh(const std::string& name, int32_t materialIndex, bool hasMapping)
{
    Save3DS.MeshVerts.clear();
    Save3DS.MeshUVs.clear();
    Save3DS.MeshFaces.clear();
    Save3DS.MeshVertexSlots.clear();
    Save3DS.MeshName = name;
    Save3DS.MeshMaterial = materialIndex;
    Save3DS.MeshHasMapping = hasMapping;
}

// Two smooth triangles that form a square with matching texture coordinates share two corners and
// need 4 vertices; as flat triangles they need 6, since a flat triangle always adds its own three.
void Add3DSTriangle(const Vec3& p1, const Vec3& p2, const Vec3& p3, MapCoord3DS uv1, MapCoord3DS uv2,
                    MapCoord3DS uv3, uint8_t smooth)
{
    const Vec3* corners[3] = {&p1, &p2, &p3};
    const MapCoord3DS uvs[3] = {uv1, uv2, uv3};
    int32_t index[3] = {-1, -1, -1};
    // All corners are looked up before any is added, so a triangle never shares with itself.
    if (smooth != 0) {
        // Done at the first smooth triangle of a buffer. Flat triangles buffered earlier are
        // indexed too, so a smooth one can share their vertices.
        if (Save3DS.MeshVertexSlots.empty()) {
            IndexMeshVertices();
        }
        for (int i = 0; i < 3; ++i) {
            index[i] = FindMeshVertex(*corners[i], uvs[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (index[i] < 0) {
            index[i] = AppendMeshVertex(*corners[i], uvs[i]);
        }
    }
    Save3DS.MeshFaces.push_back(MeshFace3DS{index[0], index[1], index[2], static_cast<int16_t>(smooth)});
    // The limit of 10000 triangles keeps a buffer to 30000 vertices at most, so its indices fit
    // the file's 16 bits.
    if (static_cast<int32_t>(Save3DS.MeshFaces.size()) >= MaxMeshFaces3DS) {
        Flush3DSMesh();
    }
}

void Flush3DSMesh()
{
    // Happens when the last triangle has just filled the buffer and flushed it, or when a mesh got
    // no triangles; no empty object is made.
    if (Save3DS.MeshVerts.empty() && Save3DS.MeshFaces.empty()) {
        return;
    }
    std::string name = Save3DS.MeshName;
    if (name.size() < 8) {
        std::string counter = std::to_string(Save3DS.MeshPartCounter);
        // Fills the name up to 8 characters: "QFEO" and counter 12 give "QFEO0012". A counter with
        // more digits than fit is kept whole.
        const size_t width = 8 - name.size();
        if (counter.size() < width) {
            counter.insert(0, width - counter.size(), '0');
        }
        name += counter;
    }
    Add3DSObject(name, Save3DS.MeshMaterial);
    // The list index itself: the 16-bit result would wrap in an absurdly large export.
    const auto object = static_cast<int32_t>(Save3DS.Objs3DS.size()) - 1;
    // Stays valid below, because the calls add to this object's lists and not to Objs3DS.
    Object3DS& o = Save3DS.Objs3DS.back();
    o.Vertices.reserve(Save3DS.MeshVerts.size());
    o.MapCoords.reserve(Save3DS.MeshHasMapping ? Save3DS.MeshUVs.size() : 0);
    o.Faces.reserve(Save3DS.MeshFaces.size());
    o.SmoothGroups.reserve(Save3DS.MeshFaces.size());
    for (const Vec3& v : Save3DS.MeshVerts) {
        Add3DSObjectVertex(v, object);
    }
    if (Save3DS.MeshHasMapping) {
        for (const MapCoord3DS& uv : Save3DS.MeshUVs) {
            Add3DSObjectMapCoord(uv, object);
        }
    }
    for (const MeshFace3DS& f : Save3DS.MeshFaces) {
        // Flags is the triangle's smooth value and becomes its smoothing group: 1 for smooth
        // triangles from the exporter, 0 for flat ones.
        Add3DSObjectFace(static_cast<uint16_t>(f.A), static_cast<uint16_t>(f.B), static_cast<uint16_t>(f.C),
                         static_cast<uint32_t>(static_cast<uint16_t>(f.Flags)), object);
    }
    ++Save3DS.MeshPartCounter;
    // Empties the buffer but keeps name, material and mapping, so further triangles go on in a new
    // object of the same mesh.
    Begin3DSMesh(Save3DS.MeshName, Save3DS.MeshMaterial, Save3DS.MeshHasMapping);
}

int16_t Add3DSObject(const std::string& name, int32_t materialIndex)
{
    const auto index = static_cast<int32_t>(Save3DS.Objs3DS.size());
    assert(index <= INT16_MAX);
    Object3DS o;
    o.Name = name;
    o.Material = materialIndex;
    Save3DS.Objs3DS.push_back(std::move(o));
    return static_cast<int16_t>(index);
}

void Add3DSObjectVertex(const Vec3& v, int32_t objectIndex)
{
    if (Object3DS* o = ObjectAt(objectIndex)) {
        o->Vertices.push_back(v);
    }
}

void Add3DSObjectMapCoord(MapCoord3DS uv, int32_t objectIndex)
{
    if (Object3DS* o = ObjectAt(objectIndex)) {
        o->MapCoords.push_back(uv);
        // The mapping chunk is sized and written only with this flag set, so an object without
        // coordinates has no such chunk.
        o->HasMapCoords = true;
    }
}

void Add3DSObjectFace(uint16_t a, uint16_t b, uint16_t c, uint32_t smoothGroup, int32_t objectIndex)
{
    if (Object3DS* o = ObjectAt(objectIndex)) {
        // Both lists grow together, which keeps the equal counts that FitsFormat demands.
        o->Faces.push_back(Face3DS{a, b, c});
        o->SmoothGroups.push_back(smoothGroup);
    }
}

uint32_t Get3DSFileSize()
{
    // 32 is the main header 6, version 10, editor header 6 and mesh version 10; the other 10 is
    // the master scale.
    uint32_t size = 32 + 10;
    for (const Material3DS& m : Save3DS.Mats3DS) {
        size += MaterialSize(m);
    }
    for (const Object3DS& o : Save3DS.Objs3DS) {
        size += NamedObjectSize(o);
    }
    return size;
}

std::string Build3DSFile()
{
    for (const Object3DS& o : Save3DS.Objs3DS) {
        // One object that fails refuses the whole file, before anything is written; the empty
        // string reports it.
        if (!FitsFormat(o) || !NumbersAreFinite(o)) {
            return {};
        }
    }
    const uint32_t total = Get3DSFileSize();
    std::string out;
    out.reserve(total);
    Write3DSChunkHeader(out, ChunkMain, total);
    Write3DSChunkHeader(out, ChunkVersion, 10);
    Write3DSLong(out, 3);
    // The editor chunk is everything after the main header of 6 and the version chunk of 10.
    Write3DSChunkHeader(out, ChunkEditor, total - 16);
    Write3DSChunkHeader(out, ChunkMeshVersion, 10);
    Write3DSLong(out, 3);
    for (const Material3DS& m : Save3DS.Mats3DS) {
        WriteMaterial(out, m);
    }
    Write3DSChunkHeader(out, ChunkMasterScale, 10);
    Write3DSFloat(out, MasterScale);
    for (const Object3DS& o : Save3DS.Objs3DS) {
        WriteObject(out, o);
    }
    // Fails when a size function and its writer disagree, in builds that keep assertions.
    assert(out.size() == total);
    return out;
}

bool Write3DSFile(const std::string& fileName)
{
    const std::string bytes = Build3DSFile();
    // Even a file without materials and objects has 42 bytes, so empty can only mean a refusal.
    if (bytes.empty()) {
        return false;
    }
    return WriteFileAtomically(fileName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
