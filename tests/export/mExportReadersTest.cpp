// Exported files opened by their real consumers: assimp's command-line tool and lib3ds
// for the 3DS files, the C++ compiler for the source-code text.
#include "export/mExport.h"

#include "export/ExportScenes.h"
#include "export/mCodeTemplate.h"
#include "export/mSave3DSObject.h"
#include "support/CompileCheck.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#if QF_HAVE_LIB3DS
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#endif

namespace {

// Totals over the whole scene, in the order used by the brace lists below: {3, 3, 36, 12} means 3
// meshes, 3 materials, 36 vertices and 12 faces.
struct Expected {
    int Meshes;
    int Materials;
    int Vertices;
    int Faces;
};

class ReadersTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The writer state is global and outlives a test, so it is replaced before anything is
        // exported.
        Save3DS = Save3DSState{};
        UseTextures(TwoTextureTable());
    }

    // A failed export is recorded but the path is still returned, so the reader that follows
    // reports its own failure as well.
    std::string ExportScene(const char* name)
    {
        const std::string path = (folder_.Path() / name).string();
        EXPECT_TRUE(Export3DSToFile(path, /*useShortName=*/false));
        return path;
    }

private:
    TempFolder folder_;
};

// Reads one number from assimp's report. The newline in the pattern ties the label to the start of
// a line, and a label that is not found gives -1, which no expected count equals. The label goes
// into the pattern unescaped, so it must hold no regex characters.
int Count(const std::string& text, const char* label)
{
    std::smatch match;
    const std::regex pattern(std::string("\n") + label + ":\\s+(\\d+)");
    return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

void ExpectAssimpReads(const std::string& path, const Expected& e)
{
    const std::string out = RunCommand("assimp info '" + path + "' -r 2>/dev/null");
    // A fatal failure here leaves only this helper; the calling test goes on with its next scene.
    ASSERT_NE(out.find("Importing file ...                   OK"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "Meshes"), e.Meshes);
    EXPECT_EQ(Count(out, "Materials"), e.Materials);
    EXPECT_EQ(Count(out, "Vertices"), e.Vertices);
    EXPECT_EQ(Count(out, "Faces"), e.Faces);
}

TEST_F(ReadersTest, AssimpOpensEveryExportedScene)
{
    if (!HaveProgram("assimp")) {
        GTEST_SKIP() << "assimp (assimp-utils) is not installed";
    }
    AddUnitBox();
    // Flat faces share no corners, so 12 triangles give 12 * 3 = 36 vertices.
    ExpectAssimpReads(ExportScene("box.3ds"), {1, 1, 36, 12});

    // The scene is emptied between exports; otherwise the earlier box would be counted in the next
    // file.
    InitBrushArrays();
    AddTwoTextureBox();
    const std::string two = ExportScene("two.3ds");
    // Opaque wood, half transparent wood and stone are three materials, and each material starts
    // its own mesh.
    ExpectAssimpReads(two, {3, 3, 36, 12});
    const std::string out = RunCommand("assimp info '" + two + "' -r 2>/dev/null");
    EXPECT_NE(out.find("Texture Refs:\n    'wood.jpg'\n    'wood.jpg'\n    'stone.png'"), std::string::npos) << out;

    InitBrushArrays();
    AddTriangleStrip(25000);
    // An object holds at most 10000 triangles, so one material still gives three meshes: 10000,
    // 10000 and 5000.
    ExpectAssimpReads(ExportScene("many.3ds"), {3, 1, 75000, 25000});

    // assimp refuses a scene without faces ("The mesh is empty"): the bare file is for
    // lib3ds and the strict checker only.
}

#if QF_HAVE_LIB3DS

TEST_F(ReadersTest, Lib3dsSeesMaterialsTransparencyAndTextureNames)
{
    AddTwoTextureBox();
    Lib3dsFile* file = lib3ds_file_load(ExportScene("two.3ds").c_str());
    ASSERT_NE(file, nullptr);
    struct Want {
        const char* Name;
        float Transparency;
        // The list follows the order of first use in the scene. Wood stands twice because its two
        // uses differ in transparency, and 50 percent is read back as 0.5.
        const char* Texture;
    } want[] = {{"MATER000", 0.0f, "wood.jpg"}, {"MATER001", 0.5f, "wood.jpg"}, {"MATER002", 0.0f, "stone.png"}};
    size_t i = 0;
    for (Lib3dsMaterial* m = file->materials; m != nullptr; m = m->next, ++i) {
        // Stops before want is read past its end if the file holds too many materials; the check
        // after the loop catches too few.
        ASSERT_LT(i, std::size(want));
        EXPECT_STREQ(m->name, want[i].Name);
        EXPECT_FLOAT_EQ(m->transparency, want[i].Transparency);
        EXPECT_STREQ(m->texture1_map.name, want[i].Texture);
    }
    EXPECT_EQ(i, 3u);
    size_t meshes = 0;
    size_t faces = 0;
    for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next, ++meshes) {
        // Every vertex needs its own mapping coordinate, so both counts must agree.
        EXPECT_EQ(mesh->texels, mesh->points);
        faces += mesh->faces;
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            // With one mesh per material, the position of a mesh in the file also selects its
            // expected material.
            EXPECT_STREQ(mesh->faceL[f].material, want[meshes].Name);
        }
    }
    EXPECT_EQ(meshes, 3u);
    EXPECT_EQ(faces, 12u);
    lib3ds_file_free(file);
}

