/*
 * Drives the 3DS writer directly, without a scene, and checks names, sizes and bytes.
 * Init3DSWriter starts a file and materials are added next. Begin3DSMesh then selects name and
 * material, Add3DSTriangle fills a buffer, and Flush3DSMesh turns that buffer into an object; some
 * tests add objects by hand instead. Build3DSFile returns the bytes and Write3DSFile stores them,
 * while Get3DSFileSize must give the same length. All of this lives in the global Save3DS state.
 * Check3DS reads the results back, and two tests examine that reader itself.
 */
#include "export/mSave3DSObject.h"

#include "support/Check3DS.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

constexpr Color3DS Grey{128, 128, 128};

class Save3DSTest : public ::testing::Test {
protected:
    // A full reset, including the object counter, which Init3DSWriter leaves alone.
    void SetUp() override { Save3DS = Save3DSState{}; }

    static void AddMaterial(const std::string& texture = "", int16_t transparency = 0)
    {
        Add3DSMaterial(Grey, Grey, Grey, 25, 5, transparency, texture);
    }
    // Two triangles over the unit square in the XZ plane, sharing the edge (0,0,0)-(1,0,1).
    static void AddSquare(uint8_t smooth, MapCoord3DS sharedUV = {0, 0})
    {
        // sharedUV applies only to the origin corner of this triangle. The second triangle always
        // uses (0, 0) there, so another value gives one position two mappings.
        Add3DSTriangle({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, sharedUV, {1, 0}, {1, 1}, smooth);
        Add3DSTriangle({0, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0}, {1, 1}, {0, 1}, smooth);
    }
};

TEST_F(Save3DSTest, EmptyFileIsTheFixedFortyTwoBytes)
{
    Init3DSWriter();
    const std::string bytes = Build3DSFile();
    const unsigned char expected[] = {0x4d, 0x4d, 0x2a, 0, 0, 0, 0x02, 0, 0x0a, 0, 0, 0, 3, 0, 0, 0,
                                      0x3d, 0x3d, 0x1a, 0, 0, 0, 0x3e, 0x3d, 0x0a, 0, 0, 0, 3, 0, 0, 0,
                                      0x00, 0x01, 0x0a, 0, 0, 0, 0xf6, 0x7a, 0x1d, 0x42};
    // The length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_EQ(Get3DSFileSize(), 42u);
    EXPECT_EQ(Check3DS(bytes).Problem, "");
}

TEST_F(Save3DSTest, MaterialEntrySizesFollowNameAndTexture)
{
    Init3DSWriter();
    AddMaterial();
    EXPECT_EQ(Get3DSFileSize(), 42u + 168u);
    AddMaterial("wood.jpg");
    // The entry with an eight-letter file name takes 47 bytes more than the one without a texture.
    EXPECT_EQ(Get3DSFileSize(), 42u + 168u + 215u);
    const Checked3DS file = Check3DS(Build3DSFile());
    ASSERT_EQ(file.Problem, "");
    ASSERT_EQ(file.Materials.size(), 2u);
    EXPECT_EQ(file.Materials[1].TextureFile, "wood.jpg");
    EXPECT_EQ(file.Materials[0].TextureFile, "");
}

TEST_F(Save3DSTest, NamedObjectLengthsFollowVertexFaceAndMappingCounts)
{
    struct Case {
        int Vertices;
        int Faces;
        bool Mapping;
        // For the first case both names have 8 letters: 98 + 8 + 8 + 12 * 24 + 14 * 8 = 514, and
        // the mapping adds 8 + 8 * 24 = 200, together 714.
        uint32_t Length;  // 98 + Lo + Lg + 12 V + 14 F, plus 8 + 8 V with mapping
    } cases[] = {{24, 8, true, 714}, {12, 4, true, 418}, {6, 2, false, 214}, {3, 1, false, 164}};
    Init3DSWriter();
    // One material per object (only the last object of a material may be short), each
    // of its own transparency.
    AddMaterial("wood.jpg");
    for (int i = 1; i < 4; ++i) {
        AddMaterial("", static_cast<int16_t>(10 * i));
    }
    // The size before any object: the bare file, one textured material and three plain ones.
    uint32_t total = 42 + 215 + 3 * 168;
    for (const Case& c : cases) {
        const auto index = static_cast<int32_t>(&c - cases);
        const int16_t o = Add3DSObject("QFEO000" + std::to_string(index), index);
        for (int i = 0; i < c.Vertices; ++i) {
            Add3DSObjectVertex({static_cast<float>(i), 0, 0}, o);
            if (c.Mapping) {
                // Mapping is all or nothing: an object has one coordinate for every vertex or
                // none.
                Add3DSObjectMapCoord({}, o);
            }
        }
        for (int f = 0; f < c.Faces; ++f) {
            // Each face takes the next three vertices, so face 2 uses 6, 7 and 8. With V = 3 * F
            // the last index is V - 1.
            const auto a = static_cast<uint16_t>(3 * f);
            Add3DSObjectFace(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2), 0, o);
        }
        const uint32_t before = total;
        total = Get3DSFileSize();
        // The growth since the previous object isolates the length of this one.
        EXPECT_EQ(total - before, c.Length) << c.Vertices;
    }
    EXPECT_EQ(total, 42u + 215u + 3u * 168u + 714u + 418u + 214u + 164u);
    const std::string bytes = Build3DSFile();
    EXPECT_EQ(bytes.size(), total);
    const Checked3DS file = Check3DS(bytes);
    ASSERT_EQ(file.Problem, "");
    EXPECT_TRUE(file.Objects.at(1).HasMapCoords);
    EXPECT_FALSE(file.Objects.at(2).HasMapCoords);
}

