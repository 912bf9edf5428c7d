/*
 * Tests saving and loading of the object file by writing real files into a temporary folder and
 * checking bytes, brushes, settings and recent files. The fixture installs a known texture table
 * and clears the dialog and message hooks, which single tests then fill with lambdas that record
 * calls. Input comes from three sources: scenes saved by the code under test, a hand-made
 * one-brush file whose parts can be varied, and two saved boxes whose numbers are patched in the
 * bytes. Many tests build a small marker scene first and compare it after a refused load, because
 * a load must change nothing until the file has proved valid. The file buffer, scene, settings and
 * recent files are globals shared by these steps, so the order of reset, build, load and check
 * matters.
 */
#include "core/mFileOpenSave.h"

#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/modFileIO.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

// The result keeps embedded zero bytes, because it is built from a range and not from a C string.
std::string Bytes(const FileBytes& v)
{
    return std::string(v.begin(), v.end());
}

// Copies through memcpy because longs in the file are not aligned: the hand-made file has one at
// offset 77. The bytes are taken in the machine's own order, which matches the file on a
// little-endian machine. There is no range check, so at + 4 must not pass the end.
int32_t LongAt(const std::string& bytes, size_t at)
{
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Overwrites four bytes in place, so the length and the offsets of later fields stay as they were.
// The same limits on at apply as for LongAt.
void PutLongAt(std::string& bytes, size_t at, int32_t v)
{
    std::memcpy(&bytes[at], &v, 4);
}

// A hand-made file of one brush: three vertices and one face, with the parts a test
// wants to vary.
struct HandMade {
    std::string Magic = "OBSF";
    int32_t Version = 2;
    std::string MatsTag = "MATS";
    std::vector<std::string> Names = {"wood.jpg"};
    std::string BrshTag = "BRSH";
    std::array<int32_t, 3> Corners = {0, 1, 2};
    int32_t Material = 0;
    // The length is passed explicitly here and below because the literal holds zero bytes, at
    // which a plain C string would end. The size of 5 counts the smooth byte and the four-byte
    // size of a further extension, here 0.
    std::string FaceExtension = std::string("\x05\0\0\0\x01\0\0\0\0", 9);  // size 5, smooth 1, no more
    std::string BrushExtension = std::string("\x08\0\0\0\x02\0\0\0\0\0\0\0", 12);  // size 8, sphere

    // Lays the file out in the global file buffer, which it resets first, and returns a copy, so a
    // later Build or save cannot change the result. With the defaults the name count is at 24, the
    // brush count at 52, the vertex count at 77 and the face count at 117. Changing a name or an
    // earlier part moves the later offsets.
    std::string Build() const
    {
        ResetFileBuffer();
        int32_t pos = 0;
        PutTag(pos, Magic);
        // The file size here and the chunk sizes below stay 0. This file must still load, so the
        // tests also pin down that the reader does not depend on those sizes.
        PutLong(pos, 0);
        PutLong(pos, Version);
        PutTag(pos, MatsTag);
        PutLong(pos, 0);
        PutLong(pos, 0);
        PutLong(pos, static_cast<int32_t>(Names.size()));
        for (const std::string& n : Names) {
            PutLongString(pos, n);
        }
        PutTag(pos, BrshTag);
        PutLong(pos, 0);
        PutLong(pos, 0);
        PutLong(pos, 1);
        // The number differs from the brush's position on purpose: a loaded brush is named by its
        // place in the scene, so this name must not come back.
        PutLongString(pos, "Brush-0007");
        PutLongString(pos, "grp");
        PutLong(pos, 3);
        for (float c : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f}) {
            PutSingle(pos, c);
        }
        PutLong(pos, 1);
        PutLong(pos, 3);  // polygon
        for (int32_t v : Corners) {
            PutLong(pos, v);
        }
        for (int i = 0; i < 6; ++i) {
            PutSingle(pos, 0.5f * static_cast<float>(i));
        }
        PutLong(pos, 0);
        PutLong(pos, 0);
        for (float f : {0.f, 0.f, 1.f, 1.f}) {
            PutSingle(pos, f);
        }
        PutLong(pos, 0);
        PutLong(pos, Material);
        // The extensions go in raw, without a length in front, since their own first four bytes
        // are the size. That lets a test give a size that disagrees with the bytes that follow.
        PutString(pos, FaceExtension);
        PutString(pos, BrushExtension);
        return Bytes(FileIO.FileBuffer);
    }
};

class ObjectFileTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        CoreServices = CoreServiceHooks{};
        InitRecentFiles();
        // The added textures take indices 1, 2 and 3, behind the default entry at 0, whose
        // material name is empty. Entries 1 and 2 differ only in the case of the file name, so a
        // lookup by name finds entry 1 for both.
        TextureTable table = DefaultTextureTable();
        table.Add({"wood", "Wood.jpg", 128, 128});
        table.Add({"wood2", "wood.JPG", 128, 128});
        table.Add({"stone", "stone.png", 64, 64});
        UseTextures(table);
    }
    void TearDown() override
    {
        // The hooks hold lambdas that refer to locals of the test body, which are gone by now.
        // They are dropped before the base class tears down, so nothing there can call them. The
        // forced save failure is global too and would otherwise reach the next test.
        CoreServices = CoreServiceHooks{};
        FileIO.FailSaveAt = {};
        SceneTest::TearDown();
    }

    std::string FilePath(const char* name) const { return (Folder.Path() / name).string(); }

    // A scene of two brushes and a copy buffer, to see whether a load touched it.
    void MakeScene()
    {
        // Four sides give 8 vertices and six sides give 12, so the vertex count checked later
        // tells the second brush from the first.
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
        CreatePrismBrush(Vec3{3, 0, 0}, Vec3{4, 1, 1}, 6);
        BrushAt(1).Selected = true;
        Scene.ClipBrushes.push_back(BrushAt(0));
        Settings.CurrentObjectFile = "/the/current.qfobject";
        Settings.SceneModified = true;
    }
    // The first check is an ASSERT because BrushAt(1) needs two brushes. It returns from this
    // helper only, so the calling test runs on after a failure.
    void ExpectSceneAsMade()
    {
        ASSERT_EQ(BrushCount(), 2);
        EXPECT_TRUE(BrushAt(1).Selected);
        EXPECT_EQ(BrushAt(1).VertexCount(), 12);
        EXPECT_EQ(ClipBrushCount(), 1);
        EXPECT_EQ(Settings.CurrentObjectFile, "/the/current.qfobject");
        EXPECT_TRUE(Settings.SceneModified);
    }
    // Passes a path, so no open dialog is involved. The same file name is overwritten on each
    // call, which lets a test load many variants in a loop.
    bool LoadBytes(const std::string& bytes, bool merge = false, bool withSelection = false)
    {
        WriteFileBytes(Folder.Path() / "in.qfobject", bytes);
        return LoadObject(FilePath("in.qfobject"), merge, false, withSelection);
    }

    TempFolder Folder;
};

