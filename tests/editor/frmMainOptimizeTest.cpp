// The optimise run in the started window, through its menu and its dialog's buttons, and
// what the object statistics say afterwards.
#include "editor/frmMain.h"

#include "controls/mFileDialog.h"
#include "core/mBrush.h"
#include "core/mObjectStats.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "dialogs/frmOptimize.h"
#include "dialogs/frmStats.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Triggers the menu item and hands the modal dialog it opens to `answer`.
template <class Dialog>
bool RunFromMenu(frmMain& w, const char* item, std::function<void(Dialog&)> answer)
{
    bool seen = false;
    std::function<void()> poll;
    poll = [&] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            seen = true;
            answer(*dialog);
            return;
        }
        QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    w.MenuItem(item)->trigger();
    return seen;
}

// A thin slab whose triangles the selection pass, seen edge-on, records where the
// float facing of a careless test would have called them culled: every face of it is
// seen from some side.
TEST(OptimizeInTheWindow, AThinSlabKeepsEveryFaceAtTheDefaults)
{
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const std::string path = std::string(QF_SCENE_DATA) + "thin-slab.qfobject";
    SetFileDialogHook([&](FileDialogCall& call) {
        call.FileName = path;
        return true;
    });
    auto window = std::make_unique<frmMain>();
    frmMain& w = *window;
    ASSERT_TRUE(w.Form_Load());
    w.ShowAsPlaced();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.mnuOpen_Click();
    ASSERT_EQ(BrushCount(), 2);

    bool atDefaults = false;
    EXPECT_TRUE(RunFromMenu<frmOptimize>(w, "mnuOptimize", [&](frmOptimize& d) {
        atDefaults = d.optDetail[0]->isChecked() && d.chkExtras[0]->isChecked() && d.chkExtras[1]->isChecked();
        QTest::mouseClick(d.btnStart, Qt::LeftButton);
    }));
    EXPECT_TRUE(atDefaults);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QString invisible;
    QString visibleTriangles;
    EXPECT_TRUE(RunFromMenu<frmStats>(w, "mnuStatistics", [&](frmStats& d) {
        invisible = d.lblValue[StatPolygonsInvisible]->text();
        visibleTriangles = d.lblValue[StatTrianglesVisible]->text();
        d.close();
    }));
    EXPECT_EQ(invisible, "0");
    EXPECT_EQ(visibleTriangles, QString::number(BrushAt(0).FaceCount() + BrushAt(1).FaceCount()));

    Settings.SceneModified = false;
    w.close();
    window.reset();
    SetFileDialogHook({});
    Settings.CurrentObjectFile.clear();
    InitRecentFiles();
    ClearUndoCache();
}

}  // namespace
