// The main window's commands: the menu tree, the bars' dispatch, the command states and
// title, and the menu handlers with their questions.
#include "editor/frmMain.h"
#include "editor/frmMainCommands.h"

#include "controls/mFileDialog.h"
#include "controls/ucStatusBar.h"
#include "controls/ucToolBar.h"
#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "platform/ShellOpen.h"
#include "render/mViewRefresh.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"
#include "support/UnstartedWindow.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// ---- Fixture -----------------------------------------------------------------------------

// The window is not started (no GL), which the commands do not need.
class Commands : public UnstartedWindowTest {
protected:
    void SetUp() override
    {
        UnstartedWindowTest::SetUp();
        // The preview draw is replaced by a counter, so a test can tell whether a command redrew
        // the 3D view although nothing is rendered.
        RefreshSteps.Render3DView = [this] { ++previewDraws; };
        // Commands that open a dialog get it closed unanswered, as its close box would.
        QObject::connect(&dialogCloser_, &QTimer::timeout, [] {
            // A modal dialog runs its own event loop, and the timer keeps firing in it. Without
            // this close, a handler that opens a dialog would never return to the test. Closing
            // also means that a value set in Settings beforehand stands as if the dialog had left
            // it there.
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->close();
            }
        });
        dialogCloser_.start(10);
    }
    void TearDown() override
    {
        // The hook set by AnswerDialogs captures this fixture and writes to its members. It has to
        // be removed before the fixture is destroyed, or a file dialog in a later test would call
        // into a dead object.
        SetFileDialogHook({});
        UnstartedWindowTest::TearDown();
    }

    QTimer dialogCloser_;

    frmMain& Window() { return W(); }
    bool Enabled(const char* item) { return Window().MenuItem(item)->isEnabled(); }
    bool Ticked(const char* item) { return Window().MenuItem(item)->isChecked(); }
    // The selected buttons of a bar, in order.
    static std::vector<int> SelectedButtons(const ucToolBar& bar)
    {
        std::vector<int> selected;
        for (int i = 0; i < bar.ButtonCount(); ++i) {
            if (bar.ButtonIsSelected(i)) {
                selected.push_back(i);
            }
        }
        return selected;
    }
    // A left click on a bar's button, as the user gives it.
    static void ClickButton(ucToolBar& bar, int button)
    {
        // The click is a real mouse event at the centre of the icon, so it passes through the
        // bar's own hit test and enabled state. A disabled button therefore gives no command,
        // whereas calling EditBar_ButtonClick directly skips that check.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.NormalIconRect(button).center());
    }
    // The title is set by every RefreshAll; a marker shows whether one ran.
    void MarkTitle() { Window().setWindowTitle(QStringLiteral("marker")); }
    // True as soon as the title differs from the marker. Call MarkTitle() just before the command
    // under test, since without a marker this holds even when nothing was refreshed.
    bool Refreshed() { return Window().windowTitle() != QStringLiteral("marker"); }

    // Boxes side by side, the first `selected` of them selected.
    static void MakeBoxes(int count, int selected)
    {
        for (int i = 0; i < count; ++i) {
            // Box i spans 2i to 2i+1 on the X axis, which leaves a gap of one unit between
            // neighbours. MakeBoxes(3, 2) gives 0 to 1, 2 to 3 and 4 to 5 with the first two
            // selected. A second call starts at X 0 again and adds to the scene, so its boxes
            // coincide with earlier ones; the tests rely on the counts, not on free space.
            const int32_t b = CreatePrismBrush(Vec3{float(2 * i), 0, 0}, Vec3{float(2 * i + 1), 1, 1}, 4);
            Scene.Brushes[static_cast<size_t>(b)].Selected = i < selected;
        }
    }

    // The open and save dialogs answer from this queue; an empty entry cancels.
    void AnswerDialogs(std::vector<std::string> answers)
    {
        // Assigning drops answers left over from an earlier round, so a loop can queue its file
        // again although the previous command never asked for it. The dialogs counter is not reset
        // here; a test that needs a fresh count sets it to zero itself.
        dialogAnswers_.assign(answers.begin(), answers.end());
        SetFileDialogHook([this](FileDialogCall& call) {
            ++dialogs;
            // An exhausted queue behaves like an empty entry: the dialog counts as shown and is
            // cancelled. A dialog that a test did not expect thus shows up in the counter and
            // cannot load or write a file.
            if (dialogAnswers_.empty() || dialogAnswers_.front().empty()) {
                if (!dialogAnswers_.empty()) {
                    dialogAnswers_.pop_front();
                }
                return false;
            }
            call.FileName = dialogAnswers_.front();
            dialogAnswers_.pop_front();
            return true;
        });
    }

    // An object file of `boxes` boxes at `path`; the scene is left empty.
    static void WriteObjectFile(const std::string& path, int boxes)
    {
        // Anything already in the scene is lost, so a test writes its file before it builds the
        // boxes it wants to keep. The assertion below leaves this helper alone when the save
        // fails; the calling test goes on.
        InitBrushArrays();
        MakeBoxes(boxes, 0);
        ASSERT_TRUE(SaveObject(path, /*KeepModified=*/true, /*WithSelection=*/false));
        InitBrushArrays();
    }

    TempProgramFolder& folder = folder_;
    int previewDraws = 0;
    int dialogs = 0;

private:
    std::deque<std::string> dialogAnswers_;
};

// ---- Menu tree ---------------------------------------------------------------------------

struct ExpectedItem {
    // Zero for a menu on the bar itself and one more for each level below it, the same count that
    // Walk passes down.
    int Depth;
    const char* Name;
    const char* Caption;  // "-" for a separator
    int Tick;             // -1 not checkable, 0 unticked, 1 ticked
};

