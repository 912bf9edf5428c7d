/*
 * Checks the text side of code templates: how tags between percent signs are replaced, and what
 * the two built-in templates contain. Body tags take their values from one face, while the head
 * knows only the version tag. Tags match in any case, and text that is not a known tag passes
 * through unchanged.
 */
#include "export/mCodeTemplate.h"

#include "platform/VersionLine.h"

#include <gtest/gtest.h>

namespace {

FaceTagValues SampleFace()
{
    FaceTagValues v;
    // The negative zero is deliberate input: it must come out as "0", without a sign.
    v.Normal = {0.0f, 1.0f, -0.0f};
    v.Vertex = {Vec3{1.23456789f, 2.0f, -3.5f}, Vec3{4, 5, 6}, Vec3{7, 8, 9}};
    // Numbers are rounded to six decimals and lose their trailing zeros, so 2.0 prints as 2 and a
    // third as 0.333333. 0.0078125 is exact in binary and lies halfway between two results; the
    // expected 0.007812 is the one with the even last digit.
    v.Coord = {TexCoord{0.0078125f, 0.1f}, TexCoord{0.25f, 0.5f}, TexCoord{1.0f / 3.0f, 2.0f}};
    v.FaceInfo = FaceInfoText(0, 0, "", "");
    v.TextureID = 3;
    v.TextureName = "wood.jpg";
    v.Transparency = 50;
    return v;
}

TEST(ExpandBodyTags, ReplacesEveryTagInAnyCase)
{
    // The near misses matter as much as the tags: %Normal% without a component and a lone percent
    // sign stay. In %%TextureID%% only the inner tag is replaced, which leaves %3%.
    struct Case {
        const char* Body;
        const char* Out;
    } cases[] = {
        {"%Normal.X%|%Normal.Y%|%Normal.Z%", "0|1|0"},
        {"%Coord1.U%|%Coord1.V%|%Coord2.U%|%Coord2.V%|%Coord3.U%|%Coord3.V%", "0.007812|0.1|0.25|0.5|0.333333|2"},
        {"%Vertex1.X%|%Vertex1.Y%|%Vertex1.Z%", "1.234568|2|-3.5"},
        {"%Vertex2.X%|%Vertex2.Y%|%Vertex2.Z%|%Vertex3.X%|%Vertex3.Y%|%Vertex3.Z%", "4|5|6|7|8|9"},
        {"%FACEINFO%", "Brush: 0 - Face: 0 - Group:  - Texture: "},
        {"%TextureID%|%TextureName%|%Transparency%", "3|wood.jpg|50"},
        {"%vertex1.x% %VERTEX1.X% %Vertex1.x%", "1.234568 1.234568 1.234568"},
        {"%faceinfo%%textureid%", "Brush: 0 - Face: 0 - Group:  - Texture: 3"},
        {"%QFINFO% %Normal% 100% %%TextureID%%", "%QFINFO% %Normal% 100% %3%"},
        {"", ""},
    };
    const FaceTagValues face = SampleFace();
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandBodyTags(c.Body, face), c.Out) << c.Body;
    }
}

TEST(ExpandBodyTags, CopiesTagTextInsideNamesAsItIs)
{
    FaceTagValues face = SampleFace();
    // The names contain tag text themselves. Inserted values must not be searched again, or the
    // group name would turn into 3 and the texture name into 50.jpg.
    face.FaceInfo = FaceInfoText(2, 7, "%TextureID%", "%Transparency%.jpg");
    face.TextureName = "%Transparency%.jpg";
    EXPECT_EQ(ExpandBodyTags("%FACEINFO%;%TextureName%", face),
              "Brush: 2 - Face: 7 - Group: %TextureID% - Texture: %Transparency%.jpg;%Transparency%.jpg");
}

