/*
 * Checks how a texture folder is read into two lists that must stay in step: the entries a
 * TextureListTarget collects and the GL objects in the global OGLTextures, where one index stands
 * for one picture in both. File names, side lengths and the built-in picture are tested first and
 * need no GL context. The fixture tests then fill a temporary ObjTextures folder, call
 * LoadAllTextures and compare the log, the list and the GL objects. OGLTextures outlives a single
 * test, so the fixture empties it before and after. The last test draws a box to see a face's
 * texture index reach the screen.
 */
#include "render/mOGLTextures.h"

#include "render/GLPreviewWindow.h"
#include "render/mOGL3D.h"
#include "core/ProgramFolder.h"
#include "render/mPictureLoader.h"
#include "support/GLFixture.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"
#include "tools/TextureWriters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <filesystem>
#include <memory>

namespace {

using ::testing::ElementsAre;

// The texture list as the loader sees it, over a plain table.
class FakeTextureList : public TextureListTarget {
public:
    // Returns the count from before the add, which is the index the new entry gets. A refusal
    // returns that same number but leaves the table as it was, so the caller has to look at the
    // catalog, not at the result, to learn whether the entry went in.
    int32_t AddTexture(const QImage& picture, const std::string& fileName, const std::string& title) override
    {
        const int32_t n = Table.ListCount();
        if (Refuse == fileName) {
            return n;
        }
        // Cuts at the last dot, so "a_wide.bmp" is titled "a_wide". A name without a dot gives
        // npos, and substr then keeps the whole name.
        const size_t dot = fileName.rfind('.');
        Table.Add({title.empty() ? fileName.substr(0, dot) : title, fileName, picture.width(), picture.height()});
        Pictures.push_back(picture);
        return n;
    }
    void SelectTexture(int32_t id) override { Table.SelectedID = id; }
    const TextureCatalog& Catalog() const override { return Table; }

    TextureTable Table;
    std::vector<QImage> Pictures;
    // The default matches none of the file names used here, so nothing is refused until a test
    // sets it.
    std::string Refuse = "-";
};

TEST(TextureFiles, NamesAndSidesTheLoaderTakes)
{
    // Only the last extension counts, in either case, and it needs its dot: "a.txt.bmp" is taken
    // while "a.bmp.txt" and "abcdjpg" are not. At least one character must stand before the dot,
    // which rules out ".tga".
    const struct {
        const char* Name;
        bool Taken;
    } names[] = {{"brick.JPG", true}, {"ab.gif", true}, {"x.bmp", true},  {".tga", false},   {"a.jpe", true},
                 {"a.jpeg", true},    {"a.Tga", true},  {"a.png", false}, {"tga", false},    {"abcdjpg", false},
                 {"a.bmp.txt", false}, {"a.txt.bmp", true}};
    for (const auto& c : names) {
        EXPECT_EQ(IsTextureFileName(c.Name), c.Taken) << c.Name;
    }
    for (const int32_t side : {32, 64, 128, 256, 512, 1024}) {
        EXPECT_TRUE(IsTextureSide(side)) << side;
    }
    // 16 and 2048 are powers of two just outside the range, 31 and 33 sit beside its lower end,
    // and 48 and 100 lie inside it without being powers of two.
    for (const int32_t side : {0, 16, 31, 33, 48, 100, 2048, -64}) {
        EXPECT_FALSE(IsTextureSide(side)) << side;
    }
}

// The squares are 32 pixels wide and meet between 31 and 32: top left and bottom right are white,
// the other two light grey. The probes on both sides of that border would catch a shift of one
// pixel.
TEST(TextureFiles, TheBuiltInPictureIsFourSquares)
{
    const QImage picture = NullMaterialPicture();
    ASSERT_EQ(picture.size(), QSize(64, 64));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(63, 63), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(32, 31), qRgb(192, 192, 192));
    EXPECT_EQ(picture.pixel(31, 32), qRgb(192, 192, 192));
    EXPECT_EQ(picture.pixel(31, 31), qRgb(255, 255, 255));
}