TEST_F(ObjectFileTest, AnEmptyObjectIsTheDocumented44Bytes)
{
    ASSERT_TRUE(SaveObject(FilePath("e.qfobject"), false, false));
    // The 44 bytes (0x2C) are a 12-byte header of tag, file size and version, then two chunk
    // headers of 16 bytes (0x10) with a count of 0 at the end of each.
    const std::string expected("OBSF\x2C\0\0\0\x02\0\0\0MATS\x10\0\0\0\0\0\0\0\0\0\0\0BRSH\x10\0\0\0\0\0\0\0\0\0\0\0", 44);
    EXPECT_EQ(ReadFileBytes(Folder.Path() / "e.qfobject"), expected);
}

// The size adds up as 44 bytes of headers, 4 for the empty material name, 122 for the brush up to
// its faces, 12 faces of 81 bytes and a brush extension of 12: 44 + 4 + 122 + 972 + 12 = 1154. The
// selection adds one byte for the brush and one per face, 13 in all, which gives 1167.
TEST_F(ObjectFileTest, OneBoxIs1154BytesAnd1167WithTheSelection)
{
    const Brush& box = BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4));
    ASSERT_EQ(box.VertexCount(), 8);
    ASSERT_EQ(box.FaceCount(), 12);
    for (bool withSelection : {false, true}) {
        ASSERT_TRUE(SaveObject(FilePath("b.qfobject"), true, withSelection));
        const std::string bytes = ReadFileBytes(Folder.Path() / "b.qfobject");
        ASSERT_EQ(bytes.size(), withSelection ? 1167u : 1154u);
        EXPECT_EQ(LongAt(bytes, 4), static_cast<int32_t>(bytes.size()));
        // The chunk size counts its own 16-byte header plus the 4-byte length of the empty name.
        EXPECT_EQ(LongAt(bytes, 16), 20);  // one material name, ""
        EXPECT_EQ(LongAt(bytes, 24), 1);
        EXPECT_EQ(LongAt(bytes, 28), 0);
        EXPECT_EQ(bytes.substr(32, 4), "BRSH");
        EXPECT_EQ(LongAt(bytes, 36), static_cast<int32_t>(bytes.size()) - 32);
        EXPECT_EQ(LongAt(bytes, 44), 1);
        EXPECT_EQ(bytes.substr(48, 14), std::string("\x0A\0\0\0Brush-0000", 14));
        // Offset of the first face: 48 for the headers and material name, 14 for the brush name, 4
        // for the empty group, the optional selection byte, 4 for the vertex count, 8 vertices of
        // 12 bytes, and 4 for the face count. That is 170, or 171 with the selection.
        const size_t face0 = 48 + 14 + 4 + (withSelection ? 1 : 0) + 4 + 96 + 4;
        if (!withSelection) {
            // Polygon 1, corners 0 1 2, UV (0, -0) (0, -6) (4, -6), repeats 1, extension 5.
            EXPECT_EQ(bytes.substr(face0, 81), std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x00\x00\x00\x00\x00\x00\xc0\xc0\x00\x00\x80\x40\x00\x00\xc0\xc0\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00", 81));
        }
        EXPECT_EQ(LongAt(bytes, face0), box.Faces[0].PolygonId);
        EXPECT_EQ(LongAt(bytes, face0 + 4), box.Faces[0].V[0]);
        float u2;
        // Within a face the polygon takes 4 bytes and the corners 12, so the UV pairs start at 16
        // and the third pair is at 16 + 2 * 8 = 32.
        std::memcpy(&u2, bytes.data() + face0 + 32, 4);
        EXPECT_EQ(u2, box.Faces[0].UV[2].U);
        EXPECT_EQ(LongAt(bytes, face0 + 56), 0x3F800000);  // RepeatX 1.0
        // The face's selection byte comes before its extension, so it moves the extension size
        // from 72 to 73.
        EXPECT_EQ(LongAt(bytes, face0 + 72 + (withSelection ? 1 : 0)), 5);
        EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("\x08\0\0\0\0\0\0\0\0\0\0\0", 12));
    }
}

