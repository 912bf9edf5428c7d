#include "FuzzPictureFile.h"

#include "FuzzInput.h"

#include "platform/StartUpLog.h"
#include "render/mPictureLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // Every image plug-in loaded before the first input, so that what they keep for the
    // rest of the run is not taken for a leak of that input.
    QImage probe(2, 2, QImage::Format_RGB32);
    probe.fill(0);
    for (const char* format : {"bmp", "gif", "jpg", "png"}) {
        probe.save(QString::fromStdString(FuzzFolder() + "probe." + format), format);
        LoadPictureToDIB(FuzzFolder() + "probe." + format);
    }
    return 0;
}

void LoadFuzzPicture(const char* name, const uint8_t* data, size_t size)
{
    try {
        if (LoadPictureToDIB(WriteFuzzInput(name, data, size)) == PictureLoaded) {
            std::vector<uint8_t> pixels;
            GetDIBPixels(pixels);
        }
    } catch (const RunError&) {
        // Raised only when the file cannot be opened or read, which a written file can.
        std::abort();
    }
}
