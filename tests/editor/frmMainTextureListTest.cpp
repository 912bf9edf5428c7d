// A click on a thumbnail of the started window's texture list textures the selection.
#include "editor/frmMain.h"

#include "controls/ucTextureList.h"
#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/mViewRefresh.h"
#include "support/SceneFixture.h"
#include "support/StartedWindow.h"
#include "tools/TextureWriters.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// The started window with two textures of different sizes beside "NO Material".
class TextureListClick : public StartedWindowTest {
protected:
    // The pictures must be on disk before StartedWindowTest::SetUp runs, because the count
    // straight after it already expects them: two files and "NO Material" make 3.
    void SetUp() override
    {
        const std::filesystem::path textures = folder_.Path() / TextureFolderName;
        std::filesystem::create_directories(textures);
        ASSERT_TRUE(WritePicture((textures / "bricks.bmp").string(), PatternPicture(TexturePattern::Bricks, 128, 64)));
        ASSERT_TRUE(WritePicture((textures / "tiles.bmp").string(), PatternPicture(TexturePattern::Bricks, 32, 32)));
        StartedWindowTest::SetUp();
        ASSERT_EQ(Textures().ListCount(), 3);
        // The old step is copied into the new one, so the preview is still drawn and each call is
        // also counted.
        const auto redraw = RefreshSteps.Render3DView;
        RefreshSteps.Render3DView = [this, redraw] {
            ++previewDraws_;
            redraw();
        };
    }

    void TearDown() override
    {
        // The counting step holds this fixture's address, so the defaults go back while the
        // fixture still exists; a later redraw would otherwise write to a destroyed counter.
        RefreshSteps = DefaultViewRefreshSteps();
        StartedWindowTest::TearDown();
    }

    // A real left click in the middle of thumbnail `id`.
    void ClickThumbnail(int32_t id)
    {
        QWidget* thumb = W().TextureList->pbTexture(id);
        // A failed ASSERT leaves this helper only; the calling test runs on without its click.
        ASSERT_NE(thumb, nullptr);
        ASSERT_TRUE(thumb->isVisible());
        QTest::mouseClick(thumb, Qt::LeftButton, Qt::NoModifier, thumb->rect().center());
    }

    static std::vector<int32_t> TexturesOf(int32_t brush)
    {
        std::vector<int32_t> ids;
        for (const Face& f : BrushAt(brush).Faces) {
            ids.push_back(f.TextureIndex);
        }
        return ids;
    }

    // The brush's texture coordinates are those of a fresh computation.
    static void ExpectFreshTextureCoords(int32_t brush)
    {
        // This must be a copy: ComputeTextureCoords writes into the brush itself, and a reference
        // would compare the new values with themselves. Afterwards the brush keeps the recomputed
        // coordinates.
        const std::vector<Face> stored = BrushAt(brush).Faces;
        ComputeTextureCoords(brush);
        for (size_t i = 0; i < stored.size(); ++i) {
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(stored[i].UV[k].U, BrushAt(brush).Faces[i].UV[k].U) << "face " << i;
                EXPECT_EQ(stored[i].UV[k].V, BrushAt(brush).Faces[i].UV[k].V) << "face " << i;
            }
        }
    }

    // Compares exactly, with no tolerance, and walks the faces of a, so b must have at least as
    // many.
    static bool SameTextureCoords(const std::vector<Face>& a, const std::vector<Face>& b)
    {
        for (size_t i = 0; i < a.size(); ++i) {
            for (size_t k = 0; k < 3; ++k) {
                if (a[i].UV[k].U != b[i].UV[k].U || a[i].UV[k].V != b[i].UV[k].V) {
                    return false;
                }
            }
        }
        return true;
    }

    int previewDraws_ = 0;
};

TEST_F(TextureListClick, TexturesTheSelectedBrushAndOneUndoTakesItBack)
{
    const int32_t box = AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    // This one is created without being selected, and shows that the click leaves other brushes at
    // texture 0.
    const int32_t other = CreatePrismBrush(Vec3{4, 0, 0}, Vec3{5, 1, 1}, 4);
    W().RefreshAll();
    const std::vector<int32_t> before = TexturesOf(box);
    const std::vector<Face> facesBefore = BrushAt(box).Faces;
    // RefreshAll may already have drawn the preview, so the count restarts here to cover the click
    // alone.
    previewDraws_ = 0;

    ClickThumbnail(1);
    EXPECT_EQ(Textures().Selected(), 1);
    EXPECT_EQ(TexturesOf(box), std::vector<int32_t>(before.size(), 1));
    EXPECT_EQ(TexturesOf(other), std::vector<int32_t>(BrushAt(other).Faces.size(), 0));
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_GE(previewDraws_, 1);
    ExpectFreshTextureCoords(box);
    // The world mapping follows the texture's size: the coordinates changed.
    EXPECT_FALSE(SameTextureCoords(BrushAt(box).Faces, facesBefore));

    ASSERT_TRUE(W().MenuItem("mnuUndo")->isEnabled());
    EXPECT_TRUE(W().windowTitle().endsWith(QLatin1Char('*')));
    W().MenuItem("mnuUndo")->trigger();
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_EQ(TexturesOf(0), before);
    EXPECT_TRUE(SameTextureCoords(BrushAt(0).Faces, facesBefore));
}

TEST_F(TextureListClick, InFaceModeTexturesOnlyTheSelectedFaces)
{
    const int32_t box = AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    W().MenuItem("mnuModeFace")->trigger();
    ASSERT_EQ(Settings.CurrentEditMode, EditModeFace);
    // The box is selected as a whole as well, so a click that ignored face mode would texture all
    // its faces and not just 2 and 5.
    BrushAt(box).Faces[2].Selected = true;
    BrushAt(box).Faces[5].Selected = true;
    W().RefreshAll();
    const std::vector<int32_t> before = TexturesOf(box);

    ClickThumbnail(2);
    // Starting from the indices before the click makes a change to any other face fail the
    // comparison too.
    std::vector<int32_t> expected = before;
    expected[2] = 2;
    expected[5] = 2;
    EXPECT_EQ(TexturesOf(box), expected);
    EXPECT_EQ(Undo.UndoCount, 1);
    ExpectFreshTextureCoords(box);

    ASSERT_TRUE(W().MenuItem("mnuUndo")->isEnabled());
    W().MenuItem("mnuUndo")->trigger();
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_EQ(TexturesOf(0), before);
}

TEST_F(TextureListClick, WithNothingSelectedOnlyPicksTheTextureForNewBrushes)
{
    const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    W().RefreshAll();
    ClickThumbnail(2);
    EXPECT_EQ(Textures().Selected(), 2);
    EXPECT_EQ(TexturesOf(box), std::vector<int32_t>(BrushAt(box).Faces.size(), 0));
    // Picking a texture for later use is not an edit of the scene: it leaves no undo step and no
    // modified mark.
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_FALSE(Settings.SceneModified);
    // Made after the click, so its faces carry texture 2 while the older box above stays at 0.
    const int32_t made = CreatePrismBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 4);
    EXPECT_EQ(TexturesOf(made), std::vector<int32_t>(BrushAt(made).Faces.size(), 2));
}

}  // namespace
