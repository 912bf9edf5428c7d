/*
 * Builds the GL texture objects and the texture list side by side, so that one id serves both.
 * LoadAllTextures makes the built-in picture first and then takes the folder's files in sorted
 * order. Each picture passes through the shared PictureDIB: it is loaded there, uploaded to GL
 * from there and painted from there into the image given to the list, so one picture must be
 * finished before the next is loaded. When the list refuses an entry or an exception cuts in,
 * KeepInStep deletes the surplus GL objects.
 */
#include "render/mOGLTextures.h"

#include "core/ProgramFolder.h"
#include "core/mSettings.h"
#include "platform/StartUpLog.h"
#include "render/mOGL3D.h"
#include "render/mPictureLoader.h"

#include <QDir>
#include <QPainter>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

OGLTexturesState OGLTextures;

namespace {

struct TextureFile {
    std::string Path;
    std::string Name;
};

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Pads to at least four digits without cutting longer numbers: 7 gives "0007", 12345 stays
// "12345".
std::string FourDigits(size_t n)
{
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%04zu", n);
    return text.data();
}

// The accepted files of the folder, sorted by name ignoring case (ties by the exact
// name), so that ids come out the same at every start.
std::vector<TextureFile> ListTextureFiles(const std::string& folder)
{
    std::vector<TextureFile> files;
    const QDir dir(QString::fromStdString(folder));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Unsorted)) {
        const std::string name = info.fileName().toStdString();
        if (IsTextureFileName(name)) {
            files.push_back({folder + name, name});
        }
    }
    std::sort(files.begin(), files.end(), [](const TextureFile& a, const TextureFile& b) {
        const std::string la = Lower(a.Name);
        const std::string lb = Lower(b.Name);
        return la != lb ? la < lb : a.Name < b.Name;
    });
    return files;
}

// Drops GL objects the list did not take, so that both id sequences stay in step.
void KeepInStep(const TextureListTarget& list)
{
    // Surplus objects are taken from the end, so the remaining ids don't move: with 5 objects and
    // 4 list entries, element 4 goes. The max treats a negative list count as 0.
    while (OGLTextures.GLTextureCount > std::max(list.Catalog().ListCount(), 0)) {
        --OGLTextures.GLTextureCount;
        glDeleteTextures(1, &OGLTextures.GLTextureIDs[static_cast<size_t>(OGLTextures.GLTextureCount)]);
        OGLTextures.GLTextureIDs.pop_back();
    }
}

// Adds the picture to the list; true when the list took it.
bool AddToList(TextureListTarget& list, const QImage& picture, const std::string& fileName, const std::string& title)
{
    // Success is judged by the list's growth, not by the returned id. On refusal the GL object
    // made for this picture is deleted, so that object must be the newest one.
    const int32_t before = list.Catalog().ListCount();
    list.AddTexture(picture, fileName, title);
    const bool added = list.Catalog().ListCount() > before;
    KeepInStep(list);
    return added;
}

}  // namespace

uint32_t GLTextureObject(int32_t textureIndex)
{
    const auto& ids = OGLTextures.GLTextureIDs;
    // The smaller of the counter and the vector's size bounds the index, so neither can lead past
    // the end if they differ.
    const int32_t count = std::min(OGLTextures.GLTextureCount, static_cast<int32_t>(ids.size()));
    if (textureIndex >= 0 && textureIndex < count) {
        return ids[static_cast<size_t>(textureIndex)];
    }
    return count > 0 ? ids[0] : 0;
}

std::string TextureFolder()
{
    return ProgramFolder() + TextureFolderName + "/";
}

bool IsTextureFileName(const std::string& name)
{
    // A bare ".jpg" is refused here, while "a.jpg" with its 5 characters goes on to the extension
    // check.
    if (name.size() <= 4) {
        return false;
    }
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const std::string extension = name.substr(dot + 1);
    for (const char* accepted : {"jpe", "jpg", "jpeg", "gif", "bmp", "tga"}) {
        if (EqualsIgnoreCase(extension, accepted)) {
            return true;
        }
    }
    return false;
}

bool IsTextureSide(int32_t pixels)
{
    // Doubling from 32 visits just the allowed sides, so 48, 0 and negative values match nothing.
    for (int32_t side = 32; side <= 1024; side *= 2) {
        if (pixels == side) {
            return true;
        }
    }
    return false;
}