// The menu bar as designed, top to bottom.
const ExpectedItem DesignedMenus[] = {
    {0, "mnuFile", "&File", -1},
    {1, "mnuNew", "New Object...", -1},
    {1, "mnuF1", "-", -1},
    {1, "mnuOpen", "Open Object..", -1},
    {1, "mnuMerge", "Merge Object..", -1},
    {1, "mnuF2", "-", -1},
    {1, "mnuSave", "Save Object", -1},
    {1, "mnuSaveAs", "Save Object As...", -1},
    {1, "mnuF3", "-", -1},
    {1, "mnuExport", "Export", -1},
    {2, "mnuExport3DS", "3DStudio Format (*.3DS)...", -1},
    {2, "mnuFE1", "-", -1},
    {2, "mnuExportSourceCode", "Source Code (*.TXT)...", -1},
    {1, "mnuF4", "-", -1},
    {1, "mnuRecent", "Recent Files", -1},
    {2, "mnuRecentFile0", "...", -1},
    {2, "mnuRecentFile1", "...", -1},
    {2, "mnuRecentFile2", "...", -1},
    {2, "mnuRecentFile3", "...", -1},
    {2, "mnuRecentFile4", "...", -1},
    {2, "mnuRecentFile5", "...", -1},
    {2, "mnuRecentFile6", "...", -1},
    {2, "mnuRecentFile7", "...", -1},
    {2, "mnuRecentFile8", "...", -1},
    {2, "mnuRecentFile9", "...", -1},
    {2, "mnuFR1", "-", -1},
    {2, "mnuClearRecentFiles", "Clear Recent Files", -1},
    {1, "mnuF5", "-", -1},
    {1, "mnuExit", "Exit", -1},
    {0, "mnuEdit", "&Edit", -1},
    {1, "mnuUndo", "Undo", -1},
    {1, "mnuE1", "-", -1},
    {1, "mnuCopy", "Copy", -1},
    {1, "mnuPaste", "Paste", -1},
    {1, "mnuE2", "-", -1},
    {1, "mnuSelect", "Select...", -1},
    {1, "mnuUnSelect", "UnSelect", -1},
    {1, "mnuE3", "-", -1},
    {1, "mnuDelete", "Delete", -1},
    {1, "mnuE4", "-", -1},
    {1, "mnuPreferences", "Preferences...", -1},
    {0, "mnuView", "&View", -1},
    {1, "mnuRulers", "Rulers", 1},
    {1, "mnuShow3DGrid", "3D Grid", 1},
    {1, "mnuSnap", "Snap to Grid", 1},
    {1, "mnuV1", "-", -1},
    {1, "mnuShowInvisible", "Show Invisible Faces", 1},
    {1, "mnuV2", "-", -1},
    {1, "mnuView4Way", "4-Way Split", 1},
    {1, "mnuViewTop", "Top", 0},
    {1, "mnuViewLeft", "Left", 0},
    {1, "mnuViewFront", "Front", 0},
    {1, "mnuView3D", "3D Preview", 0},
    {1, "mnuV3", "-", -1},
    {1, "mnuResetAllViews", "Reset All Views", -1},
    {0, "mnuCreate", "&Create", -1},
    {1, "mnuCreateBaseShape", "Base Shape", -1},
    {2, "mnuCreateBox", "Box", 1},
    {2, "mnuCreateCone", "Cone", 0},
    {2, "mnuCreateSphere", "Sphere", 0},
    {1, "mnuC0", "-", -1},
    {1, "mnuSizeArbitrary", "Arbitrarily Sided...", 0},
    {1, "mnuC1", "-", -1},
    {1, "mnuSize3", "3-Sided", 0},
    {1, "mnuSize4", "4-Sided", 1},
    {1, "mnuSize5", "5-Sided", 0},
    {1, "mnuSize6", "6-Sided", 0},
    {1, "mnuSize7", "7-Sided", 0},
    {1, "mnuSize8", "8-Sided", 0},
    {0, "mnuModify", "&Modify", -1},
    {1, "mnuModeBrush", "Brush Move", 1},
    {1, "mnuModeFace", "Face Edit", 0},
    {1, "mnuModeEdge", "Edge Move", 0},
    {1, "mnuModeVertex", "Vertex Move", 0},
    {1, "mnuM1", "-", -1},
    {1, "mnuRotate", "Rotate", -1},
    {2, "mnuFreeRotate", "Free Rotate...", -1},
    {2, "mnuMR1", "-", -1},
    {2, "mnuRotX", "X-Axis: 90\u00b0", -1},
    {2, "mnuRotXc", "X-Axis: -90\u00b0", -1},
    {2, "mnuMR2", "-", -1},
    {2, "mnuRotY", "Y-Axis: 90\u00b0", -1},
    {2, "mnuRotYc", "Y-Axis: -90\u00b0", -1},
    {2, "mnuMR3", "-", -1},
    {2, "mnuRotZ", "Z-Axis: 90\u00b0", -1},
    {2, "mnuRotZc", "Z-Axis: -90\u00b0", -1},
    {1, "mnuFlip", "Flip", -1},
    {2, "mnuFlipX", "X-Axis", -1},
    {2, "mnuFlipY", "Y-Axis", -1},
    {2, "mnuFlipZ", "Z-Axis", -1},
    {1, "mnuInvert", "Invert", -1},
    {1, "mnuM2", "-", -1},
    {1, "mnuMultiply", "Multiply Brushes...", -1},
    {1, "mnuM3", "-", -1},
    {1, "mnuOptimize", "Optimize Object...", -1},
    {0, "mnuInfo", "&Info", -1},
    {1, "mnuStatistics", "Object Statistics...", -1},
    {0, "mnuHelp", "&Help", -1},
    {1, "mnuHelpContents", "Contents...", -1},
    {1, "mnuH1", "-", -1},
    {1, "mnuHelpWeb", "On The Web...", -1},
    {2, "mnuWeb0", "Tindlebrook", -1},
    {2, "mnuHW1", "-", -1},
    {2, "mnuWeb1", nullptr, -1},  // our own caption
    {1, "mnuH2", "-", -1},
    {1, "mnuAbout", "About Quillform...", -1},
};

// The live counterpart of ExpectedItem. The shortcut has no column in the designed table because
// the test expects it to be empty for each item.
struct ShownItem {
    int Depth;
    std::string Name;
    QString Caption;
    int Tick;
    QString Shortcut;
};

// Flattens the menu tree depth first, with a parent written before its children. mnuExport appears
// at depth 1, its three entries follow at depth 2, and then mnuF4 comes at depth 1 again. That is
// the order of DesignedMenus, so the two lists can be compared index by index.
void Walk(const QList<QAction*>& actions, int depth, std::vector<ShownItem>& out)
{
    for (QAction* a : actions) {
        // Folds two questions into one number: -1 when the action cannot be ticked, otherwise 0 or
        // 1 for its state. An item that lost its checkable flag is therefore told apart from one
        // that is merely unticked.
        const int tick = a->isCheckable() ? (a->isChecked() ? 1 : 0) : -1;
        out.push_back({depth, a->objectName().toStdString(), a->isSeparator() ? QStringLiteral("-") : a->text(), tick,
                       a->shortcut().toString()});
        if (a->menu() != nullptr) {
            Walk(a->menu()->actions(), depth + 1, out);
        }
    }
}

TEST_F(Commands, TheMenuBarHoldsEveryItemInItsDesignedOrderWithTheDesignTicks)
{
    std::vector<ShownItem> shown;
    Walk(Window().menuBar()->actions(), 0, shown);
    // This has to stop the test on a mismatch, because the loop uses one index for both lists and
    // would run past the end of the table if the window showed more items.
    ASSERT_EQ(shown.size(), std::size(DesignedMenus));
    for (size_t i = 0; i < shown.size(); ++i) {
        const ExpectedItem& e = DesignedMenus[i];
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(shown[i].Depth, e.Depth);
        EXPECT_EQ(shown[i].Name, e.Name);
        if (e.Caption != nullptr) {
            EXPECT_EQ(shown[i].Caption, QString::fromUtf8(e.Caption));
        } else {
            // A null caption in the table leaves the wording open and asks only that there is
            // some.
            EXPECT_FALSE(shown[i].Caption.isEmpty());
        }
        EXPECT_EQ(shown[i].Tick, e.Tick);
        EXPECT_TRUE(shown[i].Shortcut.isEmpty());
        // MenuItem has to hand out the very action that carries this object name in Qt's object
        // tree, so both ways of finding an item stay interchangeable. An unknown name yields a
        // null pointer, as the check after the loop shows.
        EXPECT_EQ(Window().MenuItem(e.Name), Window().findChild<QAction*>(QString::fromUtf8(e.Name)));
    }
    EXPECT_EQ(Window().MenuItem("mnuNothing"), nullptr);
}

TEST_F(Commands, ClearRecentFilesLeavesOnlyTheSeparatorAndTheClearItem)
{
    AddRecentFile("/models/a.qfobject");
    AddRecentFile("/models/b&c.qfobject");
    // The file added last takes place 0. Its ampersand is doubled because Qt reads a single one in
    // a menu text as the mark of a mnemonic and would not display it.
    EXPECT_EQ(Window().MenuItem("mnuRecentFile0")->text(), QStringLiteral("b&&c.qfobject"));
    EXPECT_TRUE(Window().MenuItem("mnuRecentFile1")->isVisible());
    // With two files in the list, places 0 and 1 are shown and the rest stay in the menu as hidden
    // actions. That is why the test below collects visible actions rather than counting the menu's
    // entries.
    EXPECT_FALSE(Window().MenuItem("mnuRecentFile2")->isVisible());
    Window().MenuItem("mnuClearRecentFiles")->trigger();
    QStringList visible;
    for (QAction* a : Window().MenuItem("mnuRecent")->menu()->actions()) {
        if (a->isVisible()) {
            visible << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
    }
    EXPECT_EQ(visible, QStringList({QStringLiteral("-"), QStringLiteral("Clear Recent Files")}));
}

TEST_F(Commands, AMenuItemRunsItsHandler)
{
    Window().MenuItem("mnuViewFront")->trigger();
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutFront);
    EXPECT_TRUE(Ticked("mnuViewFront"));
    // Choosing the ticked layout again keeps its tick.
    Window().MenuItem("mnuViewFront")->trigger();
    // Triggering a checkable action makes Qt flip its tick, unless it is the ticked one of an
    // exclusive group. The window has to end with the tick matching Settings, not with whatever
    // the flip left.
    EXPECT_TRUE(Ticked("mnuViewFront"));
    Window().MenuItem("mnuRulers")->trigger();
    EXPECT_FALSE(Settings.ShowRulers);
    EXPECT_FALSE(Ticked("mnuRulers"));
}