TEST_F(ObjectFileTest, RoundTripKeepsEveryStoredField)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 5);
    CreateSphereBrush(Vec3{3, 0, 0}, Vec3{5, 2, 2}, 6);
    // Both brushes are created before the reference is taken, since adding a brush can move the
    // ones already stored.
    Brush& a = BrushAt(0);
    a.Group = "hull";
    for (size_t i = 0; i < a.Faces.size(); ++i) {
        Face& f = a.Faces[i];
        // The divisors differ so that the flags do not all change together: face 3 is local but
        // neither invisible, flipped nor mirrored. A reader that swaps two fields then shows up in
        // some face.
        f.TextureIndex = static_cast<int32_t>(i % 4);
        f.Invisible = i % 2 == 0;
        f.LocalCoords = i % 3 == 0;
        f.Flipped = i % 4 == 0;
        f.Mirrored = i % 5 == 0;
        f.Transparency = static_cast<int32_t>(i * 7);
        f.TextureRotation = -90 + static_cast<int32_t>(i);
        f.OffsetX = 0.25f;
        f.OffsetY = -1.5f;
        f.RepeatX = 3;
        f.RepeatY = 0.125f;
        // Gives 7 for faces 1, 4, 7 and so on, and 0 or 1 for the rest. The 7 shows that the byte
        // is kept as it is and not reduced to a yes or no.
        f.Smooth = static_cast<uint8_t>(i % 3 == 1 ? 7 : i % 2);
        f.UV[1] = {-0.0f, 12.375f};
        f.Selected = i % 2 == 1;
    }
    a.Selected = true;
    BrushAt(1).Group = "dome";
    BrushAt(1).Vertices[0].Selected = true;
    const std::vector<Brush> before = Scene.Brushes;

    for (bool withSelection : {false, true}) {
        ASSERT_TRUE(SaveObject(FilePath("r.qfobject"), true, withSelection));
        // The scene is emptied so that brushes left over from before the save cannot satisfy the
        // comparisons.
        InitBrushArrays();
        ASSERT_TRUE(LoadObject(FilePath("r.qfobject"), false, true, withSelection));
        ASSERT_EQ(BrushCount(), 2);
        for (int32_t b = 0; b < 2; ++b) {
            const Brush& x = BrushAt(b);
            const Brush& y = before[static_cast<size_t>(b)];
            EXPECT_EQ(x.Kind, y.Kind);
            EXPECT_EQ(x.Group, y.Group);
            EXPECT_EQ(x.Selected, withSelection && y.Selected);
            ASSERT_EQ(x.VertexCount(), y.VertexCount());
            for (size_t v = 0; v < x.Vertices.size(); ++v) {
                ExpectVec3Eq(x.Vertices[v].Position, y.Vertices[v].Position);
                // The first vertex of the second brush was selected before the save. Vertex
                // selection is not part of the file, even when the brush and face selection is.
                EXPECT_FALSE(x.Vertices[v].Selected);
            }
            ASSERT_EQ(x.FaceCount(), y.FaceCount());
            for (size_t i = 0; i < x.Faces.size(); ++i) {
                SCOPED_TRACE(i);
                const Face& f = x.Faces[i];
                const Face& g = y.Faces[i];
                EXPECT_EQ(f.V, g.V);
                for (size_t k = 0; k < 3; ++k) {
                    EXPECT_EQ(f.UV[k].U, g.UV[k].U);
                    EXPECT_EQ(f.UV[k].V, g.UV[k].V);
                    ExpectVec3Eq(f.VertexNormal[k], g.VertexNormal[k]);
                }
                ExpectVec3Eq(f.Normal, g.Normal);
                // Wood.jpg and wood.JPG are one material name: both come back as the first.
                EXPECT_EQ(f.TextureIndex, g.TextureIndex == 2 ? 1 : g.TextureIndex);
                EXPECT_EQ(f.LocalCoords, g.LocalCoords);
                EXPECT_EQ(f.OffsetX, g.OffsetX);
                EXPECT_EQ(f.OffsetY, g.OffsetY);
                EXPECT_EQ(f.RepeatX, g.RepeatX);
                EXPECT_EQ(f.RepeatY, g.RepeatY);
                EXPECT_EQ(f.Flipped, g.Flipped);
                EXPECT_EQ(f.Mirrored, g.Mirrored);
                EXPECT_EQ(f.TextureRotation, g.TextureRotation);
                EXPECT_EQ(f.PolygonId, g.PolygonId);
                EXPECT_EQ(f.Transparency, g.Transparency);
                EXPECT_EQ(f.Invisible, g.Invisible);
                EXPECT_EQ(f.Smooth, g.Smooth);
                EXPECT_EQ(f.Selected, withSelection && g.Selected);
            }
        }
        // Puts the original scene back for the second round. The loaded one has lost its selection
        // and has texture 2 turned into 1, so saving it again would test less.
        Scene.Brushes = before;
    }
    // Names stand in order of first use: faces 0 to 3 use textures 0 to 3, and the third finds the
    // name of the second already there.
    EXPECT_EQ(ObjectFile.MaterialNames, (std::vector<std::string>{"", "Wood.jpg", "stone.png"}));
}

// The first spelling is the one kept, and the empty name counts as a name of its own. The chunk
// size is 16 for the header, 4 + 8 for Wood.jpg and 4 + 0 for the empty name, so 32.
TEST_F(ObjectFileTest, MaterialNamesAreUniqueWithoutRegardToCase)
{
    ClearMaterialNames();
    AddMaterialName("Wood.jpg");
    AddMaterialName("wood.jpg");
    AddMaterialName("");
    EXPECT_EQ(ObjectFile.MaterialNames, (std::vector<std::string>{"Wood.jpg", ""}));
    EXPECT_EQ(FindMaterialName("WOOD.JPG"), 0);
    EXPECT_EQ(FindMaterialName("x"), -1);
    EXPECT_EQ(GetMaterialChunkSize(), 16 + 12 + 4);
}

TEST_F(ObjectFileTest, LoadedBrushesAreNamedByPositionAndMergeAppends)
{
    HandMade file;
    ASSERT_TRUE(LoadBytes(file.Build()));
    ASSERT_EQ(BrushCount(), 1);
    EXPECT_EQ(BrushAt(0).Name, "Brush-0000");
    EXPECT_EQ(BrushAt(0).Group, "grp");
    EXPECT_EQ(BrushAt(0).Kind, BrushKindSphere);
    EXPECT_EQ(BrushAt(0).Faces[0].Smooth, 1);
    // The file says wood.jpg; the match ignores case and takes the first of the two fitting
    // textures.
    EXPECT_EQ(BrushAt(0).Faces[0].TextureIndex, 1);
    EXPECT_FALSE(Settings.SceneModified);

    InitBrushArrays();
    for (int i = 0; i < 5; ++i) {
        CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    }
    BrushAt(2).Selected = true;
    Settings.CurrentObjectFile = "/kept.qfobject";
    ASSERT_TRUE(LoadBytes(file.Build(), true));
    ASSERT_TRUE(LoadBytes(file.Build(), true));
    ASSERT_EQ(BrushCount(), 7);
    // Five brushes were there before, so the merged ones continue at 0005 and 0006, although both
    // files name their brush Brush-0007. Existing brushes keep their place and selection.
    EXPECT_EQ(BrushAt(5).Name, "Brush-0005");
    EXPECT_EQ(BrushAt(6).Name, "Brush-0006");
    EXPECT_TRUE(BrushAt(2).Selected);
    EXPECT_FALSE(BrushAt(5).Selected);
    EXPECT_EQ(Settings.CurrentObjectFile, "/kept.qfobject");
    // A merge leaves the scene different from its current file, so it counts as modified, while a
    // plain load clears the flag.
    EXPECT_TRUE(Settings.SceneModified);
}

