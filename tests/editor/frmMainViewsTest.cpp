/*
 * Builds real main windows and checks how their three 2D panes, the depth pane and the OpenGL
 * preview are tied to the shared Render state. The first test looks at a window that is only
 * constructed, the second at the view states after Form_Load, and the last at a shown window,
 * whose frames appear only with painting and so are waited for. Render outlives each window, which
 * lets the second test plant values before the window exists and look at the pane pointers after
 * it has gone.
 */
#include "editor/frmMain.h"

#include "core/mSettings.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <QTest>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(frmMainViews, PanesAreChildrenOfTheCentralWidget)
{
    frmMain window;
    for (int16_t i = 0; i < 3; ++i) {
        ViewPane* pane = window.pbView(i);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->parentWidget(), window.centralWidget());
        EXPECT_EQ(Render.pbView[static_cast<size_t>(i)], pane);
        // Fifteen twips make a pixel: 3855 / 15 = 257 and 2235 / 15 = 149.
        EXPECT_EQ(pane->size(), QSize(257, 149));  // 3855 x 2235 twips
    }
    EXPECT_EQ(window.pbView(3), nullptr);
    ASSERT_NE(window.pbDepth(), nullptr);
    EXPECT_EQ(window.pbDepth()->parentWidget(), window.centralWidget());
    EXPECT_EQ(window.pbDepth()->geometry(), QRect(664, 60, 53, 301));
    EXPECT_EQ(Render.pbDepth, window.pbDepth());
}

TEST(frmMainViews, StartUpResetsTheViewPorts)
{
    TempProgramFolder folder;
    // These differ from the expected values, so the checks below pass only if Form_Load resets the
    // shared state.
    Render.Views[2] = ViewState{1, 2, 3, 4, 300};
    Render.DepthView.Zoom = 12;
    {
        // The inner block ends the window's life before the last check, which needs the panes
        // destroyed.
        frmMain window;
        ASSERT_TRUE(window.Form_Load());
        const ViewState& front = Render.Views[2];
        EXPECT_EQ(front.Zoom, 80);
        EXPECT_EQ(front.PanX, 0);
        EXPECT_EQ(front.OriginX, window.pbView(2)->width() / 2);
        EXPECT_EQ(front.OriginY, window.pbView(2)->height() / 2);
        EXPECT_EQ(Render.DepthView.Zoom, 80);
        EXPECT_EQ(Render.DepthView.OriginY, window.pbDepth()->height() / 2);
        int cancel = 0;
        window.Form_Unload(cancel);
    }
    const std::string log = ReadFileBytes(folder.Path() / "Quillform.log");
    EXPECT_NE(log.find("    }\r\n    INIT_2D_View_Ports: Okay\r\n    INIT_Color_Scheme: "), std::string::npos) << log;
    // The panes are gone with the window.
    EXPECT_EQ(Render.pbView[0], nullptr);
}

}  // namespace

namespace {

TEST(frmMainViews, ShownPanesPaintTheirFramesAndThePreviewGetsItsViewport)
{
    TempProgramFolder folder;
    frmMain window;
    ASSERT_TRUE(window.Form_Load());
    window.ShowAsPlaced();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The panes draw their frames when they are first painted, after the exposure.
    WaitUntil([&] {
        for (int16_t i = 0; i < 3; ++i) {
            if (window.pbView(i)->Frame().size() != window.pbView(i)->size()) {
                return false;
            }
        }
        return !window.pbDepth()->Frame().isNull();
    });
    for (int16_t i = 0; i < 3; ++i) {
        const QImage& frame = window.pbView(i)->Frame();
        ASSERT_FALSE(frame.isNull());
        // World 0 is drawn in the grid's centre colour somewhere in the frame.
        bool centreLine = false;
        // The row lies five pixels below the middle, off the horizontal line through world 0, so a
        // match comes from the vertical one.
        for (int x = 0; x < frame.width() && !centreLine; ++x) {
            centreLine = frame.pixelColor(x, frame.height() / 2 + 5) == QColor(0, 0, 255);
        }
        EXPECT_TRUE(centreLine) << "view " << i;
    }
    EXPECT_FALSE(window.pbDepth()->Frame().isNull());
    GLint viewport[4] = {};
    // The result of the wait is not used; the two checks after it are what fails the test if the
    // viewport never fits.
    WaitUntil([&] {
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[2] == window.pbOpenGL()->width() && viewport[3] == window.pbOpenGL()->height();
    });
    EXPECT_EQ(viewport[2], window.pbOpenGL()->width());
    EXPECT_EQ(viewport[3], window.pbOpenGL()->height());
}

}  // namespace
