// A started main window for the editor's tests: loaded, shown at its design size with
// the status fields of the start-up, over an empty scene with no undo history, in a
// temporary program folder, with every message box answered OK.
#pragma once

#include "controls/ucStatusBar.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "editor/frmMain.h"
#include "render/mRender.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class StartedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<frmMain>();
        ASSERT_TRUE(window_->Form_Load());
        window_->ShowAsPlaced();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        if (W().StatusBar->FieldCount() == 0) {
            W().StatusBar->CreateField(200, 0, false);
            for (const int width : {50, 60, 60, 60}) {
                W().StatusBar->CreateField(width, 0, true);
            }
        }
        InitBrushArrays();
        ClearUndoCache();
        Settings.SceneModified = false;
    }

    void TearDown() override
    {
        Render.ViewDrawing = false;
        Settings.WarnExit = false;
        int cancel = 0;
        window_->Form_Unload(cancel);
        window_.reset();
        ClearUndoCache();
        InitBrushArrays();
    }

    frmMain& W() { return *window_; }

    TempProgramFolder folder_;
    MessageBoxRecorder boxes_;

private:
    std::unique_ptr<frmMain> window_;
};