// Deviations the reader has to tolerate. Each case changes one aspect of the hand-made file and
// states the smoothing, brush kind and texture expected after loading; unaffected values stay at
// 1, 2 and 1.
TEST_F(ObjectFileTest, ReadsWhatOtherWritersMayLeave)
{
    struct Case {
        const char* What;
        HandMade File;
        uint8_t Smooth;
        int16_t Kind;
        int32_t Texture;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change, uint8_t smooth, int16_t kind, int32_t texture) {
        HandMade f;
        change(f);
        cases.push_back({what, f, smooth, kind, texture});
    };
    add("version 1", [](HandMade& f) { f.Version = 1; }, 1, 2, 1);
    add("version 3", [](HandMade& f) { f.Version = 3; }, 1, 2, 1);
    add("lower-case tags", [](HandMade& f) { f.Magic = "obsf"; f.MatsTag = "mats"; f.BrshTag = "brsh"; }, 1, 2, 1);
    // Three bytes are too few for the usual content of 5, so they are skipped as a whole and
    // smoothing falls back to 0.
    add("face extension of 3", [](HandMade& f) { f.FaceExtension = std::string("\x03\0\0\0abc", 7); }, 0, 2, 1);
    // The further extension announces 2 bytes, x and y, which have to be skipped. If they were
    // not, the brush extension would be read from the wrong place and the kind would not come out
    // as 2.
    add("face extension with more", [](HandMade& f) { f.FaceExtension = std::string("\x05\0\0\0\x01\x02\0\0\0xy", 11); },
        1, 2, 1);
    add("brush extension of 0", [](HandMade& f) { f.BrushExtension = std::string("\0\0\0\0", 4); }, 1, 0, 1);
    // An unknown texture is no reason to refuse a file: the face falls back to texture 0. A name
    // with a folder in front is treated as unknown too, even if its last part would match.
    add("missing texture", [](HandMade& f) { f.Names = {"gone.bmp"}; }, 1, 2, 0);
    add("a path as material name", [](HandMade& f) { f.Names = {"../ObjTextures/wood.jpg"}; }, 1, 2, 0);
    // A negative material index means texture 0. An index past the end of the name list, by
    // contrast, makes the load fail, as the next test shows.
    add("negative material", [](HandMade& f) { f.Material = -3; }, 1, 2, 0);
    add("trailing bytes", [](HandMade& f) { f.BrushExtension += "junk"; }, 1, 2, 1);
    for (const Case& c : cases) {
        InitBrushArrays();
        ASSERT_TRUE(LoadBytes(c.File.Build())) << c.What;
        ASSERT_EQ(BrushCount(), 1) << c.What;
        EXPECT_EQ(BrushAt(0).Faces[0].Smooth, c.Smooth) << c.What;
        EXPECT_EQ(BrushAt(0).Kind, c.Kind) << c.What;
        EXPECT_EQ(BrushAt(0).Faces[0].TextureIndex, c.Texture) << c.What;
    }
}

TEST_F(ObjectFileTest, DamagedFilesFailAndLeaveTheSceneAsItWas)
{
    std::vector<std::pair<const char*, std::string>> files;
    auto add = [&](const char* what, auto change) {
        HandMade f;
        change(f);
        files.emplace_back(what, f.Build());
    };
    add("wrong magic", [](HandMade& f) { f.Magic = "OBSX"; });
    add("wrong material tag", [](HandMade& f) { f.MatsTag = "MATX"; });
    add("wrong brush tag", [](HandMade& f) { f.BrshTag = "BRSX"; });
    // Three vertices allow corners 0 to 2, so 3 is the first value out of range. In the same way a
    // material of 1 is the first past a list of one name.
    add("corner past the vertices", [](HandMade& f) { f.Corners = {0, 1, 3}; });
    add("negative corner", [](HandMade& f) { f.Corners = {-1, 1, 2}; });
    add("material past the names", [](HandMade& f) { f.Material = 1; });
    add("negative face extension", [](HandMade& f) { f.FaceExtension = std::string("\xFF\xFF\xFF\xFF", 4); });
    add("negative further extension", [](HandMade& f) { f.FaceExtension = std::string("\x05\0\0\0\x01\xFF\xFF\xFF\xFF", 9); });
    files.emplace_back("empty file", "");
    for (const auto& [what, bytes] : files) {
        InitBrushArrays();
        MakeScene();
        EXPECT_FALSE(LoadBytes(bytes)) << what;
        ExpectSceneAsMade();
        // The marker scene is not rebuilt before the merge attempt. The check just before has
        // shown that it is still intact, and a failed merge must leave it alone as well.
        EXPECT_FALSE(LoadBytes(bytes, true)) << what;
        ExpectSceneAsMade();
    }
    EXPECT_FALSE(LoadObject(FilePath("missing.qfobject"), false, false, false));
    ExpectSceneAsMade();
}

