/*
 * Runs the 3DS and source-code exports on small hand-built scenes and checks what they write. The
 * 3DS tests write to a temporary folder and read the bytes back with Check3DS, whose Problem must
 * be empty before materials, objects and corners are compared. The command tests replace the save
 * dialog and record the message boxes, so they also cover the questions asked and the effect of a
 * cancel or a failed write. The scene, the 3DS writer and the material list are shared state,
 * which the fixture resets before each test.
 */
#include "export/mExport.h"

#include "core/mFileOpenSave.h"
#include "export/ExportScenes.h"
#include "export/mCodeTemplate.h"
#include "export/mSave3DSObject.h"
#include "platform/VersionLine.h"
#include "support/Check3DS.h"
#include "support/MessageBoxRecorder.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

// Keeps the order of the objects in the file, so comparing the result checks their order as well
// as their sizes.
std::vector<size_t> FaceCounts(const Checked3DS& file)
{
    std::vector<size_t> counts;
    for (const Checked3DSObject& o : file.Objects) {
        counts.push_back(o.Faces.size());
    }
    return counts;
}

class ExportTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The writer and the export materials are kept outside the fixture, so whatever an earlier
        // test collected is cleared here.
        Save3DS = Save3DSState{};
        ResetExportMaterials();
    }
    void TearDown() override
    {
        // The dialog answer set by AnswerSaveDialog holds this fixture's address and must not
        // outlive it.
        CoreServices.ShowSaveDialog = nullptr;
        SceneTest::TearDown();
    }

    Checked3DS Export3DS(bool useShortName = false)
    {
        const auto path = folder_.Path() / "out.3ds";
        // This is an EXPECT because an ASSERT can't be used in a function that returns a value;
        // after a failure the file is still read and checked.
        EXPECT_TRUE(Export3DSToFile(path.string(), useShortName));
        return Check3DS(ReadFileBytes(path));
    }

    // Answers every save dialog with `path` (cancel when empty) and records the requests.
    void AnswerSaveDialog(const std::string& path)
    {
        // The path is captured by value, since callers pass temporaries. The string chosen works
        // both ways: it comes in with the proposed name, which is recorded first, and goes out
        // with the answer.
        CoreServices.ShowSaveDialog = [this, path](const FileDialogRequest& request, std::string& chosen) {
            Requests.push_back(request);
            Proposed.push_back(chosen);
            chosen = path;
            return !path.empty();
        };
    }

    std::string Out(const char* name) const { return (folder_.Path() / name).string(); }

    std::vector<FileDialogRequest> Requests;
    std::vector<std::string> Proposed;

private:
    TempFolder folder_;
};