// ---- Title -------------------------------------------------------------------------------

TEST(TitleFor, NamesTheFileWithoutItsLastExtension)
{
    // Only the last extension of the last path part is cut: "/My.Models/Ship.old.qfobject" keeps
    // "Ship.old", and the dot in the folder name has no effect. For ".hidden" the only dot is the
    // first character, so nothing remains after the dash, while an empty path gives the New_Object
    // name instead.
    const struct {
        const char* Path;
        bool Modified;
        const char* Title;
    } cases[] = {
        {"", false, "Quillform - New_Object"},
        {"", true, "Quillform - New_Object*"},
        {"/Models/Ship.qfobject", true, "Quillform - Ship*"},
        {"/My.Models/Ship.old.qfobject", false, "Quillform - Ship.old"},
        {"/Models/Ship", false, "Quillform - Ship"},
        {"Ship.qfobject", false, "Quillform - Ship"},
        {"/Models/.hidden", false, "Quillform - "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleFor(c.Path, c.Modified), QString::fromUtf8(c.Title)) << c.Path;
    }
}

// ---- Command states ----------------------------------------------------------------------

struct StateCase {
    const char* Scene;
    // A plain function pointer, so the rows can use only lambdas without captures; they build
    // their scene through the globals.
    void (*Make)();
    // The expected enabled state of the matching commands. Selection stands for the whole
    // selectionItems list of the test, which has to switch together.
    bool Undo, Copy, Paste, Selection, Optimize;
};

const StateCase StateCases[] = {
    {"empty", [] {}, false, false, false, false, false},
    {"one brush", [] { CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4); }, false, false, false, false, false},
    {"two unselected",
     [] {
         // Two brushes are the least with which the table expects Optimize to be enabled, and
         // neither has to be selected. The row above, with one brush, keeps it off.
         CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
         CreatePrismBrush(Vec3{2, 0, 0}, Vec3{3, 1, 1}, 4);
     },
     false, false, false, false, true},
    {"faces of an unselected brush",
     [] {
         CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
         // Selected faces and vertices do not count as a selection while their brush is
         // unselected, so the commands must look at the brush flags and not at its parts.
         for (Face& f : Scene.Brushes[0].Faces) f.Selected = true;
         for (Vertex& v : Scene.Brushes[0].Vertices) v.Selected = true;
     },
     false, false, false, false, false},
    {"one selected",
     [] {
         CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
         Scene.Brushes[0].Selected = true;
     },
     false, true, false, true, false},
    {"after copy and an edit",
     [] {
         CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
         Scene.Brushes[0].Selected = true;
         // The order matters: copying needs the selection, and unselecting comes last. That leaves
         // a filled clipboard and one snapshot but no selected brush, so Undo and Paste are on
         // while Copy and the selection commands are off.
         CopySelectedBrushes();
         EXPECT_TRUE(SaveUndoState());
         UnselectAllBrushes();
     },
     true, false, true, false, false},
};

TEST_F(Commands, CommandStatesFollowTheScene)
{
    const char* selectionItems[] = {"mnuUnSelect", "mnuDelete", "mnuFreeRotate", "mnuRotX", "mnuRotXc",
                                    "mnuRotY",     "mnuRotYc",  "mnuRotZ",       "mnuRotZc", "mnuFlipX",
                                    "mnuFlipY",    "mnuFlipZ",  "mnuInvert",     "mnuMultiply"};
    const char* alwaysItems[] = {"mnuNew", "mnuSelect", "mnuPreferences", "mnuModeBrush", "mnuSave", "mnuStatistics"};
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.Scene);
        // Scene and undo cache start empty for each row. The clipboard is filled by the last row
        // alone, so it cannot enable Paste in the rows before it.
        InitBrushArrays();
        ClearUndoCache();
        c.Make();
        // The rows change the scene behind the window's back, and the items take their new states
        // from this refresh.
        Window().RefreshAll();
        EXPECT_EQ(Enabled("mnuUndo"), c.Undo);
        EXPECT_EQ(Enabled("mnuCopy"), c.Copy);
        EXPECT_EQ(Enabled("mnuPaste"), c.Paste);
        for (const char* item : selectionItems) {
            EXPECT_EQ(Enabled(item), c.Selection) << item;
        }
        EXPECT_EQ(Enabled("mnuOptimize"), c.Optimize);
        for (const char* item : alwaysItems) {
            EXPECT_TRUE(Enabled(item)) << item;
        }
    }
}

TEST_F(Commands, CopyOffersPasteAtOnceWithoutARedraw)
{
    MakeBoxes(1, 1);
    Window().RefreshAll();
    ASSERT_FALSE(Enabled("mnuPaste"));
    // The RefreshAll above may already have drawn, so the count is compared with this value and
    // not with zero. Copying changes no brush, hence neither a redraw nor a snapshot is expected.
    const int draws = previewDraws;
    Window().mnuCopy_Click();
    EXPECT_TRUE(Enabled("mnuPaste"));
    EXPECT_EQ(previewDraws, draws);
    EXPECT_EQ(Undo.UndoCount, 0);
}

TEST_F(Commands, RefreshAllSetsTheTitleEveryTime)
{
    Settings.CurrentObjectFile = "/models/Ship.qfobject";
    Settings.SceneModified = true;
    MarkTitle();
    Window().RefreshAll();
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - Ship*"));
    // The object file's save refreshes the window through the core's hook.
    Settings.CurrentObjectFile = folder.Str() + "Boat.qfobject";
    // The current file now lies in the temporary folder and the scene still counts as modified. A
    // successful save drops the star, and the test calls no RefreshAll itself, so the new title
    // proves that saving caused one.
    Window().mnuSave_Click();
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - Boat"));
}

// ---- Dispatch ----------------------------------------------------------------------------

struct DispatchCase {
    bool EditBar;
    int16_t Button;
    const char* Effect;
    // Evaluated right after the button's command. It reads the globals only, so its numbers depend
    // on the scene that EveryBarButtonRunsItsCommand sets up.
    bool (*Holds)();
};

// The counts follow from the start of each round, three boxes with two of them selected: copy puts
// 2 in the clipboard, paste gives 3 + 2 = 5 and delete leaves 3 - 2 = 1. Toggles are expected off
// because they start on. The rows with -1, 24 and 21 lie just outside the bars, where a click has
// to leave the scene alone.
const DispatchCase DispatchCases[] = {
    {false, 6, "four-way layout", [] { return Settings.CurrentViewLayout == LayoutFourWay; }},
    {false, 7, "layout 1", [] { return Settings.CurrentViewLayout == LayoutTop; }},
    {false, 8, "layout 2", [] { return Settings.CurrentViewLayout == LayoutLeft; }},
    {false, 9, "layout 3", [] { return Settings.CurrentViewLayout == LayoutFront; }},
    {false, 10, "layout 4", [] { return Settings.CurrentViewLayout == Layout3D; }},
    {false, 11, "rulers off", [] { return !Settings.ShowRulers; }},
    {false, 12, "3D grid off", [] { return !Settings.Show3DGrid; }},
    {false, 13, "snap off", [] { return !Settings.SnapToGrid; }},
    {false, 14, "side count 3", [] { return Settings.SideCount == 3; }},
    {false, 15, "side count 4", [] { return Settings.SideCount == 4; }},
    {false, 16, "side count 5", [] { return Settings.SideCount == 5; }},
    {false, 17, "side count 6", [] { return Settings.SideCount == 6; }},
    {false, 18, "side count 7", [] { return Settings.SideCount == 7; }},
    {false, 19, "side count 8", [] { return Settings.SideCount == 8; }},
    {false, 21, "box", [] { return Settings.BaseShape == BrushKindBox; }},
    {false, 22, "cone", [] { return Settings.BaseShape == BrushKindCone; }},
    {false, 23, "sphere", [] { return Settings.BaseShape == BrushKindSphere; }},
    {false, 0, "new empties the scene", [] { return BrushCount() == 0; }},
    {false, 24, "nothing past the last", [] { return BrushCount() == 3 && Settings.CurrentViewLayout == LayoutTop; }},
    {false, -1, "nothing before the first", [] { return BrushCount() == 3; }},
    {true, 1, "face mode", [] { return Settings.CurrentEditMode == EditModeFace; }},
    {true, 2, "edge mode", [] { return Settings.CurrentEditMode == EditModeEdge; }},
    {true, 3, "vertex mode", [] { return Settings.CurrentEditMode == EditModeVertex; }},
    {true, 0, "brush mode", [] { return Settings.CurrentEditMode == EditModeBrush; }},
    {true, 4, "undo", [] { return Undo.UndoCount == 0 && BrushCount() == 3; }},
    {true, 5, "copy", [] { return ClipBrushCount() == 2; }},
    {true, 6, "paste", [] { return BrushCount() == 5; }},
    {true, 8, "unselect", [] { return CountSelectedBrushes() == 0; }},
    {true, 9, "delete", [] { return BrushCount() == 1; }},
    {true, 10, "rotate", [] { return Undo.UndoCount == 1; }},
    {true, 17, "flip", [] { return Undo.UndoCount == 1; }},
    {true, 21, "nothing past the last", [] { return BrushCount() == 3 && Undo.UndoCount == 0; }},
    {true, -1, "nothing before the first", [] { return BrushCount() == 3; }},
};

