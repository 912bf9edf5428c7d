/*
 * Fills source-code templates by cutting them into literal pieces and tags and joining the pieces
 * again with values in place of the tags. Parse does the cutting for Head and Body alike; a
 * piece's Tag is an index into the table it was parsed with, so the same number means different
 * things for the two. For many triangles the Body is parsed once and AppendBodyText is called per
 * triangle, while ExpandBodyTags does both steps for a single one.
 */
#include "export/mCodeTemplate.h"

#include "core/mNumbers.h"
#include "platform/VersionLine.h"

#include <initializer_list>
#include <string_view>

namespace {

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Changes A to Z and nothing else, whatever the locale, so bytes beyond ASCII compare as they are.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Needs at <= text.size(); beyond that the unsigned subtraction would wrap around and the length
// test would pass.
bool MatchesAt(const std::string& text, size_t at, std::string_view tag)
{
    if (text.size() - at < tag.size()) {
        return false;
    }
    for (size_t i = 0; i < tag.size(); ++i) {
        if (LowerAscii(text[at + i]) != LowerAscii(tag[i])) {
            return false;
        }
    }
    return true;
}

// ExpandHeadTags puts the version line in for any tag found here, so a second Head tag would need
// its own case there.
constexpr std::string_view HeadTags[] = {"%QFINFO%"};

// In the order the values are listed in FaceTagValues.
constexpr std::string_view BodyTags[] = {
    "%Normal.X%",  "%Normal.Y%",  "%Normal.Z%",  "%Coord1.U%",  "%Coord1.V%",   "%Vertex1.X%",    "%Vertex1.Y%",  "%Vertex1.Z%",
    "%Coord2.U%",  "%Coord2.V%",  "%Vertex2.X%", "%Vertex2.Y%", "%Vertex2.Z%",  "%Coord3.U%",     "%Coord3.V%",   "%Vertex3.X%",
    "%Vertex3.Y%", "%Vertex3.Z%", "%FACEINFO%",  "%TextureID%", "%TextureName%", "%Transparency%"};

// The template cut into literal text and tags, in one pass from left to right.
template <size_t N>
ParsedTemplate Parse(const std::string& text, const std::string_view (&tags)[N])
{
    ParsedTemplate parsed;
    std::string literal;
    size_t i = 0;
    while (i < text.size()) {
        const size_t next = text.find('%', i);
        if (next == std::string::npos) {
            literal.append(text, i, std::string::npos);
            break;
        }
        literal.append(text, i, next - i);
        i = next;
        size_t hit = N;
        for (size_t t = 0; t < N && hit == N; ++t) {
            if (MatchesAt(text, i, tags[t])) {
                hit = t;
            }
        }
        // A '%' that starts no tag is plain text. The scan goes on one character later, so a tag
        // may follow directly: "5%%FACEINFO%" gives the text "5%" and then tag 18.
        if (hit == N) {
            literal.push_back('%');
            ++i;
            continue;
        }
        if (!literal.empty()) {
            parsed.Pieces.push_back(TemplatePiece{std::move(literal), -1});
            // A moved-from string has no guaranteed content; clearing it makes sure the next
            // literal starts empty.
            literal.clear();
        }
        parsed.Pieces.push_back(TemplatePiece{{}, static_cast<int>(hit)});
        i += tags[hit].size();
    }
    if (!literal.empty()) {
        parsed.Pieces.push_back(TemplatePiece{std::move(literal), -1});
    }
    return parsed;
}

void AppendNumber(std::string& out, float x)
{
    out += FormatGeneral(x);
}

// The tag numbers are positions in BodyTags: 0 to 2 the normal, 3 to 17 the corners, 18 to 21 the
// rest. A change to the order of that table must be matched here.
void AppendBodyValue(std::string& out, const FaceTagValues& v, int tag)
{
    if (tag < 3) {
        AppendNumber(out, tag == 0 ? v.Normal.X : tag == 1 ? v.Normal.Y : v.Normal.Z);
        return;
    }
    if (tag < 18) {
        // Tags 3..17 run U, V, X, Y, Z for each corner in turn.
        const auto corner = static_cast<size_t>((tag - 3) / 5);
        // Tag 11, "%Vertex2.Y%", gives corner (11 - 3) / 5 = 1 and value (11 - 3) % 5 = 3, which
        // is p.Y.
        const Vec3& p = v.Vertex[corner];
        const float values[5] = {v.Coord[corner].U, v.Coord[corner].V, p.X, p.Y, p.Z};
        AppendNumber(out, values[(tag - 3) % 5]);
        return;
    }
    switch (tag) {
    case 18:
        out += v.FaceInfo;
        break;
    case 19:
        out += std::to_string(v.TextureID);
        break;
    case 20:
        out += v.TextureName;
        break;
    default:
        out += std::to_string(v.Transparency);
        break;
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The info
// tags stand behind the language's comment mark, so a one-line value put in their place leaves the
// code compilable.
const CodeTemplate& DefaultVBCode()
{
    static const CodeTemplate code{
        Lines({"'%QFINFO%", "Public Sub qfMakeObject()", "    glBegin bmTriangles"}),
        Lines({"        '%FACEINFO%", "        glNormal3f %Normal.X%, %Normal.Y%, %Normal.Z%",
               "        glTexCoord2f %Coord1.U%, %Coord1.V%", "        glVertex3f %Vertex1.X%, %Vertex1.Y%, %Vertex1.Z%",
               "        glTexCoord2f %Coord2.U%, %Coord2.V%", "        glVertex3f %Vertex2.X%, %Vertex2.Y%, %Vertex2.Z%",
               "        glTexCoord2f %Coord3.U%, %Coord3.V%",
               "        glVertex3f %Vertex3.X%, %Vertex3.Y%, %Vertex3.Z%"}),
        Lines({"    glEnd", "End Sub"})};
    return code;
}

const CodeTemplate& DefaultCppCode()
{
    static const CodeTemplate code{
        Lines({"//%QFINFO%", "void qfMakeObject(void) {", "    glBegin(GL_TRIANGLES);"}),
        Lines({"        //%FACEINFO%", "        glNormal3f(%Normal.X%, %Normal.Y%, %Normal.Z%);",
               "        glTexCoord2f(%Coord1.U%, %Coord1.V%);",
               "        glVertex3f(%Vertex1.X%, %Vertex1.Y%, %Vertex1.Z%);",
               "        glTexCoord2f(%Coord2.U%, %Coord2.V%);",
               "        glVertex3f(%Vertex2.X%, %Vertex2.Y%, %Vertex2.Z%);",
               "        glTexCoord2f(%Coord3.U%, %Coord3.V%);",
               "        glVertex3f(%Vertex3.X%, %Vertex3.Y%, %Vertex3.Z%);"}),
        Lines({"    glEnd();", "}"})};
    return code;
}

std::string FaceInfoText(int32_t brush, int32_t face, const std::string& group, const std::string& textureFile)
{
    return "Brush: " + std::to_string(brush) + " - Face: " + std::to_string(face) + " - Group: " + group + " - " +
           "Texture: " + textureFile;
}

std::string ExpandHeadTags(const std::string& head)
{
    std::string out;
    for (const TemplatePiece& piece : Parse(head, HeadTags).Pieces) {
        out += piece.Tag < 0 ? piece.Text : VersionLine();
    }
    return out;
}

ParsedTemplate ParseBodyTemplate(const std::string& body)
{
    return Parse(body, BodyTags);
}

// Appends to the caller's string, so that one buffer can collect the text of many triangles.
void AppendBodyText(std::string& out, const ParsedTemplate& body, const FaceTagValues& values)
{
    for (const TemplatePiece& piece : body.Pieces) {
        if (piece.Tag < 0) {
            out += piece.Text;
        } else {
            AppendBodyValue(out, values, piece.Tag);
        }
    }
}

// Parses the template anew on every call; a loop over triangles should keep the ParsedTemplate
// instead.
std::string ExpandBodyTags(const std::string& body, const FaceTagValues& values)
{
    std::string out;
    AppendBodyText(out, ParseBodyTemplate(body), values);
    return out;
}

FaceTagValues PreviewTriangle()
{
    FaceTagValues v;
    v.Normal = Vec3{0, 1, 0};
    v.Vertex = {Vec3{-1, 1, 0}, Vec3{-1, 0, 0}, Vec3{1, 0, 0}};
    v.Coord = {TexCoord{0, 0}, TexCoord{0, 1}, TexCoord{1, 1}};
    // Brush and face counted from 1 here, unlike the export.
    v.FaceInfo = FaceInfoText(1, 1, "TestGroup", "TestTexture");
    v.TextureID = 1;
    v.TextureName = "TestTexture";
    v.Transparency = 0;
    return v;
}

// BuildSourceCode adds a CR LF after the Head, after each Body and after the Foot; the preview
// does not, so an exported text has extra line ends.
std::string CodePreviewText(const CodeTemplate& code)
{
    return ExpandHeadTags(code.Head) + ExpandBodyTags(code.Body, PreviewTriangle()) + code.Foot;
}