TEST_F(ExportTest, BoxBecomesOneMaterialAndOneObjectWithZUpCorners)
{
    AddUnitBox();
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    ASSERT_EQ(file.Materials.size(), 1u);
    EXPECT_EQ(file.Materials[0].TextureFile, "");
    EXPECT_EQ(file.Materials[0].Ambient, (std::array<uint8_t, 3>{128, 128, 128}));
    EXPECT_EQ(file.Materials[0].Diffuse, (std::array<uint8_t, 3>{192, 192, 192}));
    EXPECT_EQ(file.Materials[0].Specular, (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(file.Materials[0].Shininess, 25);
    EXPECT_EQ(file.Materials[0].ShinStrength, 5);
    ASSERT_EQ(file.Objects.size(), 1u);
    const Checked3DSObject& o = file.Objects[0];
    EXPECT_EQ(o.Name, "QFEO0000");
    ASSERT_EQ(o.Faces.size(), 12u);
    // Flat faces share no corners, so 12 triangles take 12 * 3 = 36 vertices, each with its own
    // mapping pair.
    EXPECT_EQ(o.Vertices.size(), 36u);
    EXPECT_EQ(o.MapCoords.size(), 36u);
    // Flat faces: every corner is written in face order as (X, -Z, Y).
    const Brush& brush = BrushAt(0);
    for (size_t f = 0; f < 12; ++f) {
        for (size_t c = 0; c < 3; ++c) {
            const Vec3 p = brush.Vertices[static_cast<size_t>(brush.Faces[f].V[c])].Position;
            const auto& written = o.Vertices[o.Faces[f][c]];
            // The file has Z up: a corner at (1, 2, 3) is written as (1, -3, 2). Adding 0.0f turns
            // a negative zero into a plain one, which matters only for the printed value, as both
            // compare equal.
            EXPECT_EQ(written, (std::array<float, 3>{p.X, -p.Z + 0.0f, p.Y}));
            EXPECT_EQ(o.MapCoords[o.Faces[f][c]], (std::array<float, 2>{brush.Faces[f].UV[c].U, brush.Faces[f].UV[c].V}));
        }
    }
}

TEST_F(ExportTest, MaterialsPerTextureAndTransparencyInOrderOfFirstUse)
{
    UseTextures(TwoTextureTable());
    AddTwoTextureBox();
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    ASSERT_EQ(file.Materials.size(), 3u);
    EXPECT_EQ(file.Materials[0].TextureFile, "wood.jpg");
    EXPECT_EQ(file.Materials[1].TextureFile, "wood.jpg");
    EXPECT_EQ(file.Materials[1].Transparency, 50);
    EXPECT_EQ(file.Materials[2].TextureFile, "stone.png");
    // Faces 0 to 5 are wood and 6 to 11 are stone. Face 3 is wood at transparency 50 and needs its
    // own material, which leaves 5 opaque wood faces, 1 half transparent one and 6 of stone.
    EXPECT_EQ(FaceCounts(file), (std::vector<size_t>{5, 1, 6}));
    EXPECT_EQ(file.Objects.at(2).Name, "QFEO0002");
}

TEST_F(ExportTest, TexturesOfOneFileNameShareAMaterialAndLoseNoTriangle)
{
    TextureTable table = TwoTextureTable();
    table.Add(TextureEntry{"Wood again", "WOOD.JPG", 64, 64});
    UseTextures(table);
    AddTwoTextureBox();
    // Texture 3 differs from texture 1 only in the case of its file name, so face 1 must stay in
    // the first object: faces 0, 1, 2, 4 and 5 make 5.
    BrushAt(0).Faces[1].TextureIndex = 3;
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    EXPECT_EQ(file.Materials.size(), 3u);
    EXPECT_EQ(file.FaceCount(), 12u);
    EXPECT_EQ(file.Objects[0].Faces.size(), 5u);
}

TEST_F(ExportTest, ShortNamesForFoundTexturesAndNoMapForMissingOnes)
{
    TempProgramFolder programFolder;
    std::filesystem::create_directories(programFolder.Path() / TextureFolderName);
    TextureTable table = DefaultTextureTable();
    table.Add(TextureEntry{"Long", "a long texture name.jpg", 64, 64});
    table.Add(TextureEntry{"Gone", "missing texture.jpg", 64, 64});
    // One byte is enough here: the file has to be found under its name, not read as a picture.
    WriteFileBytes(programFolder.Path() / TextureFolderName / "a long texture name.jpg", "x");
    UseTextures(table);
    const int32_t b = AddUnitBox();
    for (int32_t f = 0; f < 12; ++f) {
        BrushAt(b).Faces[static_cast<size_t>(f)].TextureIndex = f % 3;  // 0, found, missing
    }
    const Checked3DS file = Export3DS(/*useShortName=*/true);
    ASSERT_EQ(file.Problem, "");
    ASSERT_EQ(file.Materials.size(), 2u);
    EXPECT_EQ(file.Materials[0].TextureFile, "");
    // The short form drops the spaces, takes the first six letters in capitals and adds ~1, so "a
    // long texture name" becomes ALONGT~1.
    EXPECT_EQ(file.Materials[1].TextureFile, "ALONGT~1.JPG");
    EXPECT_EQ(file.FaceCount(), 12u);
    // A missing texture gets no map, so its faces fall into the same material as those with
    // texture 0: four of each make 8.
    EXPECT_EQ(file.Objects[0].Faces.size(), 8u);
}

TEST_F(ExportTest, ManyTrianglesAreCutIntoObjectsOfTenThousand)
{
    AddTriangleStrip(25000);
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    // All the triangles have one material, so the cut comes from the size alone. 3DS counts an
    // object's vertices in 16 bits, and 10000 flat triangles need 30000, which fits.
    EXPECT_EQ(FaceCounts(file), (std::vector<size_t>{10000, 10000, 5000}));
    EXPECT_EQ(file.Objects.at(2).Name, "QFEO0002");
}

TEST_F(ExportTest, EmptyAndAllInvisibleScenesGiveTheBareFile)
{
    Checked3DS file = Export3DS();
    EXPECT_EQ(file.Problem, "");
    AddUnitBox();
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = true;
    }
    // The second export starts from a scene that has a brush but no visible face, and must end as
    // bare as the one from the empty scene.
    file = Export3DS();
    EXPECT_EQ(file.Problem, "");
    EXPECT_TRUE(file.Materials.empty());
    EXPECT_TRUE(file.Objects.empty());
    EXPECT_EQ(Get3DSFileSize(), 42u);
}

TEST_F(ExportTest, TransparencyIsClampedAndOnlySmoothOneSmooths)
{
    AddUnitBox();
    std::vector<Face>& faces = BrushAt(0).Faces;
    faces[0].Transparency = 150;
    faces[1].Transparency = -5;
    // If this were cut to 16 bits it would become 50 and make a third material. Clamped to 100 it
    // joins face 0, while -5 becomes 0 and joins the untouched faces, so two materials remain.
    faces[2].Transparency = 65536 + 50;
    for (Face& f : faces) {
        f.Smooth = 2;
    }
    // Only the value 1 means smooth. The other faces keep 2 and must be written as flat.
    faces[3].Smooth = 1;
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    ASSERT_EQ(file.Materials.size(), 2u);
    EXPECT_EQ(file.Materials[0].Transparency, 100);
    EXPECT_EQ(file.Materials[1].Transparency, 0);
    const Checked3DSObject& opaque = file.Objects.at(1);
    EXPECT_EQ(opaque.Material, "MATER001");
    size_t smooth = 0;
    // The sum is 1 only if a single face has smoothing group 1 and the others have 0.
    for (uint32_t s : opaque.SmoothGroups) {
        smooth += s;
    }
    EXPECT_EQ(smooth, 1u);
}

TEST_F(ExportTest, SmoothFacesShareOnlyCornersOfEqualPositionAndMapping)
{
    AddUnitBox();
    for (Face& f : BrushAt(0).Faces) {
        f.Smooth = 1;
    }
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    const Checked3DSObject& o = file.Objects.at(0);
    // Without sharing there would be 36 vertices, so a smaller number shows that equal corners
    // were merged.
    EXPECT_LT(o.Vertices.size(), 36u);
    for (size_t i = 0; i < o.Vertices.size(); ++i) {
        for (size_t j = i + 1; j < o.Vertices.size(); ++j) {
            // No two vertices may agree in both position and mapping, as they should then have
            // been one. Agreeing in just one of them is allowed, because a vertex carries only one
            // mapping pair.
            EXPECT_FALSE(o.Vertices[i] == o.Vertices[j] && o.MapCoords[i] == o.MapCoords[j]) << i << " " << j;
        }
    }
}

TEST_F(ExportTest, SmoothBoxConeAndSpherePassTheChecker)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 0, 1}, 6);
    CreateConeBrush(Vec3{2, 0, 0}, Vec3{3, 0, 1}, 8);
    CreateSphereBrush(Vec3{4, 0, 0}, Vec3{5, 0, 1}, 8);
    size_t faces = 0;
    for (Brush& brush : Scene.Brushes) {
        for (Face& f : brush.Faces) {
            f.Smooth = 1;
        }
        faces += brush.Faces.size();
    }
    const Checked3DS file = Export3DS();
    ASSERT_EQ(file.Problem, "");
    EXPECT_EQ(file.FaceCount(), faces);
    // Three vertices per face is the count without any sharing, so the smooth faces must stay
    // below it.
    EXPECT_LT(file.Objects.at(0).Vertices.size(), 3 * faces);
}