TEST_F(Commands, EveryBarButtonRunsItsCommand)
{
    for (const DispatchCase& c : DispatchCases) {
        SCOPED_TRACE(std::string(c.EditBar ? "edit bar " : "tool bar ") + std::to_string(c.Button) + ": " + c.Effect);
        InitGlobals();
        InitBrushArrays();
        ClearUndoCache();
        // Two boxes are selected, so the warning for several brushes is the one that Delete would
        // ask about. With it off the command runs straight through.
        Settings.WarnDeleteBrushes = false;
        Settings.CurrentViewLayout = LayoutTop;
        MakeBoxes(3, 2);
        // Undo needs something to take back: the snapshot holds three boxes, a fourth is added,
        // and the command has to return to three with no snapshot left. The bar is checked as well
        // because button 4 of the tool bar is a different command.
        if (c.Button == 4 && c.EditBar) {
            EXPECT_TRUE(SaveUndoState());
            CreatePrismBrush(Vec3{9, 0, 0}, Vec3{10, 1, 1}, 4);
        }
        if (c.Button == 6 && c.EditBar) {
            CopySelectedBrushes();
        }
        // Creating the boxes may count as a change, and New would then ask about it. Clearing the
        // flag last lets button 0 of the tool bar empty the scene without a question.
        Settings.SceneModified = false;
        if (c.EditBar) {
            Window().EditBar_ButtonClick(c.Button);
        } else {
            Window().ToolBar_ButtonClick(c.Button);
        }
        EXPECT_TRUE(c.Holds());
    }
}

TEST_F(Commands, TheBarsShowTheChosenLayoutSidesShapeAndMode)
{
    ucToolBar& tools = *Window().ToolBar;
    ucToolBar& edits = *Window().EditBar;
    ASSERT_EQ(tools.ButtonCount(), 24);
    ASSERT_EQ(edits.ButtonCount(), 21);
    EXPECT_EQ(tools.SeparatorCount(), 5);
    EXPECT_EQ(edits.SeparatorCount(), 7);
    // As created: the four-way layout, rulers, snap and 4 sides; the brush mode.
    EXPECT_EQ(SelectedButtons(tools), (std::vector<int>{6, 11, 13, 15}));
    EXPECT_EQ(SelectedButtons(edits), (std::vector<int>{0}));

    Window().ToolBar_ButtonClick(7);
    Window().ToolBar_ButtonClick(16);
    Window().ToolBar_ButtonClick(22);
    Window().ToolBar_ButtonClick(11);
    Window().EditBar_ButtonClick(3);
    // Traced from the start state 6, 11, 13, 15: layout 7 replaces 6, side count 16 replaces 15,
    // shape 22 joins, and pressing 11 switches the rulers off. Button 13 was not touched and
    // stays.
    EXPECT_EQ(SelectedButtons(tools), (std::vector<int>{7, 13, 16, 22}));
    EXPECT_EQ(SelectedButtons(edits), (std::vector<int>{3}));
    EXPECT_TRUE(Ticked("mnuViewTop"));
    EXPECT_TRUE(Ticked("mnuSize5"));
    EXPECT_TRUE(Ticked("mnuModeVertex"));
    EXPECT_FALSE(Ticked("mnuRulers"));

    // Cone after box: only the cone's button and item.
    Window().mnuCreateBox_Click();
    Window().mnuCreateCone_Click();
    EXPECT_FALSE(tools.ButtonIsSelected(21));
    EXPECT_TRUE(tools.ButtonIsSelected(22));
    EXPECT_FALSE(tools.ButtonIsSelected(23));
    // Twelve sides from the arbitrary dialog select button 20.
    Settings.SideCount = 12;
    // The dialog is closed unanswered by dialogCloser_, so the 12 written above stands as its
    // result. The handler still updates the bar: 16 for five sides goes and 20 takes its place.
    Window().mnuSizeArbitrary_Click();
    EXPECT_EQ(SelectedButtons(tools), (std::vector<int>{7, 13, 20, 22}));
    // The grid setting starts on although button 12 starts unselected. The first click switches
    // the grid off and leaves the button as it was; the second switches it on and selects it.
    Window().mnuShow3DGrid_Click();
    EXPECT_FALSE(tools.ButtonIsSelected(12));
    Window().mnuShow3DGrid_Click();
    EXPECT_TRUE(tools.ButtonIsSelected(12));
}

TEST_F(Commands, TheEditBarButtonsFollowTheCommandStates)
{
    ucToolBar& edits = *Window().EditBar;
    MakeBoxes(1, 1);
    // The snapshot is taken while the single box is selected. The second box and the unselecting
    // come afterwards, so Undo has to bring back one brush together with its selection.
    EXPECT_TRUE(SaveUndoState());
    MakeBoxes(1, 0);
    UnselectAllBrushes();
    Window().RefreshAll();
    // Nothing selected: Copy and Delete give no click; Undo does.
    ClickButton(edits, 9);
    ClickButton(edits, 5);
    EXPECT_EQ(BrushCount(), 2);
    EXPECT_EQ(ClipBrushCount(), 0);
    ClickButton(edits, 4);
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_EQ(Undo.UndoCount, 0);
    // Undo is now disabled; the selection enables Copy, and Copy enables Paste at once.
    ClickButton(edits, 4);
    // The second click on Undo finds no snapshot and a disabled button, so the brush survives. The
    // selection restored with it is what Copy works on after the refresh.
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_EQ(CountSelectedBrushes(), 1);
    Window().RefreshAll();
    ClickButton(edits, 5);
    EXPECT_EQ(ClipBrushCount(), 1);
    // No RefreshAll stands between this click and the one on Copy, so Paste must have been enabled
    // by the copy itself. One brush plus the pasted one makes two.
    ClickButton(edits, 6);
    EXPECT_EQ(BrushCount(), 2);
    // The modes are always enabled.
    ClickButton(edits, 1);
    EXPECT_EQ(Settings.CurrentEditMode, EditModeFace);
}

TEST_F(Commands, HoveringAButtonShowsItsHelpLineAndHidesTheOtherBarsFrame)
{
    ucToolBar& tools = *Window().ToolBar;
    ucToolBar& edits = *Window().EditBar;
    ucStatusBar& status = *Window().StatusBar;
    ASSERT_EQ(status.FieldCount(), 5);
    EXPECT_FALSE(status.FieldBold(0));
    EXPECT_TRUE(status.FieldBold(1));
    EXPECT_TRUE(status.FieldBold(4));

    const QPoint over = edits.NormalIconRect(2).center();
    // The move is built by hand and sent straight to the bar, so the test does not depend on where
    // the real pointer is. Local and global positions have to describe the same point.
    QMouseEvent move(QEvent::MouseMove, over, edits.mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&edits, &move);
    ASSERT_TRUE(edits.HoverShown());
    EXPECT_EQ(status.FieldText(0), QStringLiteral("Edge Move Mode: Move a selected brushes' edges"));
    // Emitting the signal tests the window's connection, not the tool bar's own mouse handling.
    // The window has to replace the help line and also take the hover frame off the edit bar,
    // which received no leave event.
    emit tools.ButtonHover(12);
    EXPECT_EQ(status.FieldText(0), QStringLiteral("Show 3D Grid: Toggle on/off showing the grid in the 3D preview"));
    EXPECT_FALSE(edits.HoverShown());
    Window().ToolBar_ButtonHover(16);
    EXPECT_EQ(status.FieldText(0), QStringLiteral("Create Size: New brushes are created with 5 sides"));
    Window().EditBar_ButtonHover(10);
    EXPECT_EQ(status.FieldText(0), QString::fromUtf8("Rotate X-Axis 90\u00b0: Rotate selected brushes by the X-Axis "
                                                     "90\u00b0 (Clockwise)"));
    // A button number of -1 means that no button is under the pointer, and 24 is one past the tool
    // bar's last. Both clear the help line rather than leaving the previous text.
    Window().EditBar_ButtonHover(-1);
    EXPECT_EQ(status.FieldText(0), QString());
    Window().ToolBar_ButtonHover(24);
    EXPECT_EQ(status.FieldText(0), QString());
}

