// Source-code templates: a Head written once, a Body written once per visible triangle
// and a Foot written once, with the tags put in place of the triangle's values. The
// built-in templates live here for the export dialog's buttons and for the tests.
#pragma once

#include "core/mBrush.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CodeTemplate {
    std::string Head;
    std::string Body;
    std::string Foot;

    bool operator==(const CodeTemplate&) const = default;
};

// "Default VB Code" and "Default C++ Code": every line ends with CR LF.
const CodeTemplate& DefaultVBCode();
const CodeTemplate& DefaultCppCode();

// The values of one triangle for the Body tags.
struct FaceTagValues {
    Vec3 Normal;
    std::array<Vec3, 3> Vertex{};
    std::array<TexCoord, 3> Coord{};
    std::string FaceInfo;
    int32_t TextureID = 0;
    std::string TextureName;
    int32_t Transparency = 0;
};

// "Brush: 0 - Face: 0 - Group: walls - Texture: wood.jpg".
std::string FaceInfoText(int32_t brush, int32_t face, const std::string& group, const std::string& textureFile);

// The Head with every "%QFINFO%" replaced, in any case.
std::string ExpandHeadTags(const std::string& head);
// A Body template cut once into literal text and tags, for many triangles.
struct TemplatePiece {
    std::string Text;  // literal text when Tag is -1
    int Tag = -1;
};

struct ParsedTemplate {
    std::vector<TemplatePiece> Pieces;
};

ParsedTemplate ParseBodyTemplate(const std::string& body);
// Appends the parsed Body with the triangle's values in place of its tags.
void AppendBodyText(std::string& out, const ParsedTemplate& body, const FaceTagValues& values);

// The Body with every Body tag replaced, in any case. One pass from left to right over
// the template: text that comes in with a value (a group name, a file name) is copied
// as it is, tag-like or not. Numbers are rounded to 6 decimals and written with ".".
std::string ExpandBodyTags(const std::string& body, const FaceTagValues& values);

// The triangle the export dialog's preview fills the Body with.
FaceTagValues PreviewTriangle();
// The preview: the Head with "%QFINFO%" replaced, the Body once for the preview triangle
// and the Foot as it is, joined with nothing between them.
std::string CodePreviewText(const CodeTemplate& code);