TEST_F(ExportTest, DefaultFileNameReplacesTheExtensionOfTheFileNameOnly)
{
    // The rows cover a normal extension, an empty name that stays empty, a dot in a folder name
    // that is no extension, a name without extension, and a name with two dots that loses only the
    // last part.
    struct Case {
        const char* Object;
        const char* Proposed;
    } cases[] = {{"/work/crate.qfobject", "/work/crate.3ds"},
                 {"", ""},
                 {"/home/u/my.models/crate", "/home/u/my.models/crate.3ds"},
                 {"crate", "crate.3ds"},
                 {"/a/b.c.qfobject", "/a/b.c.3ds"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Default3DSFileName(c.Object), c.Proposed) << c.Object;
    }
}

TEST_F(ExportTest, LongNamesWarningAsksFirstAndCancelWritesNothing)
{
    MessageBoxRecorder boxes;
    boxes.Answers = {MsgResult::Cancel};
    // The dialog would answer with a path if it were opened, so the empty Requests below shows
    // that the cancelled question stopped the export before it.
    AnswerSaveDialog(Out("x.3ds"));
    AddUnitBox();
    Export3DSFile();
    ASSERT_EQ(boxes.Requests.size(), 1u);
    const MessageBoxRequest& box = boxes.Requests[0];
    EXPECT_EQ(box.Title, "3DS Max Flaw...");
    EXPECT_EQ(box.Text,
              "3DS Max does not support textures with long filenames.\r\nQuillform can convert these for you, however "
              "you should\r\nonly do this if you need to load the 3DS file into 3DS Max.\r\n\r\nWould you like to "
              "convert texture filenames to short names?");
    EXPECT_EQ(box.Buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box.Icon, MsgIcon::Question);
    EXPECT_EQ(box.DefaultButton, MsgResult::No);
    EXPECT_TRUE(Requests.empty());
    EXPECT_FALSE(std::filesystem::exists(Out("x.3ds")));
}