TEST(CommandsStartUp, TheSavedTogglesSelectTheirButtonsAndTicks)
{
    TempProgramFolder folder;
    // Both values are tried so that one of them must differ from the default and can only come
    // from the saved settings. The folder is shared by the rounds, so the second starts from what
    // the first one saved; this is why the settings below are written anew each time.
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "3D grid on" : "3D grid off");
        {
            frmMain window;
            ASSERT_TRUE(window.Form_Load());
            // The settings are changed after Form_Load and before Form_Unload: loading earlier
            // would replace them, and unloading is what stores them for the next window. The inner
            // block destroys this window before the second one is built.
            Settings.Show3DGrid = grid;
            Settings.ShowInvisible = false;
            Settings.CurrentViewLayout = LayoutFront;
            int cancel = 0;
            window.Form_Unload(cancel);
        }
        frmMain window;
        ASSERT_TRUE(window.Form_Load());
        std::vector<int> expected = {9, 11, 13, 15, 21};
        // Inserting at position 2 keeps the list ascending, as the loop below collects it: 9, 11,
        // 12, 13, 15, 21.
        if (grid) {
            expected.insert(expected.begin() + 2, 12);
        }
        std::vector<int> selected;
        for (int i = 0; i < window.ToolBar->ButtonCount(); ++i) {
            if (window.ToolBar->ButtonIsSelected(i)) selected.push_back(i);
        }
        EXPECT_EQ(selected, expected);
        EXPECT_TRUE(window.EditBar->ButtonIsSelected(0));
        EXPECT_EQ(window.MenuItem("mnuShow3DGrid")->isChecked(), grid);
        EXPECT_FALSE(window.MenuItem("mnuShowInvisible")->isChecked());
        EXPECT_TRUE(window.MenuItem("mnuViewFront")->isChecked());
        EXPECT_FALSE(window.MenuItem("mnuView4Way")->isChecked());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillform - New_Object"));
        EXPECT_FALSE(window.MenuItem("mnuUndo")->isEnabled());
        int cancel = 0;
        window.Form_Unload(cancel);
    }
}

TEST(BarTables, EveryRowHasAHandlerAndTheDesignedSeparators)
{
    std::vector<int> toolSeparators;
    std::vector<int> editSeparators;
    // One flag for each picture, so a picture shared by several buttons counts once. The number of
    // flags set must equal ButtonPictureCount, which means that no picture is left without a
    // button. Picture serves as an index here and has to lie between 0 and ButtonPictureCount - 1.
    std::vector<bool> pictureUsed(ButtonPictureCount, false);
    for (size_t i = 0; i < ToolBarButtons.size(); ++i) {
        EXPECT_NE(ToolBarButtons[i].Click, nullptr);
        if (ToolBarButtons[i].SeparatorAfter) toolSeparators.push_back(int(i));
        pictureUsed[size_t(ToolBarButtons[i].Picture)] = true;
    }
    for (size_t i = 0; i < EditBarButtons.size(); ++i) {
        EXPECT_NE(EditBarButtons[i].Click, nullptr);
        if (EditBarButtons[i].SeparatorAfter) editSeparators.push_back(int(i));
        pictureUsed[size_t(EditBarButtons[i].Picture)] = true;
    }
    EXPECT_EQ(toolSeparators, (std::vector<int>{4, 5, 10, 13, 20}));
    EXPECT_EQ(editSeparators, (std::vector<int>{3, 4, 6, 8, 9, 16, 19}));
    EXPECT_EQ(std::count(pictureUsed.begin(), pictureUsed.end(), true), ButtonPictureCount);
    EXPECT_EQ(ToolBarButtons[12].Picture, 41);
    EXPECT_EQ(ToolBarButtons[23].Picture, 44);
    EXPECT_STREQ(HelpLineOf(ToolBarButtons, 12), "Show 3D Grid: Toggle on/off showing the grid in the 3D preview");
    EXPECT_STREQ(HelpLineOf(EditBarButtons, 20),
                 "Multiply Brushes: Mulptiply selected brushes with offsets and rotations");
    EXPECT_STREQ(HelpLineOf(ToolBarButtons, 16), "Create Size: New brushes are created with 5 sides");
    // A number outside the table gives an empty string and not a null pointer. It agrees with the
    // empty help line that the hover test sees for -1 and 24.
    EXPECT_STREQ(HelpLineOf(ToolBarButtons, -1), "");
    EXPECT_STREQ(HelpLineOf(EditBarButtons, 21), "");
}

// ---- File menu ---------------------------------------------------------------------------

TEST_F(Commands, NewAsksAboutUnsavedChangesAndNoKeepsEverything)
{
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        InitBrushArrays();
        ClearUndoCache();
        MakeBoxes(2, 1);
        EXPECT_TRUE(SaveUndoState());
        Settings.CurrentObjectFile = "/models/ship.qfobject";
        Settings.SceneModified = true;
        // The recorder answers from its queue and keeps what was asked, so no box appears. It is
        // created anew in each round, which keeps Requests[0] the question of that round.
        MessageBoxRecorder boxes;
        boxes.Answers.push_back(answer);
        MarkTitle();
        Window().mnuNew_Click();
        ASSERT_EQ(boxes.Requests.size(), 1u);
        EXPECT_EQ(boxes.Requests[0].Text,
                  "Warning, there are unsaved changes to the current scene!\r\nAre you sure you wish to continue?");
        EXPECT_EQ(boxes.Requests[0].Title, "Warning!");
        EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::YesNo);
        EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Question);
        const bool yes = answer == MsgResult::Yes;
        EXPECT_EQ(BrushCount(), yes ? 0 : 2);
        EXPECT_EQ(Settings.CurrentObjectFile, yes ? "" : "/models/ship.qfobject");
        EXPECT_EQ(Undo.UndoCount, yes ? 0 : 1);
        EXPECT_EQ(Settings.SceneModified, !yes);
        // After No not even a refresh runs, so the marker title is still there. After Yes the
        // scene, file name, undo cache and modified flag are all reset and the title follows.
        EXPECT_EQ(Refreshed(), yes);
        if (yes) {
            EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - New_Object"));
        }
    }
    // Without changes, or with the warning off, nothing is asked.
    MessageBoxRecorder boxes;
    // The two conditions are tried one at a time: first an unmodified scene with the warning still
    // on, then a modified scene with the warning off. Either is enough to skip the question.
    Settings.SceneModified = false;
    Window().mnuNew_Click();
    Settings.SceneModified = true;
    Settings.WarnNew = false;
    Window().mnuNew_Click();
    EXPECT_TRUE(boxes.Requests.empty());
}

