// Writes the textures shipped in data/ObjTextures/: make_textures <folder>.
#include "tools/TextureWriters.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

// Returns 2 for a wrong argument count, 1 when at least one texture failed and 0 otherwise. The
// folder must already exist, as nothing here creates it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_textures <folder>\n");
        return 2;
    }
    // Must exist before pictures are saved, because Qt can look up image format plugins through
    // the application's library paths.
    QCoreApplication app(argc, argv);
    const std::string folder = std::string(argv[1]) + "/";
    struct Item {
        const char* Name;
        TexturePattern Pattern;
        int Width;
        int Height;
        TGAOptions Options;
    };
    TGAOptions runLength;
    runLength.RunLength = true;
    const Item items[] = {
        {"bricks.bmp", TexturePattern::Bricks, 64, 64, {}},
        {"checker.gif", TexturePattern::Checker, 64, 64, {}},
        {"planks.jpg", TexturePattern::Planks, 128, 128, {}},
        {"pillar.jpg", TexturePattern::Bricks, 32, 128, {}},
        {"tiles.tga", TexturePattern::Tiles, 64, 64, {}},
        {"plate.tga", TexturePattern::Plate, 64, 64, runLength},
    };
    int failures = 0;
    for (const Item& item : items) {
        // The seed stays at its default, so repeated runs draw the same pixels.
        const QImage picture = PatternPicture(item.Pattern, item.Width, item.Height);
        if (!WritePicture(folder + item.Name, picture, item.Options)) {
            std::fprintf(stderr, "could not write %s\n", item.Name);
            // A failure is counted and the loop goes on, so one run reports each texture that
            // could not be written.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