// One window and one GL context serve the whole suite, while the folder, the list and the log are
// new for each test.
class LoadAllTexturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window_ = new GLPreviewWindow();
        window_->resize(32, 32);
        context_ = CreateGLContext(window_, 32, 32);
    }
    static void TearDownTestSuite()
    {
        // The context goes before the window it was created on, the reverse of the set-up.
        DeleteGLContext(context_);
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test makes GL calls
        // without a current context.
        ASSERT_GT(context_, 0);
        ASSERT_TRUE(MakeGLCurrent());
        OGLTextures = {};
        std::filesystem::create_directory(program_.Path() / "ObjTextures");
    }
    // The objects die with the suite's context: no later test may bind them.
    void TearDown() override
    {
        // The ids must be handed to GL before the next line forgets them.
        glDeleteTextures(static_cast<GLsizei>(OGLTextures.GLTextureIDs.size()), OGLTextures.GLTextureIDs.data());
        OGLTextures = {};
    }
    void Add(const std::string& name, int width, int height, const TGAOptions& options = {})
    {
        ASSERT_TRUE(WritePicture((program_.Path() / "ObjTextures" / name).string(),
                                 PatternPicture(TexturePattern::Tiles, width, height), options));
    }
    void AddBytes(const std::string& name, const std::string& bytes)
    {
        WriteFileBytes(program_.Path() / "ObjTextures" / name, bytes);
    }

    static GLPreviewWindow* window_;
    static int32_t context_;
    TempProgramFolder program_;
    FakeTextureList list_;
    LogRecorder log_;
};

GLPreviewWindow* LoadAllTexturesTest::window_ = nullptr;
int32_t LoadAllTexturesTest::context_ = 0;

TEST_F(LoadAllTexturesTest, AnEmptyOrMissingFolderGivesOnlyTheBuiltInTexture)
{
    // The empty folder comes first because the second pass deletes it. Each pass has its own list
    // and an emptied OGLTextures, so the counts of 1 can only come from that pass.
    for (const bool missing : {false, true}) {
        if (missing) {
            std::filesystem::remove_all(program_.Path() / "ObjTextures");
        }
        OGLTextures = {};
        FakeTextureList list;
        LoadAllTextures(list);
        EXPECT_EQ(list.Table.ListCount(), 1);
        EXPECT_EQ(list.Table.TextureName(0), "NO Material");
        EXPECT_EQ(list.Table.TextureFilename(0), "");
        EXPECT_EQ(list.Table.TextureWidth(0), 64);
        EXPECT_EQ(list.Table.Selected(), 0);
        EXPECT_EQ(list.Pictures[0], NullMaterialPicture());
        EXPECT_EQ(OGLTextures.GLTextureCount, 1);
        EXPECT_NE(OGLTextures.GLTextureIDs[0], 0u);
    }
    // Neither the built-in texture nor a missing folder writes a log line.
    EXPECT_TRUE(log_.Lines.empty());
}

TEST_F(LoadAllTexturesTest, EachSideAPowerOfTwoFrom32To1024)
{
    // The letter prefixes fix the order in which the files are taken. The two sides are judged
    // separately, so 64 by 256 passes without being square, while 48 by 64 fails on its width
    // alone.
    Add("a_wide.bmp", 64, 256);
    Add("b_odd.bmp", 48, 64);
    Add("c_huge.jpg", 2048, 2048);
    Add("d_small.tga", 16, 16);
    Add("e_square.tga", 1024, 32, {true, 24, false, ""});
    Add("f_hundred.gif", 100, 100);
    LoadAllTextures(list_);
    // The number counts the files tried, not the textures added: e_square.tga is 0005 in the log
    // but has id 2 in the list, since the three files before it in between failed.
    EXPECT_THAT(log_.Lines, ElementsAre("        LOAD_Texture: (0001) a_wide.bmp Loaded (Added)",
                                        "        LOAD_Texture: (0002) b_odd.bmp FAILED!",
                                        "        LOAD_Texture: (0003) c_huge.jpg FAILED!",
                                        "        LOAD_Texture: (0004) d_small.tga FAILED!",
                                        "        LOAD_Texture: (0005) e_square.tga Loaded (Added)",
                                        "        LOAD_Texture: (0006) f_hundred.gif FAILED!"));
    ASSERT_EQ(list_.Table.ListCount(), 3);
    EXPECT_EQ(list_.Table.TextureWidth(1), 64);
    EXPECT_EQ(list_.Table.TextureHeight(1), 256);
    EXPECT_EQ(list_.Table.TextureName(1), "a_wide");
    EXPECT_EQ(list_.Table.TextureFilename(2), "e_square.tga");
    // Both pictures are brought to one storage format, so the comparison is about pixels alone.
    EXPECT_EQ(list_.Pictures[1].convertToFormat(QImage::Format_RGB32), PatternPicture(TexturePattern::Tiles, 64, 256));
    EXPECT_EQ(OGLTextures.GLTextureCount, 3);
}