TEST_F(ExportTest, YesToTheWarningGivesShortNamesAndNoKeepsLongOnes)
{
    TempProgramFolder programFolder;
    std::filesystem::create_directories(programFolder.Path() / TextureFolderName);
    WriteFileBytes(programFolder.Path() / TextureFolderName / "a long texture name.jpg", "x");
    TextureTable table = DefaultTextureTable();
    table.Add(TextureEntry{"Long", "a long texture name.jpg", 64, 64});
    UseTextures(table);
    // The loop runs over the faces in the scene itself, not over a copy, so the texture index set
    // here is what the export sees.
    for (Face& f : BrushAt(AddUnitBox()).Faces) {
        f.TextureIndex = 1;
    }
    struct Case {
        MsgResult Answer;
        const char* Texture;
    } cases[] = {{MsgResult::Yes, "ALONGT~1.JPG"}, {MsgResult::No, "a long texture name.jpg"}};
    for (const Case& c : cases) {
        // A new recorder for each answer keeps the count at one box per export. The second round
        // also shows that answering Yes does not switch the question off.
        MessageBoxRecorder boxes;
        boxes.Answers = {c.Answer};
        AnswerSaveDialog(Out("names.3ds"));
        Export3DSFile();
        EXPECT_EQ(boxes.Requests.size(), 1u);
        EXPECT_EQ(Check3DS(ReadFileBytes(Out("names.3ds"))).Materials.at(0).TextureFile, c.Texture);
        EXPECT_FALSE(Settings.SceneModified);
    }
}

