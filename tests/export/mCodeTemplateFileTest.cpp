// The code-template file: its exact bytes, its round trip and the damaged files that must
// leave the template as it was. Also the dialog's preview of the built-in templates.
#include "export/mCodeTemplateFile.h"

#include "core/modFileIO.h"
#include "platform/VersionLine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string Long(int32_t n)
{
    // The length is written lowest byte first, so 100 becomes the bytes 100, 0, 0, 0. The unsigned
    // copy gives negative lengths a defined bit pattern: -1 becomes four bytes of 255.
    const auto v = static_cast<uint32_t>(n);
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// One part as the file stores it, the length and then the raw bytes without a terminator. "head"
// takes 4 + 4 = 8 bytes.
std::string Str(const std::string& s) { return Long(static_cast<int32_t>(s.size())) + s; }

// All three parts are filled, so a failed read that had already stored one of them would show.
const CodeTemplate Untouched{"old head", "old body", "old foot"};

}  // namespace

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// in the namespace of CodeTemplate. PrintToString escapes the control characters, so a difference
// in line ends is visible in a failure message.
void PrintTo(const CodeTemplate& code, std::ostream* out)
{
    *out << ::testing::PrintToString(code.Head) << " / " << ::testing::PrintToString(code.Body) << " / "
         << ::testing::PrintToString(code.Foot);
}

namespace {

TEST(CodeTemplateFile, EmptyTemplateIsTheTagAndThreeZeroLengths)
{
    TempFolder folder;
    const std::string path = folder.Str() + "empty.qfcode";
    ASSERT_TRUE(SaveCodeTemplate(path, CodeTemplate{}));
    EXPECT_EQ(ReadFileBytes(path), std::string("CODE") + Long(0) + Long(0) + Long(0));

    // Starting from filled parts shows that loading empty ones really overwrites them.
    CodeTemplate code = Untouched;
    ASSERT_EQ(LoadCodeTemplate(path, code), CodeTemplateLoad::OK);
    EXPECT_EQ(code, CodeTemplate{});
}

TEST(CodeTemplateFile, BuiltInTemplatesHaveTheirSizes)
{
    struct Case {
        const char* Name;
        const CodeTemplate& Code;
        // File is the sum of the three parts plus 16 bytes, 4 for the tag and 4 for each length:
        // 67 + 400 + 17 + 16 = 500 for the C++ template.
        size_t Head, Body, Foot, File;
    } cases[] = {
        {"Default C++ Code", DefaultCppCode(), 67, 400, 17, 500},
        {"Default VB Code", DefaultVBCode(), 63, 385, 20, 484},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        EXPECT_EQ(c.Code.Head.size(), c.Head) << c.Name;
        EXPECT_EQ(c.Code.Body.size(), c.Body) << c.Name;
        EXPECT_EQ(c.Code.Foot.size(), c.Foot) << c.Name;
        const std::string path = folder.Str() + "t.qfcode";
        ASSERT_TRUE(SaveCodeTemplate(path, c.Code));
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes.size(), c.File) << c.Name;
        EXPECT_EQ(bytes, "CODE" + Str(c.Code.Head) + Str(c.Code.Body) + Str(c.Code.Foot)) << c.Name;
    }
}

TEST(CodeTemplateFile, SaveOpenSaveGivesTheSameBytes)
{
    TempFolder folder;
    // Every byte value once, CR LF and a lone LF among them.
    std::string odd;
    // The zero byte would end a C string early, and the line-end bytes would be altered by
    // text-mode file access, so both the reading and the writing must be binary.
    for (int i = 0; i < 256; ++i) {
        odd.push_back(static_cast<char>(i));
    }
    const CodeTemplate original{DefaultCppCode().Head, odd, "a\nb\r\n"};
    ASSERT_TRUE(SaveCodeTemplate(folder.Str() + "1.qfcode", original));
    CodeTemplate read;
    ASSERT_EQ(LoadCodeTemplate(folder.Str() + "1.qfcode", read), CodeTemplateLoad::OK);
    ASSERT_TRUE(SaveCodeTemplate(folder.Str() + "2.qfcode", read));
    EXPECT_EQ(ReadFileBytes(folder.Str() + "1.qfcode"), ReadFileBytes(folder.Str() + "2.qfcode"));
    EXPECT_EQ(read.Body, odd);
}

TEST(CodeTemplateFile, TagIsMatchedInAnyCase)
{
    for (const char* tag : {"CODE", "code", "CoDe"}) {
        CodeTemplate code = Untouched;
        EXPECT_TRUE(ReadCodeTemplate(Bytes(tag + Str("h") + Str("b") + Str("f")), code)) << tag;
        EXPECT_EQ(code, (CodeTemplate{"h", "b", "f"})) << tag;
    }
}