TEST_F(Commands, OpenAndRecentFileAskAboutUnsavedChanges)
{
    const std::string file = folder.Str() + "Ship.qfobject";
    WriteObjectFile(file, 2);
    // Puts the file at place 0, which is the place the recent rounds open. The file holds two
    // boxes and the scene built in each round holds one, so the brush count tells which of them is
    // current after the answer.
    AddRecentFile(file);
    for (const bool recent : {false, true}) {
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            SCOPED_TRACE(std::string(recent ? "recent " : "open ") + (answer == MsgResult::Yes ? "Yes" : "No"));
            InitBrushArrays();
            ClearUndoCache();
            MakeBoxes(1, 0);
            EXPECT_TRUE(SaveUndoState());
            Settings.CurrentObjectFile.clear();
            Settings.SceneModified = true;
            AnswerDialogs({file});
            MessageBoxRecorder boxes;
            boxes.Answers.push_back(answer);
            if (recent) {
                Window().mnuRecentFile_Click(0);
            } else {
                Window().mnuOpen_Click();
            }
            ASSERT_EQ(boxes.Requests.size(), 1u);
            EXPECT_EQ(boxes.Requests[0].Text,
                      "Notice! There are unsaved changes to the scene!\r\nAre you sure you wish to continue?");
            EXPECT_EQ(boxes.Requests[0].Title, "Notice!");
            EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::YesNo);
            const bool yes = answer == MsgResult::Yes;
            // Yes replaces the scene, discards its snapshot, adopts the file name and clears the
            // modified flag. No leaves these four as they were, even though a file was waiting in
            // the queue.
            EXPECT_EQ(BrushCount(), yes ? 2 : 1);
            EXPECT_EQ(Undo.UndoCount, yes ? 0 : 1);
            EXPECT_EQ(Settings.CurrentObjectFile, yes ? file : "");
            EXPECT_EQ(Settings.SceneModified, !yes);
        }
    }
}

TEST_F(Commands, ACancelledOpenKeepsTheUndoCache)
{
    MakeBoxes(1, 1);
    EXPECT_TRUE(SaveUndoState());
    // Keeps the unsaved-changes question out of the way, so the file dialog is the first thing
    // that opens and its cancel is what is tested.
    Settings.SceneModified = false;
    AnswerDialogs({""});
    MessageBoxRecorder boxes;
    MarkTitle();
    Window().mnuOpen_Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(boxes.Requests.empty());
    // Cancelling must not cost the user the snapshot, so the cache may be cleared only once a file
    // has been chosen. The window is refreshed all the same.
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_TRUE(Refreshed());
}

TEST_F(Commands, AFailedLoadShowsTheErrorAndLeavesTheSceneAsItWas)
{
    const std::string damaged = folder.Str() + "damaged.qfobject";
    // Open and Merge receive this damaged file through the dialog, while the recent command finds
    // the missing one at place 0. Both kinds of failure have to end in the same message.
    WriteFileBytes(damaged, "QFOBJECT but not much more");
    const std::string missing = folder.Str() + "missing.qfobject";
    AddRecentFile(missing);
    enum Command { Open, Merge, RecentFile };
    for (const Command command : {Open, Merge, RecentFile}) {
        SCOPED_TRACE(command);
        InitBrushArrays();
        ClearUndoCache();
        MakeBoxes(2, 1);
        // The clipboard is filled and a snapshot taken so that the checks below can see whether a
        // failed load touched either. The scene is marked unmodified to make the error the single
        // request.
        CopySelectedBrushes();
        EXPECT_TRUE(SaveUndoState());
        Settings.CurrentObjectFile = "/models/before.qfobject";
        Settings.SceneModified = false;
        AnswerDialogs({damaged});
        MessageBoxRecorder boxes;
        MarkTitle();
        switch (command) {
        case Open: Window().mnuOpen_Click(); break;
        case Merge: Window().mnuMerge_Click(); break;
        case RecentFile: Window().mnuRecentFile_Click(0); break;
        }
        ASSERT_EQ(boxes.Requests.size(), 1u);
        EXPECT_EQ(boxes.Requests[0].Text, "Error: Invalid Quillform File Format!");
        EXPECT_EQ(boxes.Requests[0].Title, "Error!");
        EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation);
        EXPECT_EQ(BrushCount(), 2);
        EXPECT_EQ(CountSelectedBrushes(), 1);
        EXPECT_EQ(ClipBrushCount(), 1);
        // Holds for Merge too: a merge that fails must not leave a snapshot behind, or the next
        // Undo would appear to do nothing.
        EXPECT_EQ(Undo.UndoCount, 1);
        EXPECT_EQ(Settings.CurrentObjectFile, "/models/before.qfobject");
        EXPECT_TRUE(Refreshed());
    }
}

TEST_F(Commands, MergeTakesOneSnapshotSoUndoTakesBackTheMergeAlone)
{
    const std::string file = folder.Str() + "parts.qfobject";
    WriteObjectFile(file, 2);
    MakeBoxes(1, 0);
    EXPECT_TRUE(SaveUndoState());
    MakeBoxes(1, 0);  // an edit after the snapshot: two brushes now
    // The first merge gets the empty entry and is cancelled, which takes no snapshot; the second
    // gets the file.
    AnswerDialogs({"", file});
    Window().mnuMerge_Click();  // cancelled
    EXPECT_EQ(Undo.UndoCount, 1);
    Window().mnuMerge_Click();
    EXPECT_EQ(BrushCount(), 4);
    // Two brushes plus the two in the file make four, and the merge adds a second snapshot taken
    // before the parts arrive. Undo therefore returns to two brushes. Without that snapshot it
    // would fall back to the first one and lose the edit made in between.
    EXPECT_EQ(Undo.UndoCount, 2);
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_EQ(Settings.CurrentObjectFile, "");
    // The merge leaves the recent list alone.
    EXPECT_TRUE(Recent.RecentFiles[0].empty());
    Window().mnuUndo_Click();
    EXPECT_EQ(BrushCount(), 2);
    EXPECT_EQ(Undo.UndoCount, 1);
}

TEST_F(Commands, OpenSaveAsAndTheRecentListEndToEnd)
{
    const std::string ship = folder.Str() + "Ship.v2.qfobject";
    WriteObjectFile(ship, 3);
    // Kept to show later that Save As wrote to the new name and left the opened file untouched.
    const std::string shipBytes = ReadFileBytes(ship);

    AnswerDialogs({ship});
    Window().mnuOpen_Click();
    EXPECT_EQ(BrushCount(), 3);
    EXPECT_EQ(Settings.CurrentObjectFile, ship);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - Ship.v2"));
    EXPECT_EQ(Window().MenuItem("mnuRecentFile0")->text(), QStringLiteral("Ship.v2.qfobject"));
    EXPECT_TRUE(Window().MenuItem("mnuRecentFile0")->isVisible());

    // Save As under a new name: the title, the recent list and the bytes follow.
    const std::string boat = folder.Str() + "Boat.qfobject";
    Window().mnuDelete_Click();  // nothing selected: nothing happens
    Scene.Brushes[0].Selected = true;
    Settings.WarnDeleteBrush = false;
    Window().mnuDelete_Click();
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - Ship.v2*"));
    AnswerDialogs({boat});
    Window().mnuSaveAs_Click();
    EXPECT_EQ(Settings.CurrentObjectFile, boat);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - Boat"));
    EXPECT_EQ(Window().MenuItem("mnuRecentFile0")->text(), QStringLiteral("Boat.qfobject"));
    EXPECT_EQ(Window().MenuItem("mnuRecentFile1")->text(), QStringLiteral("Ship.v2.qfobject"));
    EXPECT_TRUE(ReadFileBytes(ship) == shipBytes);
    const std::string boatBytes = ReadFileBytes(boat);
    // Boat holds two boxes after the deletion and Ship still holds three, so the smaller size
    // shows that the edited scene was written.
    EXPECT_LT(boatBytes.size(), shipBytes.size());

    // The recent Ship becomes the current file; Save writes to it without a dialog.
    dialogs = 0;
    // Boat took place 0 when it was saved, so Ship is now at place 1.
    Window().mnuRecentFile_Click(1);
    EXPECT_EQ(BrushCount(), 3);
    EXPECT_EQ(Settings.CurrentObjectFile, ship);
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Quillform - Ship.v2"));
    EXPECT_EQ(Recent.RecentFiles[0], boat);  // the list is not reordered
    Scene.Brushes[0].Selected = true;
    Window().mnuDelete_Click();
    Window().mnuSave_Click();
    EXPECT_EQ(dialogs, 0);
    // Ship was reloaded with three boxes and lost its first one again, which is the same scene
    // that was saved as Boat. Equal bytes show that Save wrote to the recent file and that the
    // format holds nothing that varies with the file name.
    EXPECT_TRUE(ReadFileBytes(ship) == boatBytes);
    // An empty place of the list opens nothing.
    Window().mnuRecentFile_Click(4);
    Window().mnuRecentFile_Click(9);
    EXPECT_EQ(Settings.CurrentObjectFile, ship);
}

