// Writer of 3D Studio chunk files (".3ds"). The caller declares the materials, streams
// the triangles of each material into the mesh buffer, which shares vertices and cuts
// objects of at most 10000 triangles, then writes the whole chunk tree at once. Every
// chunk length is computed before anything is written. Editor coordinates are Y up;
// the file's are Z up. Standard C++ only.
#pragma once

#include "core/mMath3D.h"

#include <cstdint>
#include <string>
#include <vector>

struct Color3DS {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
};

struct MapCoord3DS {
    float U = 0.0f;
    float V = 0.0f;
};

struct Material3DS {
    std::string Name;
    Color3DS Ambient;
    Color3DS Diffuse;
    Color3DS Specular;
    int16_t Shininess = 0;
    int16_t ShinStrength = 0;
    int16_t Transparency = 0;
    int16_t TransparencyFalloff = 0;
    int16_t ReflectionBlur = 0;
    int16_t Shading = 3;
    int16_t SelfIllumination = 0;
    float WireSize = 1.0f;
    std::string TextureFile;
};

struct Face3DS {
    uint16_t A = 0;
    uint16_t B = 0;
    uint16_t C = 0;
};

struct Object3DS {
    std::string Name;
    int32_t Material = 0;
    std::vector<Vec3> Vertices;
    std::vector<MapCoord3DS> MapCoords;
    std::vector<Face3DS> Faces;
    std::vector<uint32_t> SmoothGroups;
    bool HasMapCoords = false;
};

struct MeshFace3DS {
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
    int16_t Flags = 0;
};

// Most triangles in one object; keeps every count and index within 16 bits.
inline constexpr int32_t MaxMeshFaces3DS = 10000;

struct Save3DSState {
    std::vector<Material3DS> Mats3DS;
    std::vector<Object3DS> Objs3DS;

    std::vector<Vec3> MeshVerts;
    std::vector<MapCoord3DS> MeshUVs;
    std::vector<MeshFace3DS> MeshFaces;
    std::string MeshName;
    int32_t MeshMaterial = 0;
    bool MeshHasMapping = false;
    // Never reset while the program runs: object names continue across exports.
    int32_t MeshPartCounter = 0;
    // Open-addressed table of buffered vertex indices by (position, texture coordinate),
    // holding the last of equal vertices: the search for a shared corner without a scan
    // of the whole buffer. -1 marks a free slot; empty until the buffer's first smooth
    // triangle.
    std::vector<int32_t> MeshVertexSlots;
};

extern Save3DSState Save3DS;

void Init3DSWriter();
int16_t Add3DSMaterial(Color3DS ambient, Color3DS diffuse, Color3DS specular, int16_t shininess,
                       int16_t shinStrength, int16_t transparency, const std::string& textureFile);

void Begin3DSMesh(const std::string& name, int32_t materialIndex, bool hasMapping);
// A smooth triangle's corner takes the last buffered vertex of equal position and
// texture coordinate (the format holds one coordinate per vertex); a flat one's corners
// are always new. The 10000th buffered triangle flushes the buffer.
void Add3DSTriangle(const Vec3& p1, const Vec3& p2, const Vec3& p3, MapCoord3DS uv1, MapCoord3DS uv2,
                    MapCoord3DS uv3, uint8_t smooth);
void Flush3DSMesh();

int16_t Add3DSObject(const std::string& name, int32_t materialIndex);
void Add3DSObjectVertex(const Vec3& v, int32_t objectIndex);
void Add3DSObjectMapCoord(MapCoord3DS uv, int32_t objectIndex);
void Add3DSObjectFace(uint16_t a, uint16_t b, uint16_t c, uint32_t smoothGroup, int32_t objectIndex);

// Length of the file that Write3DSFile writes.
uint32_t Get3DSFileSize();
// The whole file as bytes; empty when an object is beyond the format's 16-bit counts or
// one of its vertex or mapping floats would be infinite or NaN.
std::string Build3DSFile();
// False when the file cannot be written or an object does not fit the format (or holds
// a non-finite number); an old file at fileName is then left as it was.
bool Write3DSFile(const std::string& fileName);
