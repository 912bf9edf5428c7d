// A main window built but not started (no GL) and not shown: its bars and status fields
// made, over an empty scene with the default settings, no recent files and no undo
// history, in a temporary program folder, with every message box answered OK.
#pragma once

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "editor/frmMain.h"
#include "platform/MessageBox.h"
#include "render/mViewRefresh.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

class UnstartedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = SettingsState{};
        InitGlobals();
        InitBrushArrays();
        InitRecentFiles();
        ClearUndoCache();
        CoreServices.Textures = nullptr;
        window_ = std::make_unique<frmMain>();
        window_->CreateToolBarButtons();
        window_->CreateEditBarButtons();
        window_->CreateStatusBarFields();
        // No real box may block a run: unanswered questions are answered OK.
        SetMessageBoxHook([](const MessageBoxRequest&) { return MsgResult::OK; });
    }

    void TearDown() override
    {
        SetMessageBoxHook({});
        window_.reset();
        RefreshSteps = DefaultViewRefreshSteps();
        ClearUndoCache();
        InitBrushArrays();
        Settings = SettingsState{};
        InitGlobals();
        InitRecentFiles();
    }

    frmMain& W() { return *window_; }

    TempProgramFolder folder_;

private:
    std::unique_ptr<frmMain> window_;
};