// ---- Edit menu ---------------------------------------------------------------------------

TEST_F(Commands, DeleteAsksByTheNumberOfSelectedBrushes)
{
    const struct {
        // WarnOne governs a single selected brush and WarnMany several; the other flag has no
        // influence. In the rows that expect no question but do expect a deletion the queued
        // answer is No, so a question asked by mistake would leave four brushes and fail the
        // count.
        int Selected;
        bool WarnOne, WarnMany;
        const char* Question;  // nullptr: nothing asked
        MsgResult Answer;
        int Left;
    } cases[] = {
        {1, true, true, "Warning! Are you sure you wish delete this brush?", MsgResult::Yes, 3},
        {1, true, false, "Warning! Are you sure you wish delete this brush?", MsgResult::No, 4},
        {1, false, true, nullptr, MsgResult::No, 3},
        {3, true, true, "Warning! Are you sure you wish delete these 3 brushes?", MsgResult::Yes, 1},
        {3, false, true, "Warning! Are you sure you wish delete these 3 brushes?", MsgResult::No, 4},
        {3, true, false, nullptr, MsgResult::No, 1},
        {0, true, true, nullptr, MsgResult::Yes, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Selected) + (c.WarnOne ? " warn one" : "") + (c.WarnMany ? " warn many" : ""));
        InitBrushArrays();
        ClearUndoCache();
        MakeBoxes(4, c.Selected);
        Settings.WarnDeleteBrush = c.WarnOne;
        Settings.WarnDeleteBrushes = c.WarnMany;
        MessageBoxRecorder boxes;
        boxes.Answers.push_back(c.Answer);
        Window().mnuDelete_Click();
        if (c.Question != nullptr) {
            ASSERT_EQ(boxes.Requests.size(), 1u);
            EXPECT_EQ(boxes.Requests[0].Text, c.Question);
            EXPECT_EQ(boxes.Requests[0].Title, "Warning!");
            EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::YesNo);
            EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Question);
        } else {
            EXPECT_TRUE(boxes.Requests.empty());
        }
        EXPECT_EQ(BrushCount(), c.Left);
        // Four is the number of boxes at the start, so Left == 4 means that nothing was deleted,
        // and then no snapshot may have been taken either.
        EXPECT_EQ(Undo.UndoCount, c.Left == 4 ? 0 : 1);
    }
}

TEST_F(Commands, UnSelectTwiceInFaceModeClearsTheFacesThenTheBrushes)
{
    MakeBoxes(2, 2);
    Window().mnuModeFace_Click();
    Scene.Brushes[0].Faces[0].Selected = true;
    Window().mnuUnSelect_Click();
    EXPECT_EQ(CountSelectedFaces(), 0);
    EXPECT_EQ(CountSelectedBrushes(), 2);
    // Set between the two calls, so the refresh seen at the end belongs to the second one.
    MarkTitle();
    Window().mnuUnSelect_Click();
    EXPECT_EQ(CountSelectedBrushes(), 0);
    EXPECT_TRUE(Refreshed());
}

TEST_F(Commands, UnSelectInVertexModeClearsTheVerticesFirst)
{
    MakeBoxes(1, 1);
    Window().mnuModeVertex_Click();
    Scene.Brushes[0].Vertices[0].Selected = true;
    // The selected face must not cost a step of its own in vertex mode: the first call takes the
    // vertices and the second already reaches the brush.
    Scene.Brushes[0].Faces[0].Selected = true;
    Window().mnuUnSelect_Click();
    EXPECT_EQ(CountSelectedVertices(), 0);
    EXPECT_EQ(CountSelectedBrushes(), 1);
    Window().mnuUnSelect_Click();
    EXPECT_EQ(CountSelectedBrushes(), 0);
}

TEST_F(Commands, PasteAndUndo)
{
    // With nothing to paste the command must return before it takes a snapshot, or Undo would be
    // enabled with nothing to take back.
    Window().mnuPaste_Click();  // an empty buffer: nothing
    EXPECT_EQ(Undo.UndoCount, 0);
    MakeBoxes(1, 1);
    Window().mnuCopy_Click();
    Window().mnuPaste_Click();
    EXPECT_EQ(BrushCount(), 2);
    // Copying adds no snapshot, so this one comes from the paste. Undoing it removes the pasted
    // brush, uses up the cache and disables the item.
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_TRUE(Enabled("mnuUndo"));
    Window().mnuUndo_Click();
    EXPECT_EQ(BrushCount(), 1);
    EXPECT_FALSE(Enabled("mnuUndo"));
}

// ---- Modify menu -------------------------------------------------------------------------

TEST_F(Commands, NinetyDegreeRotationsPassTheirAngles)
{
    using Handler = void (frmMain::*)();
    // On the Z axis the sign is the reverse of the caption: "Z-Axis: 90" has to match
    // RotateSelection(0, 0, -90), and its counterpart +90. X and Y pass the angle as written.
    const struct {
        const char* Item;
        Handler Click;
        float X, Y, Z;
    } cases[] = {
        {"X-Axis: 90", &frmMain::mnuRotX_Click, 90, 0, 0},   {"X-Axis: -90", &frmMain::mnuRotXc_Click, -90, 0, 0},
        {"Y-Axis: 90", &frmMain::mnuRotY_Click, 0, 90, 0},   {"Y-Axis: -90", &frmMain::mnuRotYc_Click, 0, -90, 0},
        {"Z-Axis: 90", &frmMain::mnuRotZ_Click, 0, 0, -90},  {"Z-Axis: -90", &frmMain::mnuRotZc_Click, 0, 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        InitBrushArrays();
        ClearUndoCache();
        // The cone has five sides and a different extent on each axis, 3 by 1 by 2. Turning it
        // around another axis or in the opposite direction gives other vertices, which a cube
        // could hide.
        CreateConeBrush(Vec3{0, 0, 0}, Vec3{3, 1, 2}, 5);
        Scene.Brushes[0].Selected = true;
        RotateSelection(c.X, c.Y, c.Z);
        const std::vector<Vertex> expected = Scene.Brushes[0].Vertices;
        InitBrushArrays();
        CreateConeBrush(Vec3{0, 0, 0}, Vec3{3, 1, 2}, 5);
        Scene.Brushes[0].Selected = true;
        (Window().*c.Click)();
        ASSERT_EQ(Scene.Brushes[0].Vertices.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            // Exact comparison of floats is sound here because both results come from the same
            // calculation on identical input. A handler that reached the angle in another way
            // could differ in the last digits.
            EXPECT_EQ(Scene.Brushes[0].Vertices[i].Position.X, expected[i].Position.X);
            EXPECT_EQ(Scene.Brushes[0].Vertices[i].Position.Y, expected[i].Position.Y);
            EXPECT_EQ(Scene.Brushes[0].Vertices[i].Position.Z, expected[i].Position.Z);
        }
        EXPECT_EQ(Undo.UndoCount, 1);
    }
}

TEST_F(Commands, EditsWithoutASelectionTakeNoSnapshotButStillRefresh)
{
    using Handler = void (frmMain::*)();
    const Handler handlers[] = {&frmMain::mnuRotX_Click,  &frmMain::mnuRotXc_Click, &frmMain::mnuRotY_Click,
                                &frmMain::mnuRotYc_Click, &frmMain::mnuRotZ_Click,  &frmMain::mnuRotZc_Click,
                                &frmMain::mnuFlipX_Click, &frmMain::mnuFlipY_Click, &frmMain::mnuFlipZ_Click,
                                &frmMain::mnuInvert_Click};
    MakeBoxes(2, 0);
    // A copy, since the handlers work on the scene's own vertices. The brush away from the origin
    // is used, because a rotation about the origin would move it visibly.
    const std::vector<Vertex> before = Scene.Brushes[1].Vertices;
    Settings.SceneModified = false;
    for (const Handler h : handlers) {
        MarkTitle();
        (Window().*h)();
        EXPECT_TRUE(Refreshed());
    }
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_FALSE(Settings.SceneModified);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Scene.Brushes[1].Vertices[i].Position.X, before[i].Position.X);
    }
    // With a selection each takes one snapshot.
    Scene.Brushes[0].Selected = true;
    for (const Handler h : handlers) {
        (Window().*h)();
    }
    // Ten handlers run on the same selected brush, so ten snapshots are expected. This holds only
    // as long as the undo cache keeps at least that many.
    EXPECT_EQ(Undo.UndoCount, static_cast<int32_t>(std::size(handlers)));
}