TEST(ExpandHeadTags, ReplacesOnlyTheVersionTag)
{
    EXPECT_EQ(ExpandHeadTags("//%qfinfo%\r\n%QFINFO% %Normal.X%"), "//" + VersionLine() + "\r\n" + VersionLine() + " %Normal.X%");
    // rfind with start position 0 can match only at the beginning, so this is a test for the
    // prefix; the rest of the line is left open.
    EXPECT_EQ(VersionLine().rfind("Quillform v1.3.0 - ", 0), 0u);
}

TEST(DefaultTemplates, HoldTheirLinesEachEndedByCrLf)
{
    const CodeTemplate& cpp = DefaultCppCode();
    EXPECT_EQ(cpp.Head, "//%QFINFO%\r\nvoid qfMakeObject(void) {\r\n    glBegin(GL_TRIANGLES);\r\n");
    EXPECT_EQ(cpp.Foot, "    glEnd();\r\n}\r\n");
    EXPECT_EQ(cpp.Body.rfind("        //%FACEINFO%\r\n        glNormal3f(%Normal.X%, %Normal.Y%, %Normal.Z%);\r\n", 0), 0u);
    const CodeTemplate& vb = DefaultVBCode();
    EXPECT_EQ(vb.Head, "'%QFINFO%\r\nPublic Sub qfMakeObject()\r\n    glBegin bmTriangles\r\n");
    EXPECT_EQ(vb.Foot, "    glEnd\r\nEnd Sub\r\n");
    for (const std::string* body : {&cpp.Body, &vb.Body}) {
        size_t lines = 0;
        // Continues 2 characters after each match, past the pair just counted. The eight lines are
        // the face comment, the normal, and a texture coordinate and a vertex for each of three
        // corners.
        for (size_t at = body->find("\r\n"); at != std::string::npos; at = body->find("\r\n", at + 2)) {
            ++lines;
        }
        EXPECT_EQ(lines, 8u);
        EXPECT_EQ(body->substr(body->size() - 2), "\r\n");
    }
    EXPECT_NE(vb.Body.find("        glVertex3f %Vertex3.X%, %Vertex3.Y%, %Vertex3.Z%\r\n"), std::string::npos);
}

// Compares both bodies in full, so a tag swapped between two corners is caught even when the
// length stays the same. The C++ body is 15 characters longer: one more for its comment mark and
// two for the closing ");" on each of seven lines.
TEST(DefaultTemplates, BodiesHoldEveryTagInPlace)
{
    EXPECT_EQ(DefaultVBCode().Body,
              "        '%FACEINFO%\r\n"
              "        glNormal3f %Normal.X%, %Normal.Y%, %Normal.Z%\r\n"
              "        glTexCoord2f %Coord1.U%, %Coord1.V%\r\n"
              "        glVertex3f %Vertex1.X%, %Vertex1.Y%, %Vertex1.Z%\r\n"
              "        glTexCoord2f %Coord2.U%, %Coord2.V%\r\n"
              "        glVertex3f %Vertex2.X%, %Vertex2.Y%, %Vertex2.Z%\r\n"
              "        glTexCoord2f %Coord3.U%, %Coord3.V%\r\n"
              "        glVertex3f %Vertex3.X%, %Vertex3.Y%, %Vertex3.Z%\r\n");
    EXPECT_EQ(DefaultCppCode().Body,
              "        //%FACEINFO%\r\n"
              "        glNormal3f(%Normal.X%, %Normal.Y%, %Normal.Z%);\r\n"
              "        glTexCoord2f(%Coord1.U%, %Coord1.V%);\r\n"
              "        glVertex3f(%Vertex1.X%, %Vertex1.Y%, %Vertex1.Z%);\r\n"
              "        glTexCoord2f(%Coord2.U%, %Coord2.V%);\r\n"
              "        glVertex3f(%Vertex2.X%, %Vertex2.Y%, %Vertex2.Z%);\r\n"
              "        glTexCoord2f(%Coord3.U%, %Coord3.V%);\r\n"
              "        glVertex3f(%Vertex3.X%, %Vertex3.Y%, %Vertex3.Z%);\r\n");
}

}  // namespace