// Brush records are read, and their normals computed, several at a time: the result
// must be the scene that was saved, whatever the order the records were read in.
TEST_F(ObjectFileTest, ManyBrushesLoadAsSavedWithTheirNormalsRecomputed)
{
    for (int32_t i = 0; i < 60; ++i) {
        // The positions differ from brush to brush and the kinds and side counts vary, so records
        // have different lengths and a swapped pair would be noticed. For i = 10 the box runs from
        // (10, 1.5, 0) to about (11.3, 3.6, 1.7).
        const Vec3 p1{static_cast<float>(i), 0.5f * static_cast<float>(i % 7), 0};
        const Vec3 p2{p1.X + 1.3f, p1.Y + 2.1f, 1.7f};
        const int32_t b = i % 3 == 0 ? CreatePrismBrush(p1, p2, 3 + i % 9)
                                     : (i % 3 == 1 ? CreateConeBrush(p1, p2, 5 + i % 11) : CreateSphereBrush(p1, p2, 4 + i % 13));
        BrushAt(b).Group = i % 2 == 0 ? "even" : "";
        for (Face& f : BrushAt(b).Faces) {
            f.Smooth = 1;
        }
    }
    const std::vector<Brush> saved = Scene.Brushes;
    ASSERT_TRUE(SaveObject(FilePath("many.qfobject"), true, false));
    // Clears the normals after the save, so that the values compared below cannot be ones left in
    // the scene.
    for (Brush& b : Scene.Brushes) {
        for (Face& f : b.Faces) {
            f.Normal = Vec3{};
            f.VertexNormal = {};
        }
    }
    ASSERT_TRUE(LoadObject(FilePath("many.qfobject"), false, true, false));
    ASSERT_EQ(BrushCount(), static_cast<int32_t>(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        const Brush& a = saved[i];
        const Brush& b = Scene.Brushes[i];
        EXPECT_EQ(b.Group, a.Group);
        EXPECT_EQ(b.Kind, a.Kind);
        ASSERT_EQ(b.FaceCount(), a.FaceCount());
        ASSERT_EQ(b.VertexCount(), a.VertexCount());
        for (size_t v = 0; v < a.Vertices.size(); ++v) {
            // Compares bits and not values: 0.0 and -0.0 are equal with == but differ here. The
            // loaded result has to match the saved scene exactly.
            EXPECT_EQ(std::memcmp(&b.Vertices[v].Position, &a.Vertices[v].Position, sizeof(Vec3)), 0);
        }
        for (size_t f = 0; f < a.Faces.size(); ++f) {
            EXPECT_EQ(b.Faces[f].V, a.Faces[f].V);
            EXPECT_EQ(std::memcmp(&b.Faces[f].Normal, &a.Faces[f].Normal, sizeof(Vec3)), 0);
            EXPECT_EQ(std::memcmp(b.Faces[f].VertexNormal.data(), a.Faces[f].VertexNormal.data(), 3 * sizeof(Vec3)), 0);
        }
    }
}

// The 39 brushes before the damaged one are valid, so a reader that added brushes as it went would
// leave some of them behind. The scene must be the marker scene and not a partly loaded file.
TEST_F(ObjectFileTest, ADamagedRecordLateInTheFileFailsTheWholeLoad)
{
    for (int32_t i = 0; i < 40; ++i) {
        CreatePrismBrush(Vec3{static_cast<float>(i), 0, 0}, Vec3{static_cast<float>(i) + 1, 1, 1}, 4);
    }
    ASSERT_TRUE(SaveObject(FilePath("late.qfobject"), true, false));
    std::string bytes = ReadFileBytes(Folder.Path() / "late.qfobject");
    // The first corner of the last face of the last brush: 81-byte faces, then the
    // brush extension of 12 bytes.
    const size_t corner = bytes.size() - 12 - 81 + 4;
    // A four-sided prism has 8 vertices, so 99 is out of range. Writing 0 afterwards makes the
    // same file load, which proves that this corner alone was the cause.
    PutLongAt(bytes, corner, 99);
    InitBrushArrays();
    MakeScene();
    EXPECT_FALSE(LoadBytes(bytes));
    ExpectSceneAsMade();
    PutLongAt(bytes, corner, 0);
    EXPECT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(BrushCount(), 40);
}

// A count has to be checked against the bytes that are left before memory is reserved for it.
// Taken at its word, a vertex count of 2147483647 at 12 bytes each would ask for about 25 GB.
TEST_F(ObjectFileTest, HugeCountsFailFast)
{
    HandMade file;
    const std::string good = file.Build();
    // Name count, material name length, brush count, brush name and group lengths, vertex
    // count, face count.
    ASSERT_EQ(LongAt(good, 24), 1);
    // The offsets follow from the layout: the brush count is at 52 and the name length at 56. The
    // name ends at 60 + 10 = 70, where the group length stands, and the group ends at 74 + 3 = 77.
    // The vertices start at 81, and three of them take 36 bytes up to 117.
    ASSERT_EQ(LongAt(good, 56), 10);
    ASSERT_EQ(LongAt(good, 77), 3);
    ASSERT_EQ(LongAt(good, 117), 1);
    for (size_t at : {24, 28, 52, 56, 70, 77, 117}) {
        for (int32_t count : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1}) {
            std::string bytes = good;
            PutLongAt(bytes, at, count);
            EXPECT_FALSE(LoadBytes(bytes)) << at << " " << count;
        }
    }
}

// Cuts the file at every length from 0 to one byte short of the whole. The file is written with
// the selection and read both ways; without the flag the selection bytes put the reader out of
// step, and that must end in a refusal too.
TEST_F(ObjectFileTest, EveryProperPrefixIsRefused)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 3);
    BrushAt(0).Group = "g";
    ASSERT_TRUE(SaveObject(FilePath("p.qfobject"), true, true));
    const std::string full = ReadFileBytes(Folder.Path() / "p.qfobject");
    for (bool withSelection : {false, true}) {
        for (size_t n = 0; n < full.size(); ++n) {
            InitBrushArrays();
            MakeScene();
            EXPECT_FALSE(LoadBytes(full.substr(0, n), false, withSelection)) << n;
            ExpectSceneAsMade();
        }
    }
    InitBrushArrays();
    EXPECT_TRUE(LoadBytes(full, false, true));
}

TEST_F(ObjectFileTest, FlippedBytesNeverCrash)
{
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 3);
    ASSERT_TRUE(SaveObject(FilePath("f.qfobject"), true, false));
    const std::string full = ReadFileBytes(Folder.Path() / "f.qfobject");
    for (size_t i = 0; i < full.size(); ++i) {
        // Changes the lowest bit, the highest bit and then all bits of a byte, which makes counts
        // slightly wrong, negative or huge.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string bytes = full;
            bytes[i] = static_cast<char>(bytes[i] ^ flip);
            InitBrushArrays();
            // The result is ignored because a changed byte can still give a valid file, for
            // instance inside a name. What counts is that the load returns and leaves one brush or
            // none.
            LoadBytes(bytes);
            EXPECT_LE(BrushCount(), 1);
        }
    }
}

// An empty path asks for a name. The name, the recent files, the modified flag and the refresh
// change only once the file is written; a cancelled dialog makes SaveObject return false and
// changes none of them.
TEST_F(ObjectFileTest, SaveAsAsksForANameAndRemembersIt)
{
    FileDialogRequest asked;
    std::string answer;
    CoreServices.ShowSaveDialog = [&](const FileDialogRequest& r, std::string& path) {
        asked = r;
        path = answer;
        return !answer.empty();
    };
    int refreshes = 0;
    CoreServices.RefreshAll = [&] { ++refreshes; };
    Settings.SceneModified = true;

    EXPECT_FALSE(SaveObject("", false, false));  // cancelled
    EXPECT_EQ(asked.Title, "Save Object As...");
    EXPECT_EQ(asked.Filter, "Quillform Files (*.qfobject)|*.qfobject");
    EXPECT_EQ(asked.DefaultExt, "qfobject");
    EXPECT_TRUE(asked.OverwritePrompt);
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_EQ(refreshes, 0);

    answer = FilePath("chosen.qfobject");
    EXPECT_TRUE(SaveObject("", false, false));
    EXPECT_EQ(Settings.CurrentObjectFile, answer);
    EXPECT_EQ(Recent.RecentFiles[0], answer);
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_EQ(refreshes, 1);
    // The scene holds no brush here, so the file is the 44 bytes of bare headers.
    EXPECT_EQ(ReadFileBytes(answer).size(), 44u);
}