TEST_F(Save3DSTest, TheCheckerReadsObjectNumbersOfAnySize)
{
    const struct {
        const char* First;
        const char* Second;
        const char* Problem;
    } cases[] = {
        {"QFEO9223372036854775807", "QFEO9223372036854775808", ""},
        {"QFEO18446744073709551615", "QFEO18446744073709551616", "object name QFEO18446744073709551616"},
        {"QFEO99999999999999999999999999", "QFEO0001", "object name QFEO99999999999999999999999999"},
        {"QFEO0005", "QFEO0004", "object QFEO0004 breaks the numbering"},
    };
    for (const auto& c : cases) {
        Init3DSWriter();
        AddMaterial();
        // The other transparency makes this a different material, so each of the two objects has
        // its own.
        AddMaterial("", 10);
        const char* names[] = {c.First, c.Second};
        for (int16_t m = 0; m < 2; ++m) {
            const int16_t o = Add3DSObject(names[m], m);
            for (int i = 0; i < 3; ++i) {
                Add3DSObjectVertex({static_cast<float>(i), 0, 0}, o);
            }
            Add3DSObjectFace(0, 1, 2, 0, o);
        }
        EXPECT_EQ(Check3DS(Build3DSFile()).Problem, c.Problem) << c.First;
    }
}

TEST_F(Save3DSTest, ThousandthMaterialHasANineCharacterName)
{
    Init3DSWriter();
    for (int i = 0; i <= 1000; ++i) {
        // Starting at 10000 keeps every file name at ten letters, so all entries but the last have
        // the same size.
        AddMaterial("t" + std::to_string(10000 + i) + ".jpg");
    }
    EXPECT_EQ(Save3DS.Mats3DS[1000].Name, "MATER1000");
    // Materials 0 to 999 take 217 bytes each; the longer name MATER1000 adds one byte to the last.
    EXPECT_EQ(Get3DSFileSize(), 42u + 1000u * 217u + 218u);
    Begin3DSMesh("QFEO", 1000, /*hasMapping=*/true);
    AddSquare(0);
    Flush3DSMesh();
    const Checked3DS file = Check3DS(Build3DSFile());
    EXPECT_EQ(file.Problem, "");
    EXPECT_EQ(file.Objects.at(0).Material, "MATER1000");
}

TEST_F(Save3DSTest, SmoothTrianglesShareEqualCornersFlatOnesNever)
{
    for (uint8_t smooth : {uint8_t{1}, uint8_t{0}}) {
        Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
        AddSquare(smooth);
        // The triangles have six corners. Smooth ones share the two on the common edge, which
        // leaves four.
        EXPECT_EQ(Save3DS.MeshVerts.size(), smooth ? 4u : 6u);
    }
}