TEST(CodeTemplateFile, DamagedFilesLeaveTheTemplateAsItWas)
{
    // The damage moves from the tag to the last part. In the later cases a valid head, or head and
    // body, comes before the fault, so the reader must not hand over any part until all three have
    // been read. The largest length would overflow a signed 32-bit sum of position and length. A
    // body length of 100 meets only the 8 bytes that are left.
    struct Case {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"no bytes", ""},
        {"three bytes", "COD"},
        {"tag only", "CODE"},
        {"half a length", "CODE" + Long(0).substr(0, 2)},
        {"negative head length", "CODE" + Long(-1) + Str("") + Str("")},
        {"head length past the end", "CODE" + Long(5) + "abc"},
        {"largest head length", "CODE" + Long(0x7FFFFFFF) + "abc"},
        {"body length past the end", "CODE" + Str("head") + Long(100) + "body" + Str("")},
        {"negative foot length", "CODE" + Str("head") + Str("body") + Long(-5) + "foot"},
        {"no foot", "CODE" + Str("head") + Str("body")},
        {"wrong tag", "CODX" + Str("") + Str("") + Str("")},
        {"tag of another file", "QFCS" + Str("") + Str("") + Str("")},
    };
    for (const Case& c : cases) {
        CodeTemplate code = Untouched;
        EXPECT_FALSE(ReadCodeTemplate(Bytes(c.Bytes), code)) << c.Name;
        EXPECT_EQ(code, Untouched) << c.Name;
    }
    CodeTemplate code = Untouched;
    // A null pointer with size zero counts as an empty file and is refused like one.
    EXPECT_FALSE(ReadCodeTemplate(nullptr, 0, code));
}

TEST(CodeTemplateFile, LoadTellsAMissingFileFromADamagedOne)
{
    TempFolder folder;
    CodeTemplate code = Untouched;
    EXPECT_EQ(LoadCodeTemplate(folder.Str() + "missing.qfcode", code), CodeTemplateLoad::Unreadable);
    // The head claims 9 bytes and only one follows. The file can be read but its content is wrong,
    // hence Invalid and not Unreadable.
    WriteFileBytes(folder.Path() / "short.qfcode", "CODE" + Long(9) + "x");
    EXPECT_EQ(LoadCodeTemplate(folder.Str() + "short.qfcode", code), CodeTemplateLoad::Invalid);
    EXPECT_EQ(code, Untouched);
}

TEST(CodeTemplateFile, FailedSaveKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.Str() + "t.qfcode";
    ASSERT_TRUE(SaveCodeTemplate(path, DefaultVBCode()));
    // Makes the save fail at its write step. The hook sits in the shared FileIO, so it is removed
    // again before anything else is saved.
    FileIO.FailSaveAt = [](SaveStep step) { return step == SaveStep::Write; };
    EXPECT_FALSE(SaveCodeTemplate(path, CodeTemplate{}));
    FileIO.FailSaveAt = nullptr;
    // 484 bytes is the size of the built-in VB template; the empty one that failed to save would
    // have left 16.
    EXPECT_EQ(ReadFileBytes(path).size(), 484u);
}

// ---- Preview -----------------------------------------------------------------------

TEST(CodePreviewText, FillsTheBuiltInTemplatesWithTheTestTriangle)
{
    // Both previews contain this same line; only the comment mark in front of it differs between
    // the languages.
    const std::string info = "Brush: 1 - Face: 1 - Group: TestGroup - Texture: TestTexture";
    EXPECT_EQ(CodePreviewText(DefaultCppCode()),
              "//" + VersionLine() +
                  "\r\n"
                  "void qfMakeObject(void) {\r\n"
                  "    glBegin(GL_TRIANGLES);\r\n"
                  "        //" +
                  info +
                  "\r\n"
                  "        glNormal3f(0, 1, 0);\r\n"
                  "        glTexCoord2f(0, 0);\r\n"
                  "        glVertex3f(-1, 1, 0);\r\n"
                  "        glTexCoord2f(0, 1);\r\n"
                  "        glVertex3f(-1, 0, 0);\r\n"
                  "        glTexCoord2f(1, 1);\r\n"
                  "        glVertex3f(1, 0, 0);\r\n"
                  "    glEnd();\r\n"
                  "}\r\n");
    EXPECT_EQ(CodePreviewText(DefaultVBCode()),
              "'" + VersionLine() +
                  "\r\n"
                  "Public Sub qfMakeObject()\r\n"
                  "    glBegin bmTriangles\r\n"
                  "        '" +
                  info +
                  "\r\n"
                  "        glNormal3f 0, 1, 0\r\n"
                  "        glTexCoord2f 0, 0\r\n"
                  "        glVertex3f -1, 1, 0\r\n"
                  "        glTexCoord2f 0, 1\r\n"
                  "        glVertex3f -1, 0, 0\r\n"
                  "        glTexCoord2f 1, 1\r\n"
                  "        glVertex3f 1, 0, 0\r\n"
                  "    glEnd\r\n"
                  "End Sub\r\n");
}

TEST(CodePreviewText, JoinsThePartsWithNothingBetween)
{
    // Each part has its own tags. The version tag is replaced in the head in any case but stays as
    // it is in the foot, and the three adjacent body tags give 1, TestTexture and 0 with nothing
    // between them.
    EXPECT_EQ(CodePreviewText(CodeTemplate{"H%qfinfo%", "B%TextureID%%TextureName%%Transparency%", "F%QFINFO%"}),
              "H" + VersionLine() + "B1TestTexture0F%QFINFO%");
    EXPECT_EQ(CodePreviewText(CodeTemplate{}), "");
}

}  // namespace