TEST_F(Commands, ShapesSizesModesAndLayoutsKeepOneTick)
{
    Window().mnuCreateBox_Click();
    Window().mnuCreateCone_Click();
    EXPECT_EQ(Settings.BaseShape, BrushKindCone);
    EXPECT_FALSE(Ticked("mnuCreateBox"));
    EXPECT_TRUE(Ticked("mnuCreateCone"));
    EXPECT_FALSE(Ticked("mnuCreateSphere"));

    Window().mnuSize7_Click();
    EXPECT_EQ(Settings.SideCount, 7);
    EXPECT_TRUE(Ticked("mnuSize7"));
    EXPECT_FALSE(Ticked("mnuSize4"));
    // A count from the arbitrary dialog above 8 ticks "Arbitrarily Sided...".
    Settings.SideCount = 12;
    // The dialog closes unanswered, so the handler ticks its items from the 12 set above.
    Window().mnuSizeArbitrary_Click();
    EXPECT_TRUE(Ticked("mnuSizeArbitrary"));
    EXPECT_FALSE(Ticked("mnuSize7"));
    Window().mnuSize3_Click();
    EXPECT_FALSE(Ticked("mnuSizeArbitrary"));
    EXPECT_TRUE(Ticked("mnuSize3"));

    MakeBoxes(1, 1);
    Scene.Brushes[0].Faces[0].Selected = true;
    Scene.Brushes[0].Vertices[0].Selected = true;
    // Entering edge mode clears the selected vertices but leaves the selected face, so a mode
    // change does not wipe the whole part selection.
    Window().mnuModeEdge_Click();
    EXPECT_EQ(Settings.CurrentEditMode, EditModeEdge);
    EXPECT_TRUE(Ticked("mnuModeEdge"));
    EXPECT_FALSE(Ticked("mnuModeBrush"));
    EXPECT_EQ(CountSelectedVertices(), 0);
    EXPECT_EQ(CountSelectedFaces(), 1);

    Window().mnuView3D_Click();
    EXPECT_TRUE(Ticked("mnuView3D"));
    EXPECT_FALSE(Ticked("mnuView4Way"));
    // Optimize shows the preview alone while it runs and then puts the layout back.
    Window().mnuViewLeft_Click();
    Window().mnuOptimize_Click();
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutLeft);
    EXPECT_TRUE(Ticked("mnuViewLeft"));
    EXPECT_FALSE(Ticked("mnuView3D"));
}

TEST_F(Commands, ViewTogglesFlipTheirSettingsAndTicks)
{
    using Handler = void (frmMain::*)();
    const struct {
        const char* Item;
        Handler Click;
        // A pointer to member lets one loop read four different settings with Settings.*c.Value.
        bool SettingsState::*Value;
        // The number of preview draws expected for one click; -1 means that the count is not
        // checked. The grid and the invisible faces are seen in the preview and redraw it once,
        // while snapping changes nothing visible there.
        int PreviewDraws;
    } cases[] = {
        {"mnuRulers", &frmMain::mnuRulers_Click, &SettingsState::ShowRulers, -1},
        {"mnuShow3DGrid", &frmMain::mnuShow3DGrid_Click, &SettingsState::Show3DGrid, 1},
        {"mnuSnap", &frmMain::mnuSnap_Click, &SettingsState::SnapToGrid, 0},
        {"mnuShowInvisible", &frmMain::mnuShowInvisible_Click, &SettingsState::ShowInvisible, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        // The settings start on, so the first click has to give false and the second true. The
        // counter is reset before each click and not once for the pair.
        for (const bool expected : {false, true}) {
            previewDraws = 0;
            (Window().*c.Click)();
            EXPECT_EQ(Settings.*c.Value, expected);
            EXPECT_EQ(Ticked(c.Item), expected);
            if (c.PreviewDraws >= 0) {
                EXPECT_EQ(previewDraws, c.PreviewDraws);
            }
        }
    }
}

TEST_F(Commands, TextureClickAppliesToBrushesOrToSelectedFaces)
{
    TextureTable table = DefaultTextureTable();
    table.Add(TextureEntry{"Wood", "wood.tga", 64, 64});
    // The global now points to a local table. It has to be set back to null before the test ends,
    // as the last line does, or it would outlive the table.
    CoreServices.Textures = &table;
    MakeBoxes(2, 1);
    table.SelectedID = 1;

    // Face mode with no face selected: nothing changes and no snapshot, but a redraw.
    Window().mnuModeFace_Click();
    previewDraws = 0;
    MarkTitle();
    Window().TextureList_Click(1);
    EXPECT_EQ(Undo.UndoCount, 0);
    EXPECT_EQ(Scene.Brushes[0].Faces[0].TextureIndex, 0);
    EXPECT_EQ(previewDraws, 1);
    // The preview was drawn but the title still carries the marker, so this path redraws without
    // going through RefreshAll.
    EXPECT_FALSE(Refreshed());

    // Face 0 of the same brush stays unselected as a control: in face mode the texture goes to
    // face 1 alone.
    Scene.Brushes[0].Faces[1].Selected = true;
    Window().TextureList_Click(1);
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_EQ(Scene.Brushes[0].Faces[0].TextureIndex, 0);
    EXPECT_EQ(Scene.Brushes[0].Faces[1].TextureIndex, 1);

    Window().mnuModeBrush_Click();
    // In brush mode the brush selection decides, so all faces of brush 0 get the texture although
    // only face 1 is selected. Brush 1 is unselected and keeps index 0.
    Window().TextureList_Click(1);
    EXPECT_EQ(Undo.UndoCount, 2);
    for (const Face& f : Scene.Brushes[0].Faces) {
        EXPECT_EQ(f.TextureIndex, 1);
    }
    EXPECT_EQ(Scene.Brushes[1].Faces[0].TextureIndex, 0);
    CoreServices.Textures = nullptr;
}

// ---- Help menu ---------------------------------------------------------------------------

TEST_F(Commands, HelpContentsAndTheWebLinksOpenThroughTheShell)
{
    std::vector<QUrl> opened;
    // The hook records addresses and starts no browser. It refers to the local list, so it is
    // removed before the list goes out of scope.
    SetShellOpenHook([&](const QUrl& url) { opened.push_back(url); });
    const auto page = folder.Path() / "Help" / "Quillform" / "index.htm";
    std::filesystem::create_directories(page.parent_path());
    // The page has to exist, because the handler reports a missing one instead of opening it, as
    // the next test shows.
    WriteFileBytes(page, "<html></html>");
    MessageBoxRecorder boxes;
    Window().mnuHelpContents_Click();
    Window().MenuItem("mnuWeb0")->trigger();
    Window().MenuItem("mnuWeb1")->trigger();
    SetShellOpenHook({});
    EXPECT_TRUE(boxes.Requests.empty());
    // The three entries arrive in the order of the calls, help page first, and the checks below
    // index them, so a wrong count has to stop the test here.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(page.string())));
    EXPECT_EQ(opened[1].host(), QStringLiteral("www.example.org"));
    EXPECT_EQ(opened[2].host(), QStringLiteral("www.example.org"));
    EXPECT_NE(opened[1], opened[2]);
}

TEST_F(Commands, AMissingHelpPageIsReported)
{
    // The temporary folder has no help page in this test. Should the handler pass the address on
    // anyway, the hook records a failure.
    SetShellOpenHook([](const QUrl&) { ADD_FAILURE() << "nothing is opened"; });
    MessageBoxRecorder boxes;
    Window().mnuHelpContents_Click();
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Text, "Unable to locate help contents!");
    EXPECT_EQ(boxes.Requests[0].Title, "No Help Found!");
    EXPECT_EQ(boxes.Requests[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation);
    SetShellOpenHook({});
}

}  // namespace
