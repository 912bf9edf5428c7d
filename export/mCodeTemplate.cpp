#include "export/mCodeTemplate.h"

#include "core/mNumbers.h"
#include "platform/VersionLine.h"

#include <cctype>
#include <initializer_list>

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

bool MatchesAt(const std::string& text, size_t at, const std::string& tag)
{
    if (text.size() - at < tag.size()) {
        return false;
    }
    for (size_t i = 0; i < tag.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(tag[i]))) {
            return false;
        }
    }
    return true;
}

constexpr const char* HeadTags[] = {"%QFINFO%"};

// In the order the values are listed in FaceTagValues.
constexpr const char* BodyTags[] = {
    "%Normal.X%",  "%Normal.Y%",  "%Normal.Z%",  "%Coord1.U%",  "%Coord1.V%",   "%Vertex1.X%",    "%Vertex1.Y%",  "%Vertex1.Z%",
    "%Coord2.U%",  "%Coord2.V%",  "%Vertex2.X%", "%Vertex2.Y%", "%Vertex2.Z%",  "%Coord3.U%",     "%Coord3.V%",   "%Vertex3.X%",
    "%Vertex3.Y%", "%Vertex3.Z%", "%FACEINFO%",  "%TextureID%", "%TextureName%", "%Transparency%"};

// Copies text to out with each tag replaced by what value(tag index) gives.
template <size_t N, typename ValueFn>
std::string Expand(const std::string& text, const char* const (&tags)[N], ValueFn value)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    size_t i = 0;
    while (i < text.size()) {
        const size_t next = text.find('%', i);
        if (next == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, next - i);
        i = next;
        size_t hit = N;
        for (size_t t = 0; t < N; ++t) {
            if (MatchesAt(text, i, tags[t])) {
                hit = t;
                break;
            }
        }
        if (hit < N) {
            out += value(hit);
            i += std::char_traits<char>::length(tags[hit]);
        } else {
            out.push_back('%');
            ++i;
        }
    }
    return out;
}

std::string BodyValue(const FaceTagValues& v, size_t tag)
{
    if (tag < 3) {
        return FormatGeneral(tag == 0 ? v.Normal.X : tag == 1 ? v.Normal.Y : v.Normal.Z);
    }
    if (tag < 18) {
        // Tags 3..17 run U, V, X, Y, Z for each corner in turn.
        const size_t corner = (tag - 3) / 5;
        const size_t field = (tag - 3) % 5;
        const Vec3& p = v.Vertex[corner];
        const float values[5] = {v.Coord[corner].U, v.Coord[corner].V, p.X, p.Y, p.Z};
        return FormatGeneral(values[field]);
    }
    switch (tag) {
    case 18:
        return v.FaceInfo;
    case 19:
        return std::to_string(v.TextureID);
    case 20:
        return v.TextureName;
    default:
        return std::to_string(v.Transparency);
    }
}

}  // namespace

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
    return Expand(head, HeadTags, [](size_t) { return VersionLine(); });
}

std::string ExpandBodyTags(const std::string& body, const FaceTagValues& values)
{
    return Expand(body, BodyTags, [&values](size_t tag) { return BodyValue(values, tag); });
}