TEST_F(ObjectFileTest, AFailedSaveKeepsTheOldFileAndTheSceneModified)
{
    const std::string path = FilePath("old.qfobject");
    WriteFileBytes(path, "the old object");
    std::vector<std::string> errors;
    CoreServices.ShowErrorBox = [&](const std::string& text, const std::string& title) {
        errors.push_back(title + " " + text);
    };
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    // A failure while writing and one while renaming are both forced. Neither may touch the
    // existing file, so the new content must not go into it before it is complete.
    for (SaveStep step : {SaveStep::Write, SaveStep::Rename}) {
        // The step is captured by value because the hook stays installed after the loop variable
        // has gone.
        FileIO.FailSaveAt = [step](SaveStep s) { return s == step; };
        Settings.SceneModified = true;
        EXPECT_FALSE(SaveObject(path, false, false));
        EXPECT_TRUE(Settings.SceneModified);
        EXPECT_EQ(ReadFileBytes(path), "the old object");
    }
    ASSERT_EQ(errors.size(), 2u);
    // The box title is "Error!" and the text starts with "Error:", which is why the word appears
    // twice.
    EXPECT_EQ(errors[0], "Error! Error: Unable to save the file \"" + path + "\"!");
    // Snapshots fail quietly.
    EXPECT_FALSE(SaveObject(path, true, true));
    // The rename failure from the last round is still installed, so the snapshot fails as well but
    // adds no third message.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ObjectFileTest, AFailedSaveAsKeepsTheOldNameAndTheRecentFiles)
{
    // The folder does not exist, so the dialog succeeds and the write after it fails.
    const std::string answer = FilePath("missing-folder/new.qfobject");
    CoreServices.ShowSaveDialog = [&](const FileDialogRequest&, std::string& path) {
        path = answer;
        return true;
    };
    int errors = 0;
    CoreServices.ShowErrorBox = [&](const std::string&, const std::string&) { ++errors; };
    int refreshes = 0;
    CoreServices.RefreshAll = [&] { ++refreshes; };
    int menus = 0;
    CoreServices.UpdateRecentFilesMenu = [&] { ++menus; };
    // Runs once with no current file and once with one, since in both cases the chosen name must
    // not replace what was there.
    for (const char* before : {"", "/the/current.qfobject"}) {
        Settings.CurrentObjectFile = before;
        Settings.SceneModified = true;
        EXPECT_FALSE(SaveObject("", false, false));
        EXPECT_EQ(Settings.CurrentObjectFile, before);
        EXPECT_TRUE(Settings.SceneModified);
    }
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(Recent.RecentFiles[0], "");
    // A failed snapshot shows and draws nothing.
    EXPECT_FALSE(SaveObject(answer, true, true));
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ObjectFileTest, OpenAsksForAFileAndTakesItsNameOnlyWhenItLoaded)
{
    FileDialogRequest asked;
    std::string answer;
    CoreServices.ShowOpenDialog = [&](const FileDialogRequest& r, std::string& path) {
        asked = r;
        path = answer;
        return !answer.empty();
    };
    MakeScene();
    // A cancelled open returns true, unlike a cancelled save, because nothing went wrong. Callers
    // that need to tell it from a real load use LoadObjectFile.
    EXPECT_TRUE(LoadObject("", false, false, false));  // cancelled: nothing changes
    ExpectSceneAsMade();
    EXPECT_EQ(asked.Title, "Open Object...");
    EXPECT_EQ(asked.Filter, "Quillform Files (*.qfobject)|*.qfobject");
    EXPECT_EQ(asked.DefaultExt, "qfobject");
    EXPECT_TRUE(asked.FileMustExist);
    EXPECT_TRUE(asked.HideReadOnly);

    answer = FilePath("bad.qfobject");
    WriteFileBytes(answer, "OBSX");
    EXPECT_FALSE(LoadObject("", false, false, false));
    ExpectSceneAsMade();
    EXPECT_EQ(Recent.RecentFiles[0], "");  // only a file that loaded enters the list

    answer = FilePath("good.qfobject");
    WriteFileBytes(answer, HandMade().Build());
    EXPECT_TRUE(LoadObject("", false, false, false));
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_EQ(ClipBrushCount(), 0);
    EXPECT_EQ(Settings.CurrentObjectFile, answer);
    EXPECT_EQ(Recent.RecentFiles[0], answer);
    EXPECT_FALSE(Settings.SceneModified);

    // Merge keeps the current file and the recent files.
    Settings.CurrentObjectFile = "/the/current.qfobject";
    // The list is cleared first, so that an entry made by the earlier load cannot be mistaken for
    // one made by the merge.
    InitRecentFiles();
    EXPECT_TRUE(LoadObject("", true, false, false));
    EXPECT_EQ(BrushCount(), 2);
    EXPECT_EQ(Settings.CurrentObjectFile, "/the/current.qfobject");
    EXPECT_EQ(Recent.RecentFiles[0], "");
    EXPECT_TRUE(Settings.SceneModified);
}

// The callback runs after the file has been found valid and before the scene changes. A cancelled
// dialog, a damaged file and a missing file must therefore not reach it, and the count stays 0
// until the good file comes.
TEST_F(ObjectFileTest, TheLoadTellsCancelledFailedAndLoadedApartAndCommitsOnlyAValidFile)
{
    std::string answer;
    CoreServices.ShowOpenDialog = [&](const FileDialogRequest&, std::string& path) {
        path = answer;
        return !answer.empty();
    };
    int commits = 0;
    const auto beforeCommit = [&] {
        ++commits;
        EXPECT_EQ(BrushCount(), 2);  // the scene is still as it was
        return true;
    };
    MakeScene();
    EXPECT_EQ(LoadObjectFile("", true, false, false, beforeCommit), LoadResult::Cancelled);
    answer = FilePath("bad.qfobject");
    WriteFileBytes(answer, "OBSX");
    EXPECT_EQ(LoadObjectFile("", true, false, false, beforeCommit), LoadResult::Failed);
    EXPECT_EQ(LoadObjectFile(FilePath("missing.qfobject"), false, false, false, beforeCommit), LoadResult::Failed);
    EXPECT_EQ(commits, 0);
    ExpectSceneAsMade();

    answer = FilePath("good.qfobject");
    WriteFileBytes(answer, HandMade().Build());
    EXPECT_EQ(LoadObjectFile("", true, false, false, beforeCommit), LoadResult::Loaded);
    EXPECT_EQ(commits, 1);
    // Two marker brushes plus the one merged from the hand-made file.
    EXPECT_EQ(BrushCount(), 3);
}


// ---- Numbers that are not finite ---------------------------------------------------

// Two boxes, box 1 from -1 to 1 and box 2 from 2 to 3, as the object file holds them,
// with the numbers `fields` picks in box 2 set to the 32-bit pattern `bits` in the bytes.
std::string TwoBoxesWith(const std::function<std::vector<float*>(Brush&)>& fields, uint32_t bits,
                         bool withSelection = false)
{
    // Replaces the scene and leaves it empty on return, so a caller has to build its own scene
    // after this call. The pointers from fields refer to the second box and are used up before the
    // scene is reset.
    InitBrushArrays();
    CreatePrismBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 4);
    CreatePrismBrush(Vec3{2, 2, 2}, Vec3{3, 3, 3}, 4);
    // Marks no box holds, each found once in the bytes and replaced there.
    std::vector<float> marks;
    // Marks count up from 1234.5, so three fields get 1234.5, 1235.5 and 1236.5, which a float
    // holds exactly. Patching the bytes keeps the wanted pattern intact, while passing a
    // signalling NaN through a float can change its bits.
    for (float* f : fields(BrushAt(1))) {
        *f = 1234.5f + static_cast<float>(marks.size());
        marks.push_back(*f);
    }
    WriteObject(withSelection);
    std::string bytes = Bytes(FileIO.FileBuffer);
    for (float mark : marks) {
        const std::string pattern(reinterpret_cast<const char*>(&mark), 4);
        const size_t at = bytes.find(pattern);
        EXPECT_NE(at, std::string::npos);
        // A second hit would mean that the mark also stands for something else, and the patch
        // might then change the wrong field.
        EXPECT_EQ(bytes.find(pattern, at + 1), std::string::npos);
        std::memcpy(&bytes[at], &bits, 4);
    }
    InitBrushArrays();
    return bytes;
}