TEST_F(ExportTest, ExportCommandAsksForThePathAndChangesNothing)
{
    MessageBoxRecorder boxes;
    // With the question off, a box that appears can only be an error message.
    Settings.WarnExport3DSLongNames = false;
    Settings.CurrentObjectFile = Out("crate.qfobject");
    // Set beforehand, so an export that cleared the mark as a save would is noticed: writing a 3DS
    // file does not save the object.
    Settings.SceneModified = true;
    UseTextures(TwoTextureTable());
    AddTwoTextureBox();
    AnswerSaveDialog("");
    Export3DSFile();
    ASSERT_EQ(Requests.size(), 1u);
    // The proposal is the object's own path with its extension replaced, so crate.qfobject is
    // offered as crate.3ds.
    EXPECT_EQ(Proposed[0], Out("crate.3ds"));
    EXPECT_EQ(Requests[0].Title, "Export 3DS File...");
    EXPECT_EQ(Requests[0].Filter, "3DStudio Files (*.3ds)|*.3ds");
    EXPECT_EQ(Requests[0].DefaultExt, "3ds");
    EXPECT_TRUE(Requests[0].OverwritePrompt);
    EXPECT_FALSE(std::filesystem::exists(Out("crate.3ds")));

    AnswerSaveDialog(Out("crate.3ds"));
    Export3DSFile();
    EXPECT_TRUE(boxes.Requests.empty());
    EXPECT_EQ(Check3DS(ReadFileBytes(Out("crate.3ds"))).Materials.at(0).TextureFile, "wood.jpg");
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_EQ(BrushCount(), 1);

    // The folder does not exist, so the file can't be created and the command has to say so in a
    // box.
    AnswerSaveDialog(Out("no/such/folder/crate.3ds"));
    Export3DSFile();
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Title, "Error!");
    EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation);
}

// ---- Source-code text --------------------------------------------------------------

TEST_F(ExportTest, SourceCodeOfOneTriangleWithTheCppTemplate)
{
    UseTextures(TwoTextureTable());
    const int32_t b = AddBrush();
    BrushAt(b).Group = "Walls";
    // Numbers have at most six decimals and no trailing zeros: 1.23456789 becomes 1.234568 and 2.0
    // becomes 2.
    AddVertex(b, Vec3{1.23456789f, 2.0f, -0.5f});
    AddVertex(b, Vec3{0, 0, 0});
    AddVertex(b, Vec3{1, 0, 0});
    const int32_t f = AddFace(b, 0, 1, 2, PolygonFirstSide);
    Face& face = BrushAt(b).Faces[static_cast<size_t>(f)];
    // 0.0078125 is exact in binary and lies halfway between two six-digit values; it goes to the
    // even one, 0.007812.
    face.UV = {TexCoord{0, 0}, TexCoord{0, 1}, TexCoord{0.0078125f, 1}};
    face.TextureIndex = 1;
    const CodeTemplate& cpp = DefaultCppCode();
    // The version text is taken from VersionLine at run time, so the expected output follows it
    // when it changes.
    EXPECT_EQ(BuildSourceCode(cpp.Head, cpp.Body, cpp.Foot),
              "//" + VersionLine() +
                  "\r\n"
                  "void qfMakeObject(void) {\r\n"
                  "    glBegin(GL_TRIANGLES);\r\n"
                  "\r\n"
                  "        //Brush: 0 - Face: 0 - Group: Walls - Texture: wood.jpg\r\n"
                  "        glNormal3f(0, 1, 0);\r\n"
                  "        glTexCoord2f(0, 0);\r\n"
                  "        glVertex3f(1.234568, 2, -0.5);\r\n"
                  "        glTexCoord2f(0, 1);\r\n"
                  "        glVertex3f(0, 0, 0);\r\n"
                  "        glTexCoord2f(0.007812, 1);\r\n"
                  "        glVertex3f(1, 0, 0);\r\n"
                  "\r\n"
                  "    glEnd();\r\n"
                  "}\r\n"
                  "\r\n");
}