TEST_F(LoadAllTexturesTest, GoodBadAndRefusedFilesAreLoggedInOrderAndTheRestStillLoads)
{
    // "a" ahead of "B" in the log shows that sorting ignores case.
    Add("a.bmp", 48, 64);
    Add("B.bmp", 32, 32);
    Add("brick.jpg", 64, 64);
    // The name differs from brick.jpg only in case. The capital settles the tie, so this file is
    // taken first and keeps the name. The other one then fails although 64 by 64 is a valid size,
    // and id 2 is the texture 128 wide.
    Add("Brick.JPG", 128, 128);
    AddBytes("broken.gif", "GIF89a and then nothing useful");
    // A bare TGA header: type 2, 32 by 32, 16 bits a pixel. The sides are valid, so it is the
    // depth that makes it fail. The length is given because the bytes contain zeros, at which a
    // plain literal would end.
    AddBytes("deep.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x20\0\x20\0\x10\0", 18));
    Add("hidden.tga", 32, 32);
    // With a leading dot the file is passed over: it gets no log line and uses up no number. The
    // same goes for readme.txt and for the directory folder.bmp.
    std::filesystem::rename(program_.Path() / "ObjTextures" / "hidden.tga", program_.Path() / "ObjTextures" / ".h.tga");
    Add("plate.tga", 32, 32, {true, 24, false, ""});
    AddBytes("readme.txt", "not a texture");
    std::filesystem::create_directory(program_.Path() / "ObjTextures" / "folder.bmp");
    // A file that opens but can't be read: the kernel refuses reads of unmapped memory.
    std::filesystem::create_symlink("/proc/self/mem", program_.Path() / "ObjTextures" / "mem.tga");
    Add("zebra.gif", 32, 64);

    LoadAllTextures(list_);
    // The read error of mem.tga adds a second line under its FAILED line, and loading goes on with
    // number 0008.
    EXPECT_THAT(log_.Lines,
                ElementsAre("        LOAD_Texture: (0001) a.bmp FAILED!",
                            "        LOAD_Texture: (0002) B.bmp Loaded (Added)",
                            "        LOAD_Texture: (0003) Brick.JPG Loaded (Added)",
                            "        LOAD_Texture: (0004) brick.jpg FAILED!",
                            "        LOAD_Texture: (0005) broken.gif FAILED!",
                            "        LOAD_Texture: (0006) deep.tga FAILED!",
                            "        LOAD_Texture: (0007) mem.tga FAILED!",
                            "{ERROR_MOD(LoadAllTextures): 57 - Device I/O error}",
                            "        LOAD_Texture: (0008) plate.tga Loaded (Added)",
                            "        LOAD_Texture: (0009) zebra.gif Loaded (Added)"));
    // The built-in texture plus B.bmp, Brick.JPG, plate.tga and zebra.gif, with ids 0 to 4.
    ASSERT_EQ(list_.Table.ListCount(), 5);
    // The lookup ignores case too: "b.BMP" finds B.bmp.
    EXPECT_EQ(list_.Table.IDByFileName("b.BMP"), 1);
    EXPECT_EQ(list_.Table.IDByFileName("brick.jpg"), 2);
    EXPECT_EQ(list_.Table.TextureWidth(2), 128);
    EXPECT_EQ(list_.Table.IDByFileName("zebra.gif"), 4);
    EXPECT_EQ(list_.Table.Selected(), 0);
    EXPECT_EQ(OGLTextures.GLTextureCount, 5);
    // The vector is as long as the count, so the failed files left no GL id behind.
    EXPECT_EQ(OGLTextures.GLTextureIDs.size(), 5u);
}