// A float with all exponent bits set is an infinity if its fraction is 0 and a NaN otherwise; the
// top bit is the sign. The highest fraction bit makes a NaN quiet, so 0x7F800001 in the table
// below is a signalling one.
constexpr uint32_t PlusInf = 0x7F800000u;
constexpr uint32_t MinusInf = 0xFF800000u;
constexpr uint32_t QuietNaN = 0x7FC00000u;

// Vertex 6 exists because the boxes have 8 vertices, and face numbers in the table can go up to
// 11.
std::vector<float*> Vertex6X(Brush& b) { return {&b.Vertices[6].Position.X}; }
std::vector<float*> Vertex6(Brush& b)
{
    Vec3& p = b.Vertices[6].Position;
    return {&p.X, &p.Y, &p.Z};
}

// Fields is a plain function pointer, so the lambdas in the table must not capture anything. The
// same function picks the fields when the bytes are made and again when the loaded brush is
// checked.
struct NumberCase {
    const char* What;
    std::vector<float*> (*Fields)(Brush&);
    uint32_t Bits;
    bool Opens;
};

// The dividing line is finite or not, and size does not matter. 3.4e38 lies just below the largest
// float and opens, as do negative zero and the smallest subnormal; infinities and NaNs of either
// sign are refused in positions, texture coordinates, offsets and repeats.
const NumberCase NumberCases[] = {
    {"vertex x +inf", Vertex6X, PlusInf, false},
    {"vertex -inf, -inf, -inf", Vertex6, MinusInf, false},
    {"vertex y NaN", [](Brush& b) { return std::vector<float*>{&b.Vertices[6].Position.Y}; }, QuietNaN, false},
    {"vertex z negative NaN", [](Brush& b) { return std::vector<float*>{&b.Vertices[0].Position.Z}; }, 0xFFC00000u,
     false},
    {"vertex x signalling NaN", Vertex6X, 0x7F800001u, false},
    {"texture coordinate NaN", [](Brush& b) { return std::vector<float*>{&b.Faces[5].UV[1].V}; }, QuietNaN, false},
    {"texture coordinate -inf", [](Brush& b) { return std::vector<float*>{&b.Faces[0].UV[0].U}; }, MinusInf, false},
    {"offset x NaN", [](Brush& b) { return std::vector<float*>{&b.Faces[3].OffsetX}; }, QuietNaN, false},
    {"offset y +inf", [](Brush& b) { return std::vector<float*>{&b.Faces[3].OffsetY}; }, PlusInf, false},
    {"repeat x NaN", [](Brush& b) { return std::vector<float*>{&b.Faces[11].RepeatX}; }, QuietNaN, false},
    {"repeat y NaN", [](Brush& b) { return std::vector<float*>{&b.Faces[2].RepeatY}; }, QuietNaN, false},
    {"vertex 3.4e38", Vertex6X, std::bit_cast<uint32_t>(3.4e38f), true},
    {"vertex -3.4e38, -3.4e38, -3.4e38", Vertex6, std::bit_cast<uint32_t>(-3.4e38f), true},
    {"vertex the largest float", Vertex6X, std::bit_cast<uint32_t>(FLT_MAX), true},
    {"vertex -0.0", Vertex6, 0x80000000u, true},
    {"vertex the smallest subnormal", Vertex6X, 0x00000001u, true},
    {"repeat -3.4e38", [](Brush& b) { return std::vector<float*>{&b.Faces[2].RepeatY}; },
     std::bit_cast<uint32_t>(-3.4e38f), true},
};

