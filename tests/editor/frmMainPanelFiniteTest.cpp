// Property-panel edits in the started window that would put a number that is not finite
// into the scene are refused as a whole: nothing written, nothing marked modified, and
// the box shows the value in force again.
#include "editor/PanelControls.h"
#include "editor/frmMain.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "support/StartedWindow.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 3e38 and 2e38 are 32-bit floats; their sums are not. The panel reads plain decimals.
const std::string Huge = "3" + std::string(38, '0');
const std::string Large = "2" + std::string(38, '0');
// The largest 32-bit float is about 3.4e38, so this one is out of range by itself, without a
// second number being added to it.
const std::string BeyondAFloat = "4" + std::string(38, '0');

::testing::AssertionResult AllFinite()
{
    // Walks the whole scene, not just the selected brush, and covers the stored offsets and
    // repeats as well as the texture coordinates worked out from them.
    for (int32_t b = 0; b < BrushCount(); ++b) {
        for (const Face& f : BrushAt(b).Faces) {
            bool finite = std::isfinite(f.OffsetX) && std::isfinite(f.OffsetY) && std::isfinite(f.RepeatX) &&
                          std::isfinite(f.RepeatY);
            for (const TexCoord& uv : f.UV) {
                finite = finite && std::isfinite(uv.U) && std::isfinite(uv.V);
            }
            if (!finite) {
                return ::testing::AssertionFailure() << "brush " << b << " holds a number that is not finite";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Compares the mapping data of two face lists, not their geometry. The loop runs over `a` and
// indexes `b` alike, so `b` must have at least as many faces; the callers pass a copy taken from
// the same brush.
bool SameFaces(const std::vector<Face>& a, const std::vector<Face>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        const Face& x = a[i];
        const Face& y = b[i];
        // The coordinates are compared byte for byte, so even a change from 0 to -0 counts as a
        // write.
        if (std::memcmp(x.UV.data(), y.UV.data(), sizeof(x.UV)) != 0 || x.OffsetX != y.OffsetX ||
            x.OffsetY != y.OffsetY || x.RepeatX != y.RepeatX || x.RepeatY != y.RepeatY ||
            x.TextureRotation != y.TextureRotation || x.LocalCoords != y.LocalCoords) {
            return false;
        }
    }
    return true;
}

// Drives the panel with real mouse and key events, then reads the outcome straight from the
// brush's faces and the scene's modified flag.
class PanelFinite : public StartedWindowTest {
protected:
    frmMain::PropertyPanelControls& P() { return W().Panel; }

    // Aims 6 pixels in from the left edge, because QTest would otherwise click the widget's
    // centre.
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
    static void Type(PanelTextBox* box, const std::string& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        // Selecting the old text first makes the typed digits replace it instead of adding to it;
        // Return then enters the value.
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(text));
        QTest::keyClick(box, Qt::Key_Return);
    }

    // One selected box with local coordinates ticked through the panel.
    void LocalBox()
    {
        // Emptying the arrays first makes the new brush number 0, which the checks rely on, and
        // keeps one case's huge values out of the next.
        InitBrushArrays();
        BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4)).Selected = true;
        W().RefreshAll();
        Click(P().chkTexLocal);
        ASSERT_TRUE(BrushAt(0).Faces[0].LocalCoords);
        ASSERT_TRUE(P().txtTextureOffset[0]->isEnabled());
    }

    // Enter in `box` with `text`: taken, or refused with nothing changed.
    void Enter(PanelTextBox* box, const std::string& text, bool taken, float Face::*field)
    {
        SCOPED_TRACE(text);
        const std::vector<Face> before = BrushAt(0).Faces;
        const QString shown = box->text();
        // Cleared just before typing, so that the flag tells about this edit and not an earlier
        // one.
        Settings.SceneModified = false;
        Type(box, text);
        EXPECT_TRUE(AllFinite());
        if (taken) {
            // The text is narrowed to a float here because the face stores one; a text beyond the
            // float range must therefore be listed as refused.
            EXPECT_EQ(BrushAt(0).Faces[0].*field, static_cast<float>(std::stod(text)));
            EXPECT_TRUE(Settings.SceneModified);
        } else {
            EXPECT_TRUE(SameFaces(BrushAt(0).Faces, before));
            EXPECT_FALSE(Settings.SceneModified);
            EXPECT_EQ(box->text(), shown);
        }
    }
};

