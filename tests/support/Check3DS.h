// A strict reader of the 3DS files the exporter writes: walks the whole chunk tree and
// checks every id, length, count and order against the one layout we write. Anything
// else, a byte too many or too few included, is a problem.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Checked3DSMaterial {
    std::string Name;
    std::array<uint8_t, 3> Ambient{}, Diffuse{}, Specular{};
    int16_t Shininess = 0;
    int16_t ShinStrength = 0;
    int16_t Transparency = 0;
    std::string TextureFile;  // empty when there is no texture map chunk
};

struct Checked3DSObject {
    std::string Name;
    std::string Material;
    std::vector<std::array<float, 3>> Vertices;  // as in the file (Z up)
    std::vector<std::array<float, 2>> MapCoords;
    bool HasMapCoords = false;
    std::vector<std::array<uint16_t, 3>> Faces;
    std::vector<uint32_t> SmoothGroups;
};

struct Checked3DS {
    std::string Problem;  // empty when the file passed every check
    std::vector<Checked3DSMaterial> Materials;
    std::vector<Checked3DSObject> Objects;
    size_t FaceCount() const;
};

Checked3DS Check3DS(const std::string& bytes);