TEST_F(ExportTest, SourceCodeSkipsInvisibleFacesAndKeepsTheFootAsItIs)
{
    AddUnitBox();
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = true;
    }
    BrushAt(0).Faces[5].Invisible = false;
    BrushAt(0).Faces[5].Transparency = 30;
    // The placeholders are filled in the head and the body but are left standing in the foot. Face
    // 5 has no texture file, so its name is empty and the two bars meet.
    EXPECT_EQ(BuildSourceCode("%QFINFO%", "%FACEINFO%|%TextureName%|%Transparency%", "%QFINFO% %FACEINFO%"),
              VersionLine() + "\r\nBrush: 0 - Face: 5 - Group:  - Texture: ||30\r\n%QFINFO% %FACEINFO%\r\n");
    for (Face& f : BrushAt(0).Faces) {
        f.Invisible = true;
    }
    // With no visible face the body is left out altogether, and only the head and the foot are
    // written, each with a line end.
    EXPECT_EQ(BuildSourceCode("H", "B", "F"), "H\r\nF\r\n");
}

TEST_F(ExportTest, SourceCodeCommandWritesThroughTheDialogAndReportsFailure)
{
    MessageBoxRecorder boxes;
    AddUnitBox();
    AnswerSaveDialog("");
    ExportSourceCode("H", "B", "F");
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Proposed[0], "");
    EXPECT_EQ(Requests[0].Title, "Export Source Code Text...");
    EXPECT_EQ(Requests[0].Filter, "Source Code Text (*.txt)|*.txt");
    EXPECT_EQ(Requests[0].DefaultExt, "txt");
    EXPECT_TRUE(Requests[0].OverwritePrompt);

    // The old file is much longer than the new text, so the size check fails if any of the old
    // contents are left behind.
    WriteFileBytes(Out("code.txt"), std::string(10000, 'x'));
    AnswerSaveDialog(Out("code.txt"));
    ExportSourceCode("H", "B", "F");
    // The head, the foot and the body of each of the 12 faces are one letter and a line end of two
    // bytes: 3 + 36 + 3 = 42.
    EXPECT_EQ(ReadFileBytes(Out("code.txt")).size(), 3u + 12u * 3u + 3u);
    EXPECT_TRUE(boxes.Requests.empty());

    AnswerSaveDialog(Out("no/such/folder/code.txt"));
    ExportSourceCode("H", "B", "F");
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Title, "Error!");
}

// ---- Numbers that are not finite ---------------------------------------------------