TEST_F(Save3DSTest, CornersWithEqualPositionButOtherMappingAreNotShared)
{
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    AddSquare(1, {0.5f, 0.5f});
    // The origin now has two mappings and is stored twice; only the corner (1,0,1) is still
    // shared.
    ASSERT_EQ(Save3DS.MeshVerts.size(), 5u);
    EXPECT_EQ(Save3DS.MeshUVs[Save3DS.MeshFaces[1].A].U, 0.0f);
}

TEST_F(Save3DSTest, SmoothCornerTakesTheLastEqualVertexAndZeroMatchesMinusZero)
{
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    Add3DSTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, {}, {}, 0);
    Add3DSTriangle({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {}, {}, {}, 0);
    // The two flat triangles stored the origin as vertices 0 and 3. The smooth corner must find
    // the later one, and -0 must compare equal to 0.
    Add3DSTriangle({-0.0f, 0, 0}, {3, 0, 0}, {0, 3, 0}, {}, {}, {}, 1);
    EXPECT_EQ(Save3DS.MeshFaces[2].A, 3);
    // Six flat corners plus the two new ones of the third triangle.
    EXPECT_EQ(Save3DS.MeshVerts.size(), 8u);
}

TEST_F(Save3DSTest, TenThousandthTriangleEndsAnObject)
{
    Init3DSWriter();
    AddMaterial();
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    for (int i = 0; i < MaxMeshFaces3DS; ++i) {
        // Identical smooth triangles reuse three vertices, so the limit reached here is the one on
        // faces, not on vertices.
        Add3DSTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, {}, {}, 1);
    }
    // The object is closed by the triangle that fills it, without waiting for another one.
    ASSERT_EQ(Save3DS.Objs3DS.size(), 1u);
    EXPECT_EQ(Save3DS.MeshVerts.size(), 0u);
    Add3DSTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, {}, {}, 1);
    // Corners are not shared across objects; the same triangle stores its three vertices again.
    EXPECT_EQ(Save3DS.MeshVerts.size(), 3u);
    // A buffer below the limit becomes an object only through this call.
    Flush3DSMesh();
    ASSERT_EQ(Save3DS.Objs3DS.size(), 2u);
    EXPECT_EQ(Save3DS.Objs3DS[0].Name, "QFEO0000");
    EXPECT_EQ(Save3DS.Objs3DS[0].Vertices.size(), 3u);
    EXPECT_EQ(Save3DS.Objs3DS[1].Name, "QFEO0001");
    EXPECT_EQ(Save3DS.Objs3DS[1].Faces.size(), 1u);
    EXPECT_EQ(Check3DS(Build3DSFile()).Problem, "");
}

TEST_F(Save3DSTest, ObjectNamesContinueAcrossExportsAndLongNamesStay)
{
    for (int run = 0; run < 2; ++run) {
        Init3DSWriter();
        AddMaterial();
        Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
        for (int i = 0; i < 3; ++i) {
            AddSquare(0);
            Flush3DSMesh();
        }
    }
    // Starting a new file clears the objects but not the counter: the first run used 0000 to 0002.
    EXPECT_EQ(Save3DS.Objs3DS[0].Name, "QFEO0003");
    Flush3DSMesh();  // empty buffer: no object, no count
    EXPECT_EQ(Save3DS.MeshPartCounter, 6);
    // Numbers of more than four digits must be written in full, not cut to fit.
    Save3DS.MeshPartCounter = 12345;
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    AddSquare(0);
    Flush3DSMesh();
    Begin3DSMesh("LONGNAME", 0, /*hasMapping=*/true);
    AddSquare(0);
    Flush3DSMesh();
    EXPECT_EQ(Save3DS.Objs3DS[3].Name, "QFEO12345");
    // This name is kept as given, with no number appended.
    EXPECT_EQ(Save3DS.Objs3DS[4].Name, "LONGNAME");
}