// A refused file has already been loaded, which the log shows as "Loaded" without "(Added)". If
// its GL object stayed, each later texture would sit one place further on in GL than in the list,
// and faces would show the wrong picture.
TEST_F(LoadAllTexturesTest, AnEntryTheListRefusesTakesItsGLObjectAlong)
{
    Add("a.bmp", 32, 32);
    Add("b.bmp", 64, 32);
    Add("c.bmp", 32, 64);
    list_.Refuse = "b.bmp";
    LoadAllTextures(list_);
    EXPECT_THAT(log_.Lines, ElementsAre("        LOAD_Texture: (0001) a.bmp Loaded (Added)",
                                        "        LOAD_Texture: (0002) b.bmp Loaded",
                                        "        LOAD_Texture: (0003) c.bmp Loaded (Added)"));
    ASSERT_EQ(list_.Table.ListCount(), 3);
    EXPECT_EQ(OGLTextures.GLTextureCount, 3);
    ASSERT_EQ(OGLTextures.GLTextureIDs.size(), 3u);
    // Texture id 2 is c.bmp in the list and in GL.
    glBindTexture(GL_TEXTURE_2D, OGLTextures.GLTextureIDs[2]);
    GLint height = 0;
    // b.bmp is 32 high and c.bmp 64, so the height tells which of them sits at index 2.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(height, 64);
}

TEST_F(LoadAllTexturesTest, TheObjectOfAnIdOutsideTheListIsTexture0s)
{
    // Before any load there is no texture 0 to fall back on, and the result is 0, GL's name for
    // its default texture.
    EXPECT_EQ(GLTextureObject(0), 0u);
    Add("a.bmp", 32, 32);
    LoadAllTextures(list_);
    ASSERT_EQ(OGLTextures.GLTextureCount, 2);
    EXPECT_EQ(GLTextureObject(1), OGLTextures.GLTextureIDs[1]);
    // With two textures loaded, 2 is the first id past the end. It falls back like the negative
    // one, so a face with a stale index still gets a valid object.
    EXPECT_EQ(GLTextureObject(2), OGLTextures.GLTextureIDs[0]);
    EXPECT_EQ(GLTextureObject(-1), OGLTextures.GLTextureIDs[0]);
}

TEST_F(LoadAllTexturesTest, EveryShippedTextureLoads)
{
    SetProgramFolder(QF_DATA_FOLDER);
    LoadAllTextures(list_);
    // Set back before the first ASSERT, which would leave the function early on failure.
    SetProgramFolder(program_.Str());
    ASSERT_EQ(log_.Lines.size(), 6u);
    EXPECT_EQ(list_.Table.ListCount(), 7);
    for (const std::string& line : log_.Lines) {
        // " Loaded (Added)" is 15 characters long.
        EXPECT_EQ(line.substr(line.size() - 15), " Loaded (Added)") << line;
    }
    std::string files;
    // Starts at 1 because texture 0 has no file. The blank after each name lets the search for
    // ".bmp " match only at a name's end.
    for (int32_t id = 1; id < list_.Table.ListCount(); ++id) {
        files += list_.Table.TextureFilename(id) + " ";
    }
    for (const char* kind : {".bmp ", ".gif ", ".jpg ", ".tga "}) {
        EXPECT_NE(files.find(kind), std::string::npos) << kind;
    }
    std::string types;
    // The two literals are joined as they stand, so QF_DATA_FOLDER has to end in a slash.
    for (const auto& entry : std::filesystem::directory_iterator(QF_DATA_FOLDER "ObjTextures")) {
        if (entry.path().extension() == ".tga") {
            // Byte 2 of a TGA header is the image type. The checks below want at least one plain
            // file (2) and one run-length file (10) among the shipped ones, so that both readers
            // are used.
            types += ReadFileBytes(entry.path()).substr(2, 1);
        }
    }
    EXPECT_NE(types.find('\x02'), std::string::npos);
    EXPECT_NE(types.find('\x0A'), std::string::npos);
}

