// The button pictures: 45 different 16 x 16 drawings, each with its greyed look.
#include "editor/ButtonPictures.h"
#include "editor/frmMainCommands.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Counts each pixel that is not fully transparent, so half-transparent ones count too.
int OpaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += qAlpha(image.pixel(x, y)) > 0;
        }
    }
    return n;
}

TEST(ButtonPictures, EveryPictureIsItsOwnDrawingWithAGreyDisabledLook)
{
    std::set<QByteArray> seen;
    for (int i = 0; i < ButtonPictureCount; ++i) {
        SCOPED_TRACE(i);
        const QImage normal = DrawButtonPicture(i);
        ASSERT_EQ(normal.size(), QSize(ButtonPictureSize, ButtonPictureSize));
        EXPECT_GT(OpaquePixels(normal), 20);
        // One fixed pixel format makes the raw bytes comparable: at four bytes a pixel the rows
        // need no padding, so equal bytes mean equal drawings.
        const QImage rgba = normal.convertToFormat(QImage::Format_ARGB32);
        seen.insert(QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes()));

        const QImage disabled = DisabledPicture(normal).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(disabled.size(), normal.size());
        EXPECT_NE(disabled, rgba);
        bool coloured = false;
        for (int y = 0; y < disabled.height(); ++y) {
            for (int x = 0; x < disabled.width(); ++x) {
                const QRgb p = disabled.pixel(x, y);
                // Only fully opaque pixels must be grey; partly transparent ones are not examined.
                if (qAlpha(p) == 255) {
                    coloured = coloured || qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
                }
            }
        }
        EXPECT_FALSE(coloured);
    }
    // The set drops duplicates, so its size reaches the picture count only if no two drawings are
    // equal.
    EXPECT_EQ(seen.size(), static_cast<size_t>(ButtonPictureCount));
    // Valid indexes run from 0 to ButtonPictureCount - 1; the first one past each end must give an
    // image with nothing visible in it.
    EXPECT_EQ(OpaquePixels(DrawButtonPicture(ButtonPictureCount)), 0);
    EXPECT_EQ(OpaquePixels(DrawButtonPicture(-1)), 0);
}

}  // namespace