TEST_F(Save3DSTest, VerticesGoZUpRoundedToSixDecimals)
{
    Init3DSWriter();
    AddMaterial();
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    // The first corner (1, 2, 3) is expected as (1, -3, 2). The second tests rounding in the file
    // and its Z of 0, which the negation would turn into -0.
    Add3DSTriangle({1, 2, 3}, {0.0078125f, 1.23456789f, 0}, {0, 0, 0}, {0.25f, 0.75f}, {-0.0f, 1}, {}, 0);
    Flush3DSMesh();
    const Checked3DS file = Check3DS(Build3DSFile());
    ASSERT_EQ(file.Problem, "");
    const auto& v = file.Objects.at(0).Vertices;
    EXPECT_EQ(v[0], (std::array<float, 3>{1, -3, 2}));
    EXPECT_EQ(v[1], (std::array<float, 3>{0.007812f, 0, 1.234568f}));
    // Compares the bits, because -0 and +0 are equal as floats.
    EXPECT_EQ(std::bit_cast<uint32_t>(v[1][1]), 0u) << "-0 is written as +0";
    EXPECT_EQ(file.Objects[0].MapCoords[0], (std::array<float, 2>{0.25f, 0.75f}));
    EXPECT_EQ(std::bit_cast<uint32_t>(file.Objects[0].MapCoords[1][0]), 0u);
    EXPECT_EQ(file.Objects[0].SmoothGroups, std::vector<uint32_t>{0});
}

TEST_F(Save3DSTest, FileOverALongerOneHasTheComputedLength)
{
    TempFolder folder;
    const auto path = folder.Path() / "out.3ds";
    // The old file is longer than the new one, so any bytes left behind would change the length.
    WriteFileBytes(path, std::string(5000, 'x'));
    Init3DSWriter();
    AddMaterial("wood.jpg");
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    AddSquare(1);
    Flush3DSMesh();
    ASSERT_TRUE(Write3DSFile(path.string()));
    EXPECT_EQ(ReadFileBytes(path), Build3DSFile());
    EXPECT_EQ(ReadFileBytes(path).size(), Get3DSFileSize());
}

TEST_F(Save3DSTest, WriteFailureIsReportedAndObjectsBeyondTheFormatAreRefused)
{
    TempFolder folder;
    Init3DSWriter();
    EXPECT_FALSE(Write3DSFile((folder.Path() / "missing" / "out.3ds").string()));
    AddMaterial();
    const int16_t object = Add3DSObject("BIG", 0);
    // The format counts vertices in 16 bits, so 65535 is the most an object can hold and this is
    // one too many.
    for (int i = 0; i < 65536; ++i) {
        Add3DSObjectVertex({}, object);
    }
    EXPECT_FALSE(Write3DSFile((folder.Path() / "big.3ds").string()));
    // The refusal comes before the file is opened, so nothing is left on disk.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "big.3ds"));
}

TEST_F(Save3DSTest, CheckerStopsInOrderOnEveryTruncationAndDamage)
{
    Init3DSWriter();
    AddMaterial("wood.jpg");
    Begin3DSMesh("QFEO", 0, /*hasMapping=*/true);
    AddSquare(1);
    Flush3DSMesh();
    const std::string bytes = Build3DSFile();
    ASSERT_EQ(Check3DS(bytes).Problem, "");
    // Every shorter beginning of a good file, from zero bytes to one byte missing, must be
    // reported as a problem.
    for (size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_NE(Check3DS(bytes.substr(0, n)).Problem, "") << n;
    }
    // Damages one byte at a time, at every seventh position. The result is not compared, since a
    // changed coordinate can still form a valid file.
    for (size_t i = 0; i < bytes.size(); i += 7) {
        std::string damaged = bytes;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        (void)Check3DS(damaged);  // must return, whatever it finds
    }
    Init3DSWriter();
    AddMaterial();
    // A number of 24 nines does not fit in 64 bits, so the checker must report the name instead of
    // failing on the conversion.
    const int16_t o = Add3DSObject("QFEO" + std::string(24, '9'), 0);
    for (int i = 0; i < 3; ++i) {
        Add3DSObjectVertex({}, o);
    }
    Add3DSObjectFace(0, 1, 2, 0, o);
    EXPECT_NE(Check3DS(Build3DSFile()).Problem, "");
}

}  // namespace
