// The editor's main road in one run: start, draw a brush with the mouse, save it, start
// anew, open it again and exit.
#include "editor/frmMain.h"

#include "controls/mFileDialog.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "render/GLPreviewWindow.h"
#include "render/SchemeColor.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the preview shows on the screen.
QImage PreviewPixels(const frmMain& window)
{
    // glFinish waits until the GL commands issued so far are done, so the grab does not catch a
    // half-drawn frame.
    MakeGLCurrent();
    glFinish();
    return QGuiApplication::primaryScreen()->grabWindow(window.pbOpenGLWindow()->winId()).toImage();
}

// Compares only the area both images share; a difference in size adds nothing to the count.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y) {
        for (int x = 0; x < a.width() && x < b.width(); ++x) {
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return n;
}

int SelectedPixels(const QImage& frame)
{
    // The alpha byte is masked off here and in the loop, so only red, green and blue decide a
    // match.
    const QRgb selected = SchemeColor(Settings.Colors[ColorSelectedBrushes]).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            n += (frame.pixel(x, y) & 0xFFFFFF) == selected ? 1 : 0;
        }
    }
    return n;
}

// A copy of a brush's shape that outlives the brush. Equality depends on order: the same points or
// triangles listed in another sequence count as different.
struct Geometry {
    std::vector<Vec3> Points;
    std::vector<std::array<int32_t, 3>> Triangles;
    bool operator==(const Geometry& o) const
    {
        // Equal point counts are settled first, because the loop below indexes both vectors with
        // the same i.
        if (Points.size() != o.Points.size() || Triangles != o.Triangles) {
            return false;
        }
        for (size_t i = 0; i < Points.size(); ++i) {
            if (!SameVector(Points[i], o.Points[i])) {
                return false;
            }
        }
        return true;
    }
};

Geometry GeometryOf(int32_t brush)
{
    Geometry g;
    for (const Vertex& v : BrushAt(brush).Vertices) {
        g.Points.push_back(v.Position);
    }
    for (const Face& f : BrushAt(brush).Faces) {
        g.Triangles.push_back(f.V);
    }
    return g;
}

TEST(MainRoad, DrawABrushSaveItStartAnewOpenItAndExit)
{
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const std::string path = (folder.Path() / "road.qfobject").string();
    // Answers each file dialog with the same path, so Save As and Open below work on one file
    // without a user. The lambda refers to the local path and must be removed before that goes out
    // of scope.
    SetFileDialogHook([&](FileDialogCall& call) {
        call.FileName = path;
        return true;
    });

    auto window = std::make_unique<frmMain>();
    frmMain& w = *window;
    ASSERT_TRUE(w.Form_Load());
    const std::string log = ReadFileBytes(folder.Path() / "Quillform.log");
    EXPECT_NE(log.find("    INIT_Window_State: DEFAULT\r\n}\r\nALL_SYSTEMS_GO"), std::string::npos);
    w.ShowAsPlaced();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutFourWay);
    EXPECT_EQ(w.pbView(OrthoTop)->geometry(), QRect(442, 60, 296, 183));
    for (QWidget* pane : {w.pbOpenGL(), static_cast<QWidget*>(w.pbView(0)), static_cast<QWidget*>(w.pbView(1)),
                          static_cast<QWidget*>(w.pbView(2))}) {
        EXPECT_TRUE(pane->isVisible());
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillform - New_Object"));
    EXPECT_EQ(BrushCount(), 0);

    // Frames taken while the scene is empty, with no pixel in the selection colour, so any such
    // pixel found later comes from the drawn brush.
    std::vector<QImage> before;
    for (int16_t v = 0; v < 3; ++v) {
        before.push_back(w.pbView(v)->Frame());
        EXPECT_EQ(SelectedPixels(before.back()), 0);
    }
    const QImage previewBefore = PreviewPixels(w);
    // Stops the test if the grab has another size than the window, as on a scaled display, where
    // pixel counts would not compare.
    ASSERT_EQ(previewBefore.size(), w.pbOpenGLWindow()->size());

    // A band from world (-0.5, -0.5) to (1, 0.5) of the Top view, by real mouse events.
    const ViewState& top = Render.Views[OrthoTop];
    // The view shows 80 pixels to a world unit here: -40 / 80 = -0.5 and 80 / 80 = 1 across, and
    // -0.5 to 0.5 down the pane.
    const QPoint from(top.OriginX - 40, top.OriginY - 40);
    const QPoint to(top.OriginX + 80, top.OriginY + 40);
    ViewPane* pane = w.pbView(OrthoTop);
    QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, from);
    // A stop at the origin makes the drag arrive in two steps, with the button still held.
    QTest::mouseMove(pane, QPoint(top.OriginX, top.OriginY));
    QTest::mouseMove(pane, to);
    QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, to);

    ASSERT_EQ(BrushCount(), 1);
    Vec3 min, max;
    GetBrushBounds(0, min, max);
    EXPECT_EQ(min.X, -0.5f);
    // The Top view's band sets only X and Z; the height from 0 to 2 does not come from the mouse.
    EXPECT_EQ(min.Y, 0.0f);
    EXPECT_EQ(min.Z, -0.5f);
    EXPECT_EQ(max.X, 1.0f);
    EXPECT_EQ(max.Y, 2.0f);
    EXPECT_EQ(max.Z, 0.5f);
    EXPECT_TRUE(BrushAt(0).Selected);
    // The star marks unsaved changes; it is gone again after New.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillform - New_Object*"));
    for (int16_t v = 0; v < 3; ++v) {
        EXPECT_NE(w.pbView(v)->Frame(), before[static_cast<size_t>(v)]) << "view " << v;
        EXPECT_GT(SelectedPixels(w.pbView(v)->Frame()), 50) << "view " << v;
    }
    EXPECT_GT(DifferentPixels(PreviewPixels(w), previewBefore), 300);
    // Taken before New empties the scene, to be compared with what Open reads back.
    const Geometry drawn = GeometryOf(0);

    w.mnuSaveAs_Click();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(Settings.SceneModified);
    EXPECT_EQ(Settings.CurrentObjectFile, path);

    // Save As has just cleared SceneModified, so New has no changes to ask about; the check that
    // boxes.Requests is empty below covers this step as well.
    w.mnuNew_Click();
    EXPECT_EQ(BrushCount(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillform - New_Object"));

    w.mnuOpen_Click();
    ASSERT_EQ(BrushCount(), 1);
    // The points and the triangle corners must come back from the file in the same order as they
    // were drawn.
    EXPECT_TRUE(GeometryOf(0) == drawn);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillform - road"));
    ASSERT_FALSE(Recent.RecentFiles.empty());
    EXPECT_EQ(Recent.RecentFiles[0], path);
    EXPECT_EQ(Recent.RecentNames[0], "road.qfobject");
    EXPECT_TRUE(boxes.Requests.empty());

    w.close();
    EXPECT_FALSE(w.isVisible());
    // The window is destroyed while the dialog hook and the program folder still exist. The hook,
    // the current file name and the recent list are global, so they are cleared afterwards for the
    // tests that follow.
    window.reset();
    SetFileDialogHook({});
    Settings.CurrentObjectFile.clear();
    InitRecentFiles();
    const auto settings = folder.Path() / "Quillform.qfdat";
    ASSERT_TRUE(std::filesystem::exists(settings));
    // The expected size includes the path's length, so the check holds wherever the temporary
    // folder lies.
    EXPECT_EQ(std::filesystem::file_size(settings), 356u + path.size());
}

}  // namespace
