// Writes the seed inputs of every harness with the program's own writers: make_fuzz_seeds
// FOLDER puts each harness's seeds in FOLDER/<harness name without "fuzz_">/.
#include "core/CoreServices.h"
#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mPreferences.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "export/mCodeTemplateFile.h"
#include "tools/TextureWriters.h"

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Set by the first seed that fails and not cleared again; main turns it into exit code 1.
bool Failed = false;

// Reports a failed write and carries on, so that one run names each seed that could not be
// written.
void Expect(bool written, const fs::path& path)
{
    if (!written) {
        std::fprintf(stderr, "make_fuzz_seeds: could not write %s\n", path.c_str());
        Failed = true;
    }
}

// A few brushes of every kind with groups, textures, smoothing and a selection.
void BuildSeedScene(TextureTable& textures)
{
    InitBrushArrays();
    Settings = SettingsState{};
    InitGlobals();
    textures = DefaultTextureTable();
    textures.Add({"wood", "wood.jpg", 128, 64});
    textures.Add({"stone", "Stone.BMP", 32, 32});
    // The global now points at the caller's table, so the caller has to clear it before that table
    // goes out of scope.
    CoreServices.Textures = &textures;
    CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    CreateConeBrush(Vec3{3, 0, 0}, Vec3{4, 2, 1}, 5);
    CreateSphereBrush(Vec3{-2, -1, -1}, Vec3{0, 1, 1}, 3);
    for (int32_t b = 0; b < BrushCount(); ++b) {
        Brush& brush = BrushAt(b);
        // b = 0 and b = 2 both give "group0" and are selected; b = 1 has no group and stays
        // unselected.
        brush.Group = b == 1 ? "" : "group" + std::to_string(b % 2);
        brush.Selected = b != 1;
        for (size_t f = 0; f < brush.Faces.size(); ++f) {
            Face& face = brush.Faces[f];
            // Shifts the three texture indexes by one from brush to brush: face 0 gets index 0, 1
            // and 2 on brushes 0, 1 and 2.
            face.TextureIndex = static_cast<int32_t>((f + static_cast<size_t>(b)) % 3);
            face.Smooth = f % 2 == 0 ? 1 : 0;
            face.Selected = f % 3 == 0;
            face.Flipped = f % 5 == 0;
            // In steps of 15 degrees, kept below 360: face 25 gives 375, which becomes 15.
            face.TextureRotation = static_cast<int32_t>(f * 15 % 360);
        }
    }
}

void WriteObjectSeeds(const fs::path& folder)
{
    fs::create_directories(folder / "object_file");
    fs::create_directories(folder / "undo_snapshot");
    TextureTable textures;
    // The first pair of seeds holds a scene without brushes, so the arrays are emptied before the
    // scene is built.
    InitBrushArrays();
    // The flag picks both the folder and the content: true writes the selection bytes that the
    // undo harness reads, false the plain object file.
    for (const bool withSelection : {false, true}) {
        const fs::path path = folder / (withSelection ? "undo_snapshot/empty" : "object_file/empty.qfobject");
        Expect(SaveObject(path.string(), true, withSelection), path);
    }
    BuildSeedScene(textures);
    for (const bool withSelection : {false, true}) {
        const fs::path path = folder / (withSelection ? "undo_snapshot/shapes" : "object_file/shapes.qfobject");
        Expect(SaveObject(path.string(), true, withSelection), path);
    }
    InitBrushArrays();
    // The table is a local of this function, so the global pointer is dropped before it dies.
    CoreServices.Textures = nullptr;
}

void WriteSettingsSeeds(const fs::path& folder)
{
    const fs::path seeds = folder / "settings_file";
    fs::create_directories(seeds);
    // Defaults first, so that the "defaults" seed holds nothing from the scene seeds.
    Settings = SettingsState{};
    InitGlobals();
    InitRecentFiles();
    Expect(SaveSettings(), SettingsFilePath());
    // SaveSettings writes to one fixed path, so the file is moved away before the second save. The
    // program folder lies inside the seed folder, which keeps both ends of the rename together.
    fs::rename(SettingsFilePath(), seeds / "defaults");
    AddRecentFile("/home/user/crate.qfobject");
    AddRecentFile("/home/user/tower.qfobject");
    Settings.GlobalScale = 12;
    Expect(SaveSettings(), SettingsFilePath());
    fs::rename(SettingsFilePath(), seeds / "recent");
    InitRecentFiles();
}

// With width 12, pixels 0 to 5 of a row share one colour and 6 to 11 differ: red is 222 at x = 6
// and 259 - 256 = 3 at x = 7.
QImage SeedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Runs and single pixels both, so that run-length files hold both packets.
            picture.setPixel(x, y, x < width / 2 ? qRgb(200, 40, 10) : qRgb(x * 37 % 256, y * 53 % 256, 90));
        }
    }
    return picture;
}

void WritePictureSeeds(const fs::path& folder)
{
    const fs::path tga = folder / "tga_reader";
    const fs::path qt = folder / "qt_picture";
    fs::create_directories(tga);
    fs::create_directories(qt);
    const QImage picture = SeedPicture(12, 5);
    const struct {
        const char* Name;
        TGAOptions Options;
    } kinds[] = {
        {"raw24.tga", {false, 24, false, ""}},          {"raw32.tga", {false, 32, false, ""}},
        {"top.tga", {false, 24, true, "made for fuzzing"}}, {"rle24.tga", {true, 24, false, ""}},
        {"rle32.tga", {true, 32, true, "id"}},
    };
    for (const auto& k : kinds) {
        Expect(WritePicture((tga / k.Name).string(), picture, k.Options), tga / k.Name);
    }
    for (const char* name : {"picture.bmp", "picture.gif", "picture.jpg"}) {
        Expect(WritePicture((qt / name).string(), picture), qt / name);
    }
}

void WriteTemplateSeeds(const fs::path& folder)
{
    const fs::path seeds = folder / "code_template";
    fs::create_directories(seeds);
    const struct {
        const char* Name;
        CodeTemplate Code;
    } templates[] = {{"empty.qfcode", CodeTemplate{}}, {"cpp.qfcode", DefaultCppCode()}, {"vb.qfcode", DefaultVBCode()}};
    for (const auto& t : templates) {
        Expect(SaveCodeTemplate((seeds / t.Name).string(), t.Code), seeds / t.Name);
    }
}

void WritePreferenceSeeds(const fs::path& folder)
{
    fs::create_directories(folder / "color_scheme");
    fs::create_directories(folder / "key_map");
    // WriteSettingsSeeds leaves GlobalScale at 12, so the settings go back to their defaults
    // before the preference items are built from them.
    Settings = SettingsState{};
    InitGlobals();
    const fs::path scheme = folder / "color_scheme/defaults.qfcs";
    Expect(SaveColorSchemeFile(scheme.string(), BuildColorSchemeItems()), scheme);
    const fs::path keys = folder / "key_map/defaults.qfkm";
    Expect(SaveKeyMapFile(keys.string(), BuildKeyMapItems()), keys);
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when a seed could not be written and 0 otherwise. The
// program folder has to be set before the writers run, since the settings are saved there first,
// and it is removed only after the last of them.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    // The program's own folders (undo cache, textures) go to a scratch folder.
    const fs::path program = folder / ".program";
    fs::create_directories(program);
    SetProgramFolder(program.string());
    WriteObjectSeeds(folder);
    WriteSettingsSeeds(folder);
    WritePictureSeeds(folder);
    WriteTemplateSeeds(folder);
    WritePreferenceSeeds(folder);
    fs::remove_all(program);
    return Failed ? 1 : 0;
}
