// Exported files opened by third-party readers: assimp's command-line tool and lib3ds.
#include "export/mExport.h"

#include "export/ExportScenes.h"
#include "export/mSave3DSObject.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

#if QF_HAVE_LIB3DS
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#endif

namespace {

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
        Save3DS = Save3DSState{};
        UseTextures(TwoTextureTable());
    }

    std::string ExportScene(const char* name)
    {
        const std::string path = (folder_.Path() / name).string();
        EXPECT_TRUE(Export3DSToFile(path, false));
        return path;
    }

private:
    TempFolder folder_;
};

bool HaveProgram(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

int Count(const std::string& text, const char* label)
{
    std::smatch match;
    const std::regex pattern(std::string("\n") + label + ":\\s+(\\d+)");
    return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

void ExpectAssimpReads(const std::string& path, const Expected& e)
{
    const std::string out = RunCommand("assimp info '" + path + "' -r 2>/dev/null");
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
    ExpectAssimpReads(ExportScene("box.3ds"), {1, 1, 36, 12});

    InitBrushArrays();
    AddTwoTextureBox();
    const std::string two = ExportScene("two.3ds");
    ExpectAssimpReads(two, {3, 3, 36, 12});
    const std::string out = RunCommand("assimp info '" + two + "' -r 2>/dev/null");
    EXPECT_NE(out.find("Texture Refs:\n    'wood.jpg'\n    'wood.jpg'\n    'stone.png'"), std::string::npos) << out;

    InitBrushArrays();
    AddTriangleStrip(25000);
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
        const char* Texture;
    } want[] = {{"MATER000", 0.0f, "wood.jpg"}, {"MATER001", 0.5f, "wood.jpg"}, {"MATER002", 0.0f, "stone.png"}};
    size_t i = 0;
    for (Lib3dsMaterial* m = file->materials; m != nullptr; m = m->next, ++i) {
        ASSERT_LT(i, std::size(want));
        EXPECT_STREQ(m->name, want[i].Name);
        EXPECT_FLOAT_EQ(m->transparency, want[i].Transparency);
        EXPECT_STREQ(m->texture1_map.name, want[i].Texture);
    }
    EXPECT_EQ(i, 3u);
    size_t meshes = 0;
    size_t faces = 0;
    for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next, ++meshes) {
        EXPECT_EQ(mesh->texels, mesh->points);
        faces += mesh->faces;
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            EXPECT_STREQ(mesh->faceL[f].material, want[meshes].Name);
        }
    }
    EXPECT_EQ(meshes, 3u);
    EXPECT_EQ(faces, 12u);
    lib3ds_file_free(file);
}

TEST_F(ReadersTest, Lib3dsLoadsTheBareFileOfAnEmptyScene)
{
    Lib3dsFile* file = lib3ds_file_load(ExportScene("empty.3ds").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->materials, nullptr);
    EXPECT_EQ(file->meshes, nullptr);
    lib3ds_file_free(file);
}

#else

TEST_F(ReadersTest, Lib3dsSeesMaterialsTransparencyAndTextureNames)
{
    GTEST_SKIP() << "lib3ds (lib3ds-dev) was not found at configure time";
}

#endif

}  // namespace