TEST_F(ReadersTest, Lib3dsLoadsTheBareFileOfAnEmptyScene)
{
    // Nothing was added to the scene, so the file must load with both lists empty.
    Lib3dsFile* file = lib3ds_file_load(ExportScene("empty.3ds").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->materials, nullptr);
    EXPECT_EQ(file->meshes, nullptr);
    lib3ds_file_free(file);
}

#else

TEST_F(ReadersTest, Lib3dsSeesMaterialsTransparencyAndTextureNames)
{
    // Keeps the test visible as skipped in a build without the library.
    GTEST_SKIP() << "lib3ds (lib3ds-dev) was not found at configure time";
}

#endif

// ---- Source-code text through the compiler -----------------------------------------

// Switches the process to a locale whose decimal point is a comma, building one with
// localedef into a temporary folder when none is installed.
class CommaLocale {
public:
    // An installed locale is tried first. If neither that nor building one works, active_ stays
    // false and the test can skip.
    CommaLocale()
    {
        if (Try("de_DE.UTF-8")) {
            return;
        }
        // A non-zero exit code alone is not taken as failure: localedef may report warnings and
        // still write the locale, so the folder is looked for too.
        if (std::system(("localedef -i de_DE -f UTF-8 '" + folder_.Str() + "de_DE.UTF-8' >/dev/null 2>&1").c_str()) != 0 &&
            !std::filesystem::exists(folder_.Path() / "de_DE.UTF-8")) {
            return;
        }
        // Must be set before the second attempt, because setlocale looks in this folder for the
        // locale just built.
        setenv("LOCPATH", folder_.Path().c_str(), 1);
        locpath_ = true;
        Try("de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        // The locale belongs to the whole process, so later tests would print commas without this
        // reset.
        std::setlocale(LC_ALL, "C");
        if (locpath_) {
            unsetenv("LOCPATH");
        }
    }
    // One object stands for one process-wide switch; a copy's destructor would end it while the
    // other still relied on it.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }
    // The environment that gives a child process the same locale.
    std::string Env() const
    {
        // Each setting ends with a space so that a command can follow it directly.
        std::string env = "LC_ALL=de_DE.UTF-8 ";
        if (locpath_) {
            env += "LOCPATH='" + folder_.Str() + "' ";
        }
        return env;
    }

private:
    bool Try(const char* name)
    {
        // Success of setlocale is not enough; the decimal point itself is checked, so a locale of
        // this name with a point does not count.
        active_ = std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',';
        return active_;
    }

    TempFolder folder_;
    bool locpath_ = false;
    bool active_ = false;
};

// Inherits the reset and the two-texture table, but needs a folder of its own because the one in
// ReadersTest is private.
class CompileTest : public ReadersTest {
protected:
    // Exports the C++ template for a box with fractional corners and compiles the result.
    void ExpectDefaultCppCompiles(const std::string& env)
    {
        InitBrushArrays();
        // Fractions such as 0.25 make the decimal sign matter: printed as 0,25 it would turn one
        // argument of glVertex3f into two.
        const int32_t b = CreatePrismBrush(Vec3{0.25f, 0, 0.5f}, Vec3{1.75f, 0, 1.625f}, 4);
        BrushAt(b).Group = "Crate";
        for (Face& f : BrushAt(b).Faces) {
            f.TextureIndex = 1;
        }
        const std::string path = folder_.Str() + "object.cpp";
        const CodeTemplate& cpp = DefaultCppCode();
        ASSERT_TRUE(ExportSourceCodeToFile(path, cpp.Head, cpp.Body, cpp.Foot));
        const std::string text = ReadFileBytes(path);
        // Checks the text apart from the compiler: points as decimal signs and no trailing zeros,
        // whatever the locale.
        EXPECT_NE(text.find("glVertex3f(0.25, 0, 0.5);"), std::string::npos) << text;
        const std::string diagnostics = CompileGLCode(path, env);
        EXPECT_NE(diagnostics.find("exit=0"), std::string::npos) << diagnostics << text;
    }

    TempFolder folder_;
};

TEST_F(CompileTest, DefaultCppCodeCompilesUnderTheCLocale)
{
    if (!HaveProgram("g++")) {
        GTEST_SKIP() << "no g++";
    }
    // Set explicitly so that the result does not depend on the locale the process runs in.
    std::setlocale(LC_ALL, "C");
    ExpectDefaultCppCompiles("LC_ALL=C ");
}

TEST_F(CompileTest, DefaultCppCodeCompilesUnderADecimalCommaLocale)
{
    if (!HaveProgram("g++")) {
        GTEST_SKIP() << "no g++";
    }
    CommaLocale comma;
    if (!comma.Active()) {
        GTEST_SKIP() << "no decimal-comma locale: install the locales package";
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    // Proves that printf really writes commas in this process; without it the test could pass
    // without testing anything.
    ASSERT_STREQ(buffer, "1,5");
    ExpectDefaultCppCompiles(comma.Env());
}

}  // namespace