QImage NullMaterialPicture()
{
    constexpr int half = NoMaterialSize / 2;
    QImage picture(NoMaterialSize, NoMaterialSize, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter painter(&picture);
    painter.fillRect(half, 0, half, half, QColor(192, 192, 192));
    painter.fillRect(0, half, half, half, QColor(192, 192, 192));
    return picture;
}

// The new object's id is the old count. The vector grows first and the count rises last, so a
// failed allocation in between leaves the count unchanged. An empty bitmap still takes an id, with
// a 0 x 0 image.
void CreateTextureFromDIB()
{
    std::vector<uint8_t> pixels;
    GetDIBPixels(pixels);
    const cDIBSection& dib = PictureDIB();
    const bool empty = pixels.empty();
    const size_t id = static_cast<size_t>(OGLTextures.GLTextureCount);
    OGLTextures.GLTextureIDs.resize(id + 1, 0);
    glGenTextures(1, &OGLTextures.GLTextureIDs[id]);
    glBindTexture(GL_TEXTURE_2D, OGLTextures.GLTextureIDs[id]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The rows are packed: a width whose row is no multiple of 4 bytes must not make GL
    // read past them.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GetDIBPixels delivers the bottom row first, which is the row order GL expects, so the
    // picture needs no flipping.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, empty ? 0 : dib.Width(), empty ? 0 : dib.Height(), 0, GL_BGR_EXT,
                 GL_UNSIGNED_BYTE, empty ? nullptr : pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    ++OGLTextures.GLTextureCount;
}

// On false no GL object was made, but PictureDIB may already hold the refused picture, since its
// size is known only after loading. Exceptions from the loader pass through to the caller.
bool CreateTextureFromFile(const std::string& path)
{
    if (LoadPictureToDIB(path) < 0) {
        return false;
    }
    const cDIBSection& dib = PictureDIB();
    if (!IsTextureSide(dib.Width()) || !IsTextureSide(dib.Height())) {
        return false;
    }
    CreateTextureFromDIB();
    return true;
}

void LoadAllTextures(TextureListTarget& textureList)
{
    MakeGLCurrent();
    // Loading runs once per GL context; names left from an earlier one mean nothing here.
    OGLTextures = {};
    try {
        const std::string folder = TextureFolder();
        // The placeholder occupies slot 0, so the loop below starts at 1 and the first file is
        // logged as 0001.
        std::vector<TextureFile> files{{"", "MAT_NULL"}};

        const QImage pbNullMat = NullMaterialPicture();
        CreateDIBFromPictureBox(pbNullMat);
        // This must come before any file: it gives the built-in picture id 0, the one
        // GLTextureObject falls back to.
        CreateTextureFromDIB();
        AddToList(textureList, pbNullMat, "", "NO Material");

        const std::vector<TextureFile> listed = ListTextureFiles(folder);
        files.insert(files.end(), listed.begin(), listed.end());

        for (size_t i = 1; i < files.size(); ++i) {
            const TextureFile& file = files[i];
            // The logged number is the place in the sorted files, not the texture id: if file 0003
            // is the first to fail, file 0004 gets id 3.
            LogAddText("        LOAD_Texture: (" + FourDigits(i) + ") " + file.Name + " ");
            // Object files name textures ignoring case: a second brick.JPG beside brick.jpg
            // would make faces change texture through a save and a load.
            if (textureList.Catalog().IDByFileName(file.Name) != 0) {
                LogAppendText("FAILED!");
                continue;
            }
            // One file that can't be read must not cost the rest of the folder.
            bool loaded = false;
            try {
                if (!CreateTextureFromFile(file.Path)) {
                    LogAppendText("FAILED!");
                    continue;
                }
                // Tells the handler below whether "Loaded" is already on the log line, so that
                // "FAILED!" then gets a space before it.
                loaded = true;
                LogAppendText("Loaded");
                const cDIBSection& dib = PictureDIB();
                // PictureDIB still holds this file's picture, as the upload merely read it.
                QImage pbSource(dib.Width(), dib.Height(), QImage::Format_BGR888);
                PaintDIBToDC(pbSource);
                if (AddToList(textureList, pbSource, file.Name, "")) {
                    LogAppendText(" (Added)");
                }
            } catch (const std::exception& failure) {
                // The exception may have come after the GL object was made but before the list
                // took the entry. Left in place, that object would shift the ids of the following
                // textures against the list.
                KeepInStep(textureList);
                LogAppendText(loaded ? " FAILED!" : "FAILED!");
                LogErrorLine("ERROR_MOD(LoadAllTextures)", failure);
            }
        }
    } catch (const std::exception& failure) {
        KeepInStep(textureList);
        LogErrorLine("ERROR_MOD(LoadAllTextures)", failure);
    }
    // Reached after a failure too, since both handlers swallow standard exceptions.
    textureList.SelectTexture(0);
}