TEST_F(LoadAllTexturesTest, ALoadedTextureReadsBackFromGL)
{
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    picture.setPixel(0, 31, qRgb(200, 20, 10));  // bottom left: the first texel
    picture.setPixel(63, 0, qRgb(5, 150, 250));  // top right: the last texel
    ASSERT_TRUE(WritePicture((program_.Path() / "ObjTextures" / "probe.tga").string(), picture));
    LoadAllTextures(list_);
    ASSERT_EQ(OGLTextures.GLTextureCount, 2);

    glBindTexture(GL_TEXTURE_2D, OGLTextures.GLTextureIDs[1]);
    GLint width = 0;
    GLint height = 0;
    GLint components = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &components);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    // A driver may report the internal format as the old component count 3, as the generic GL_RGB
    // or as the sized GL_RGB8.
    EXPECT_TRUE(components == 3 || components == GL_RGB || components == GL_RGB8) << components;
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);

    std::vector<uint8_t> texels(64 * 32 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Asks for red first, while the bitmap behind the upload holds blue first. An upload with the
    // channels swapped would give 10 at index 0 instead of 200.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(texels[0], 200);
    EXPECT_EQ(texels[1], 20);
    EXPECT_EQ(texels[2], 10);
    // The buffer has 6144 bytes, so the top right texel starts at 6141.
    const size_t last = texels.size() - 3;
    EXPECT_EQ(texels[last], 5);
    EXPECT_EQ(texels[last + 2], 250);
}

TEST_F(LoadAllTexturesTest, APictureWhoseRowsAreNoMultipleOfFourBytesUploadsRowByRow)
{
    // 5 pixels a row: 15 bytes, which the default unpacking alignment would round to 16.
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The values stay within a byte and differ from pixel to pixel: (4, 2) is 14, 140,
            // 192. A row read one byte off can't match.
            picture.setPixel(x, y, qRgb(10 + x, 100 + y * 20, 200 - x * y));
        }
    }
    // Goes straight to the shared bitmap instead of through a file, so the rule for side lengths
    // doesn't apply. The bitmap must be filled before CreateTextureFromDIB, which takes its pixels
    // from there.
    CreateDIBFromPictureBox(picture);
    CreateTextureFromDIB();
    ASSERT_EQ(OGLTextures.GLTextureCount, 1);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "the upload leaves the unpacking state as it was";

    glBindTexture(GL_TEXTURE_2D, OGLTextures.GLTextureIDs[0]);
    // Exactly 45 bytes. With a pack alignment of 4, GL would start each row 16 bytes after the
    // last and write up to byte 47, past the end, so the alignment must be 1 before the read.
    std::vector<uint8_t> texels(5 * 3 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // Back to GL's default, since the next tests share this context.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x) {
            // Texel rows go bottom first.
            const QRgb want = picture.pixel(x, 2 - row);
            // Texel rows are packed without gaps: row 1, x 2 starts at (5 + 2) * 3 = 21.
            const size_t at = static_cast<size_t>((row * 5 + x) * 3);
            EXPECT_EQ(int{texels[at]}, qRed(want)) << x << ", " << row;
            EXPECT_EQ(int{texels[at + 1]}, qGreen(want)) << x << ", " << row;
            EXPECT_EQ(int{texels[at + 2]}, qBlue(want)) << x << ", " << row;
        }
    }
}

class TexturedPreviewTest : public GLSceneTest {};

TEST_F(TexturedPreviewTest, AFaceShowsTheTextureOfItsId)
{
    TempProgramFolder program;
    std::filesystem::create_directory(program.Path() / "ObjTextures");
    QImage red(32, 32, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(WritePicture((program.Path() / "ObjTextures" / "red.bmp").string(), red));
    FakeTextureList list;
    LoadAllTextures(list);
    ASSERT_EQ(OGLTextures.GLTextureCount, 2);

    // Without the grid, no line can cross the pixel that Centre reads.
    Settings.Show3DGrid = false;
    const int32_t box = AddBox(Vec3{-1, 0, -1}, Vec3{1, 1, 1});
    // All faces get the index, so it doesn't matter which one the camera sees in the middle.
    for (Face& f : BrushAt(box).Faces) {
        f.TextureIndex = 1;
    }
    Render3DView();
    const Rgb textured = Centre();
    // The limits are loose because shading may darken the red, but green and blue must stay close
    // to nothing.
    EXPECT_GT(textured.R, 100);
    EXPECT_LT(textured.G, 10);
    EXPECT_LT(textured.B, 10);

    // The same scene with texture 0 rules out that the red came from anything but the index.
    for (Face& f : BrushAt(box).Faces) {
        f.TextureIndex = 0;
    }
    Render3DView();
    const Rgb plain = Centre();
    EXPECT_GT(plain.G, 100) << "NO Material is white and light grey";
    EXPECT_EQ(plain.R, plain.G);
    OGLTextures = {};
}

}  // namespace