TEST_F(PanelFinite, AnOffsetAndRepeatWhoseCoordinatesOverflowAreRefused)
{
    const struct {
        const char* Name;
        std::string Offset, Repeat;
        bool OffsetTaken, RepeatTaken;
    } cases[] = {
        {"each finite, their sum not", Huge, Huge, true, false},
        {"the same below zero", "-" + Huge, "-" + Huge, true, false},
        {"smaller, still too large together", Large, Large, true, false},
        {"a huge offset with a repeat of 1", Huge, "1", true, true},
        {"large, together still a float", Large, "1" + std::string(38, '0'), true, true},
        {"ordinary values", "0.5", "3", true, true},
        {"an offset beyond a float", BeyondAFloat, "2", false, true},
    };
    for (const int axis : {0, 1}) {
        float Face::*offset = axis == 0 ? &Face::OffsetX : &Face::OffsetY;
        float Face::*repeat = axis == 0 ? &Face::RepeatX : &Face::RepeatY;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (axis == 0 ? " (X)" : " (Y)"));
            LocalBox();
            Enter(P().txtTextureOffset[static_cast<size_t>(axis)], c.Offset, c.OffsetTaken, offset);
            Enter(P().txtTextureRepeat[static_cast<size_t>(axis)], c.Repeat, c.RepeatTaken, repeat);
        }
    }
}

TEST_F(PanelFinite, ARotationThatWouldOverflowIsRefusedAndTheBarGoesBack)
{
    LocalBox();
    // This is 3.3e38, just inside the range. Turning a point with both coordinates this large by
    // 45 degrees gives 3.3e38 × 1.414, about 4.7e38, which no float holds.
    const std::string offset = "33" + std::string(37, '0');
    Type(P().txtTextureOffset[0], offset);
    Type(P().txtTextureOffset[1], offset);
    Click(P().chkRotate);
    ASSERT_TRUE(P().hsRotate->isEnabled());
    ASSERT_TRUE(AllFinite());
    // Copied after the rotate box is ticked, so the comparison covers the bar's move alone.
    const std::vector<Face> before = BrushAt(0).Faces;
    Settings.SceneModified = false;

    // A click in the bar's groove pages it on: every turn but a quarter overflows here.
    QTest::mouseClick(P().hsRotate, Qt::LeftButton, {}, QPoint(P().hsRotate->width() * 2 / 3, P().hsRotate->height() / 2));
    EXPECT_TRUE(AllFinite());
    EXPECT_TRUE(SameFaces(BrushAt(0).Faces, before));
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_EQ(P().hsRotate->value(), 0);
    // The click that enabled the bar is undone too: box and bar both return to 0.
    EXPECT_EQ(P().chkRotate->Value(), 0);
}

TEST_F(PanelFinite, TickingLocalCoordinatesOverHugeStoredValuesIsRefused)
{
    // Offsets and repeats typed while the brush is in world mapping wait in the faces.
    InitBrushArrays();
    BrushAt(CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4)).Selected = true;
    for (Face& f : BrushAt(0).Faces) {
        // Each value is finite, so the scene is still sound before the click; local mapping would
        // add them to 6e38.
        f.OffsetX = 3e38f;
        f.RepeatX = 3e38f;
    }
    W().RefreshAll();
    const std::vector<Face> before = BrushAt(0).Faces;
    Click(P().chkTexLocal);
    EXPECT_TRUE(AllFinite());
    EXPECT_TRUE(SameFaces(BrushAt(0).Faces, before));
    // Nothing clears the flag in this test, so it counts on writing to the faces directly not
    // setting it.
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_EQ(P().chkTexLocal->Value(), 0);
    EXPECT_FALSE(P().txtTextureOffset[0]->isEnabled());
}

}  // namespace