TEST_F(ObjectFileTest, AFileWithANumberThatIsNotFiniteIsInvalidAndChangesNothing)
{
    std::string answer;
    CoreServices.ShowOpenDialog = [&](const FileDialogRequest&, std::string& path) {
        path = answer;
        return true;
    };
    for (const NumberCase& c : NumberCases) {
        const std::string bytes = TwoBoxesWith(c.Fields, c.Bits);
        answer = FilePath("two boxes.qfobject");
        WriteFileBytes(answer, bytes);
        for (bool merge : {false, true}) {
            InitBrushArrays();
            MakeScene();
            InitRecentFiles();
            // Samples one number from each marker brush, since the counts and flags checked by
            // ExpectSceneAsMade would not show a changed position or texture coordinate.
            const std::vector<float> before{BrushAt(0).Vertices[3].Position.X, BrushAt(1).Faces[4].UV[2].U};
            if (!c.Opens) {
                EXPECT_FALSE(LoadObject("", merge, false, false)) << c.What;
                ExpectSceneAsMade();
                EXPECT_EQ(Recent.RecentFiles[0], "") << c.What;
                EXPECT_EQ(before, (std::vector<float>{BrushAt(0).Vertices[3].Position.X, BrushAt(1).Faces[4].UV[2].U}));
                // The same bytes once more through a given path, so that the refusal does not hang
                // on the dialog.
                EXPECT_FALSE(LoadBytes(bytes, merge)) << c.What;
                ExpectSceneAsMade();
                continue;
            }
            ASSERT_TRUE(LoadObject("", merge, false, false)) << c.What;
            // After a merge the two marker brushes come first, so the file's boxes are at 2 and 3
            // and the patched one is at 3.
            const int32_t first = merge ? 2 : 0;
            ASSERT_EQ(BrushCount(), first + 2) << c.What;
            EXPECT_EQ(Settings.CurrentObjectFile, merge ? "/the/current.qfobject" : answer) << c.What;
            // The number stands as the file held it, bit for bit.
            for (float* f : c.Fields(BrushAt(first + 1))) {
                EXPECT_EQ(std::bit_cast<uint32_t>(*f), c.Bits) << c.What;
            }
            EXPECT_EQ(BrushAt(first).Vertices[0].Position.X, -1.0f) << c.What;
            // What opened saves again, byte for byte.
            EXPECT_TRUE(SaveObject(FilePath("again.qfobject"), true, false)) << c.What;
            // A merged scene saves four brushes, so only a plain load can give the same bytes
            // back.
            if (!merge) {
                EXPECT_EQ(ReadFileBytes(FilePath("again.qfobject")), bytes) << c.What;
            }
        }
    }
}

// From -3.4e38 to 3.4e38 an edge is 6.8e38 long, more than a float can hold. Plain float
// differences would become infinite and the normals NaN, so the normal calculation has to cope
// with coordinates that are finite themselves.
TEST_F(ObjectFileTest, ABoxOfTheLargestFiniteExtentOpens)
{
    const std::string bytes = TwoBoxesWith([](Brush&) { return std::vector<float*>{}; }, 0);
    ASSERT_TRUE(LoadBytes(bytes));
    // The second box has corners at 2 and 3, so 2.5 separates its low side from its high side.
    for (Vertex& v : BrushAt(1).Vertices) {
        for (float* c : {&v.Position.X, &v.Position.Y, &v.Position.Z}) {
            *c = *c < 2.5f ? -3.4e38f : 3.4e38f;
        }
    }
    WriteObject(false);
    const std::string huge = Bytes(FileIO.FileBuffer);
    ASSERT_TRUE(LoadBytes(huge));
    ASSERT_EQ(BrushCount(), 2);
    EXPECT_EQ(BrushAt(1).Vertices[0].Position.X, -3.4e38f);
    // The normals computed on loading too.
    EXPECT_TRUE(SceneIsFinite());
    EXPECT_TRUE(SaveObject(FilePath("again.qfobject"), true, false));
    EXPECT_EQ(ReadFileBytes(FilePath("again.qfobject")), huge);
}

TEST_F(ObjectFileTest, AnUndoSnapshotWithANumberThatIsNotFiniteIsRefusedToo)
{
    for (const NumberCase& c : NumberCases) {
        const std::string bytes = TwoBoxesWith(c.Fields, c.Bits, /*withSelection=*/true);
        // Built after TwoBoxesWith, which empties the scene. The reset at the end of the loop does
        // the same for the next round.
        MakeScene();
        EXPECT_EQ(LoadBytes(bytes, false, /*withSelection=*/true), c.Opens) << c.What;
        if (!c.Opens) {
            ExpectSceneAsMade();
        }
        InitBrushArrays();
    }
}

// A scene with an infinity or a NaN put in place by hand: no writer of the object file
// writes it, and the file already there stays as it was.
TEST_F(ObjectFileTest, SaveRefusesAnObjectWithANumberThatIsNotFinite)
{
    std::vector<std::string> errors;
    CoreServices.ShowErrorBox = [&](const std::string& text, const std::string& title) {
        errors.push_back(title + " " + text);
    };
    int dialogs = 0;
    CoreServices.ShowSaveDialog = [&](const FileDialogRequest&, std::string& path) {
        ++dialogs;
        path = FilePath("chosen.qfobject");
        return true;
    };
    const std::string path = FilePath("old.qfobject");
    // One field of each kind that the file stores as a float: position, texture coordinate, offset
    // and repeat. The vector is made afresh for each use because the brushes are rebuilt in every
    // round.
    const auto planted = [](Brush& b) -> std::vector<float*> {
        return {&b.Vertices[6].Position.X, &b.Faces[1].UV[2].U, &b.Faces[7].OffsetY, &b.Faces[9].RepeatX};
    };
    for (size_t k = 0; k < 4; ++k) {
        for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
            InitBrushArrays();
            CreatePrismBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 4);
            CreatePrismBrush(Vec3{2, 2, 2}, Vec3{3, 3, 3}, 4);
            *planted(BrushAt(1))[k] = bad;
            WriteFileBytes(path, "the old object");
            Settings.CurrentObjectFile = path;
            Settings.SceneModified = true;
            errors.clear();
            EXPECT_FALSE(SaveObject(path, false, false)) << k;
            // An empty path means Save As even though a current file is set. The scene is checked
            // before the dialog, so the user is not asked for a name in vain.
            EXPECT_FALSE(SaveObject("", false, false)) << k;
            EXPECT_FALSE(SaveObject(path, true, true)) << k;  // a snapshot: no box
            EXPECT_EQ(ReadFileBytes(path), "the old object") << k;
            EXPECT_FALSE(std::filesystem::exists(FilePath("chosen.qfobject"))) << k;
            EXPECT_EQ(Settings.CurrentObjectFile, path);
            EXPECT_TRUE(Settings.SceneModified);
            // Three saves but two messages, because the snapshot reports its failure only through
            // its result.
            EXPECT_EQ(errors, std::vector<std::string>(2, std::string("Error! ") + NonFiniteObjectMessage));
        }
    }
    EXPECT_EQ(dialogs, 0);  // no name is asked for a file that cannot be written
    EXPECT_EQ(Recent.RecentFiles[0], "");
    // A normal is not stored: one that is not finite does not stop the save.
    InitBrushArrays();
    CreatePrismBrush(Vec3{-1, -1, -1}, Vec3{1, 1, 1}, 4);
    BrushAt(0).Faces[0].Normal.X = std::numeric_limits<float>::quiet_NaN();
    // Normals are computed again on loading, so the check covers what goes into the file and not
    // everything the scene holds.
    EXPECT_TRUE(SaveObject(path, false, false));
}

}  // namespace