// A scene with an infinity or a NaN put in place by hand: neither export writes it, the
// old files stay byte for byte, and the box says why. The 3DS file holds no normals.
TEST_F(ExportTest, BothExportsRefuseANumberThatIsNotFiniteAndKeepTheOldFiles)
{
    struct Case {
        const char* What;
        // A plain function pointer, so the lambdas in the table can't capture anything and get the
        // brush and the bad value as arguments.
        void (*Plant)(Brush&, float);
        // Tells whether the planted number would reach the 3DS file. A normal would not, so that
        // export must succeed in spite of it.
        bool In3DS;
    };
    const Case cases[] = {
        {"a vertex", [](Brush& b, float x) { b.Vertices[6].Position.Y = x; }, true},
        {"a texture coordinate", [](Brush& b, float x) { b.Faces[4].UV[2].V = x; }, true},
        {"a normal", [](Brush& b, float x) { b.Faces[8].Normal.Z = x; }, false},
    };
    Settings.WarnExport3DSLongNames = false;
    const std::string old3DS = "the old 3ds";
    const std::string oldText = "the old text";
    for (const Case& c : cases) {
        for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
            // The scene is built anew for each pass, as the number planted last time would
            // otherwise stop the exports for the wrong reason.
            InitBrushArrays();
            CreatePrismBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 4);
            CreatePrismBrush(Vec3{2, 2, 2}, Vec3{3, 3, 3}, 4);
            // The number goes into the second brush, so a check that looked only at the first
            // would miss it.
            c.Plant(BrushAt(1), bad);
            // Old contents are put in place first, so a refusal that comes after the file was
            // opened for writing shows up as a lost file.
            WriteFileBytes(Out("old.3ds"), old3DS);
            WriteFileBytes(Out("old.txt"), oldText);
            MessageBoxRecorder boxes;
            AnswerSaveDialog(Out("old.3ds"));
            Export3DSFile();
            EXPECT_EQ(Export3DSToFile(Out("old.3ds"), false), !c.In3DS) << c.What;
            if (c.In3DS) {
                EXPECT_EQ(ReadFileBytes(Out("old.3ds")), old3DS) << c.What;
            }
            AnswerSaveDialog(Out("old.txt"));
            ExportSourceCode("H", "%Normal.Z% %Coord3.V% %Vertex1.Y%", "F");
            // This body prints no number at all and must still be refused: the check covers what
            // the visible faces hold, not just what the template uses.
            EXPECT_FALSE(ExportSourceCodeToFile(Out("old.txt"), "H", "B", "F")) << c.What;
            EXPECT_EQ(ReadFileBytes(Out("old.txt")), oldText) << c.What;

            // Only the commands show a box; the direct calls just return false. A number that
            // matters to both formats gives one box from each command, and a bad normal gives one
            // from the text export alone.
            ASSERT_EQ(boxes.Requests.size(), c.In3DS ? 2u : 1u) << c.What;
            for (const MessageBoxRequest& box : boxes.Requests) {
                EXPECT_EQ(box.Title, "Error!");
                EXPECT_EQ(box.Icon, MsgIcon::Exclamation);
                EXPECT_EQ(box.Text, NonFiniteObjectMessage);
            }
        }
    }
    // An invisible face is not written: what it holds does not stop the exports.
    InitBrushArrays();
    CreatePrismBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 4);
    BrushAt(0).Faces[0].Invisible = true;
    BrushAt(0).Faces[0].UV[0].U = std::numeric_limits<float>::quiet_NaN();
    BrushAt(0).Faces[0].Normal.X = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Export3DSToFile(Out("old.3ds"), false));
    EXPECT_TRUE(ExportSourceCodeToFile(Out("old.txt"), "H", "B", "F"));
}

// The writer's own guard, whoever fills its lists.
TEST_F(ExportTest, The3DSWriterBuildsNoFileWithANumberThatIsNotFinite)
{
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // The field picks the place of the bad number: 0 for X, 1 for Z, 2 for U and 3 for V.
        for (int field = 0; field < 4; ++field) {
            // Empties the writer's lists; a bad number left from the last pass would hide a field
            // that is not checked.
            Init3DSWriter();
            // The material is added first because the object takes the result of Add3DSMaterial as
            // its second argument.
            const int32_t o = Add3DSObject("QFEO0000", Add3DSMaterial({}, {}, {}, 0, 0, 0, ""));
            Vec3 p{1, 2, 3};
            MapCoord3DS uv{0.5f, 0.5f};
            (field == 0 ? p.X : field == 1 ? p.Z : field == 2 ? uv.U : uv.V) = bad;
            Add3DSObjectVertex(p, o);
            Add3DSObjectMapCoord(uv, o);
            // The refusal shows in two ways: the builder returns no bytes, and Write3DSFile
            // returns false before it touches the old file.
            EXPECT_TRUE(Build3DSFile().empty()) << field;
            WriteFileBytes(Out("old.3ds"), "old");
            EXPECT_FALSE(Write3DSFile(Out("old.3ds"))) << field;
            EXPECT_EQ(ReadFileBytes(Out("old.3ds")), "old");
        }
    }
    Init3DSWriter();
    const int32_t o = Add3DSObject("QFEO0000", Add3DSMaterial({}, {}, {}, 0, 0, 0, ""));
    // These are just below the largest float, just above the lowest, and a negative zero. All are
    // finite and must pass, so the check may not go by size or sign.
    Add3DSObjectVertex(Vec3{3.4e38f, -3.4e38f, -0.0f}, o);
    EXPECT_FALSE(Build3DSFile().empty());
}

}  // namespace
