// The commands of the main window: the bars' button tables and their click and hover
// dispatch, the command states and the title (RefreshAll), and every menu handler. The
// menu tree itself is built in frmMainMenus.cpp.
#include "editor/frmMainCommands.h"
#include "editor/frmMain.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "controls/ucStatusBar.h"
#include "controls/ucTextureList.h"
#include "controls/ucToolBar.h"
#include "dialogs/frmExportSourceCode.h"
#include "editor/ButtonPictures.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmArbitrarySize.h"
#include "dialogs/frmOptimize.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmSelect.h"
#include "dialogs/frmStats.h"
#include "export/mExport.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QAction>
#include <QFileInfo>

namespace {

using F = frmMain;

// The preview alone, through the step RefreshAllViews uses.
void RedrawPreview()
{
    // The preview step is held in RefreshSteps and may not be set, so it is tested before the
    // call. While it is unset, a redraw request does nothing.
    if (RefreshSteps.Render3DView) {
        RefreshSteps.Render3DView();
    }
}

}  // namespace

// ---- Bar tables ------------------------------------------------------------------------

constexpr std::array<BarButton, 24> ToolBarButtons = {{
    {0, "New Object...", "New Object: Clear all data from the editor", &F::mnuNew_Click, false},
    {1, "Open Object...", "Open Object: Clear all data from the editor and load an existing object",
     &F::mnuOpen_Click, false},
    {2, "Merge Object with Current Object...",
     "Merge Object: Load an existing object and merge it with the current object", &F::mnuMerge_Click, false},
    {3, "Save Object", "Save Object: Save the current object", &F::mnuSave_Click, false},
    {4, "Save Object As...", "Save Object As: Save the current object under a different name", &F::mnuSaveAs_Click,
     true},
    {5, "Export Object...", "Export Object: Save the current object in different formats", &F::mnuExport3DS_Click,
     true},
    {6, "View: 4-Way Split", "View 4-Way Split: View all 4 main views at the same time", &F::mnuView4Way_Click, false},
    {7, "View: Top", "View Top: View only the top view", &F::mnuViewTop_Click, false},
    {8, "View: Left", "View Left: View only the left view", &F::mnuViewLeft_Click, false},
    {9, "View: Front", "View Front: View only the front view", &F::mnuViewFront_Click, false},
    {10, "View 3D Preview", "View 3D Preview: View only the 3D preview", &F::mnuView3D_Click, true},
    {11, "Show Rulers", "Show Rulers: Toggle on/off showing rulers in the views", &F::mnuRulers_Click, false},
    {41, "Show 3D Grid", "Show 3D Grid: Toggle on/off showing the grid in the 3D preview", &F::mnuShow3DGrid_Click,
     false},
    {12, "Snap to Grid", "Snap to Grid: Toggle on/off snapping vertices, edges, and objects to grid", &F::mnuSnap_Click,
     true},
    {13, "Create Sides: 3-Sided", "Create Size: New brushes are created with 3 sides", &F::mnuSize3_Click, false},
    {14, "Create Sides: 4-Sided", "Create Size: New brushes are created with 4 sides", &F::mnuSize4_Click, false},
    {15, "Create Sides: 5-Sided", "Create Size: New brushes are created with 5 sides", &F::mnuSize5_Click, false},
    {16, "Create Sides: 6-Sided", "Create Size: New brushes are created with 6 sides", &F::mnuSize6_Click, false},
    {17, "Create Sides: 7-Sided", "Create Size: New brushes are created with 7 sides", &F::mnuSize7_Click, false},
    {18, "Create Sides: 8-Sided", "Create Size: New brushes are created with 8 sides", &F::mnuSize8_Click, false},
    {19, "Create Sides: Arbitrarily Sided", "Create Size: New brushes are created with more than 8 sides",
     &F::mnuSizeArbitrary_Click, true},
    {42, "Create Shape: Box", "Create Shape: New brushes are created as a box style shape", &F::mnuCreateBox_Click,
     false},
    {43, "Create Shape: Cone", "Create Shape: New brushes are created as a cone style shape", &F::mnuCreateCone_Click,
     false},
    {44, "Create Shape: Sphere", "Create Shape: New brushes are created as a sphere style shape",
     &F::mnuCreateSphere_Click, false},
}};

// A row's position is its button number, which ties this table to two others by order alone. Rows
// 0 to 3 must match the edit mode values, because UpdateModeButtons passes the mode as a button
// number, and EditBarEnableRules holds one rule per row in the same order. Moving a row here means
// moving its rule too.
constexpr std::array<BarButton, 21> EditBarButtons = {{
    {20, "Brush Move Mode", "Brush Move Mode: Move selected brushes", &F::mnuModeBrush_Click, false},
    {21, "Face Edit Mode", "Face Edit Mode: Select and edit faces from a brush", &F::mnuModeFace_Click, false},
    {22, "Edge Move Mode", "Edge Move Mode: Move a selected brushes' edges", &F::mnuModeEdge_Click, false},
    {23, "Vertex Move Mode", "Vertex Move Mode: Move a selected brushes' vertices", &F::mnuModeVertex_Click, true},
    {24, "Undo", "Undo: Undo the last action", &F::mnuUndo_Click, true},
    {25, "Copy Selected Brushes", "Copy: Copy selected brushes", &F::mnuCopy_Click, false},
    {26, "Paste Brushes", "Paste: Paste brushes", &F::mnuPaste_Click, true},
    {27, "Select Brushes...", "Select: Select brushes by name, group, or texture name", &F::mnuSelect_Click, false},
    {28, "UnSelect All Brushes", "UnSelect: UnSelect brushes, faces, edges and vertices", &F::mnuUnSelect_Click, true},
    {29, "Delete Selected Brushes", "Delete: Delete selected brushes", &F::mnuDelete_Click, true},
    {30, "Rotate: X-Axis 90\u00b0", "Rotate X-Axis 90\u00b0: Rotate selected brushes by the X-Axis 90\u00b0 (Clockwise)",
     &F::mnuRotX_Click, false},
    {31, "Rotate: X-Axis -90\u00b0",
     "Rotate X-Axis -90\u00b0: Rotate selected brushes by the X-Axis -90\u00b0 (Counter Clockwise)", &F::mnuRotXc_Click,
     false},
    {32, "Rotate: Y-Axis 90\u00b0", "Rotate Y-Axis 90\u00b0: Rotate selected brushes by the Y-Axis 90\u00b0 (Clockwise)",
     &F::mnuRotY_Click, false},
    {33, "Rotate: Y-Axis -90\u00b0",
     "Rotate Y-Axis -90\u00b0: Rotate selected brushes by the Y-Axis -90\u00b0 (Counter Clockwise)", &F::mnuRotYc_Click,
     false},
    {34, "Rotate: Z-Axis 90\u00b0", "Rotate Z-Axis 90\u00b0: Rotate selected brushes by the Z-Axis 90\u00b0 (Clockwise)",
     &F::mnuRotZ_Click, false},
    {35, "Rotate: Z-Axis -90\u00b0",
     "Rotate Z-Axis -90\u00b0: Rotate selected brushes by the Z-Axis -90\u00b0 (Counter Clockwise)", &F::mnuRotZc_Click,
     false},
    {36, "Rotate: Free Rotate...",
     "Free Rotate: Rotate the selected brushes around the Rotation Marker on the X, Y, and Z axis",
     &F::mnuFreeRotate_Click, true},
    {37, "Flip: X-Axis", "Flip X: Flip selected brushes on the X-Axis", &F::mnuFlipX_Click, false},
    {38, "Flip: Y-Axis", "Flip Y: Flip selected brushes on the Y-Axis", &F::mnuFlipY_Click, false},
    {39, "Flip: Z-Axis", "Flip Z: Flip selected brushes on the Z-Axis", &F::mnuFlipZ_Click, true},
    {40, "Multiply Selected Brushes...", "Multiply Brushes: Mulptiply selected brushes with offsets and rotations",
     &F::mnuMultiply_Click, false},
}};
// A list with fewer rows than the declared size still compiles, because the remaining rows are
// filled with null members. Testing the last row turns such a shortfall into a build error. Too
// many rows are rejected by the compiler anyway.
static_assert(ToolBarButtons.back().ToolTip != nullptr && EditBarButtons.back().ToolTip != nullptr,
              "every button row is filled in");

// ---- Command states and title ------------------------------------------------------------

constexpr std::array<MenuRuleRow, 18> MenuEnableRules = {{
    {"mnuUndo", EnableRule::CanUndo},
    {"mnuCopy", EnableRule::Selection},
    {"mnuPaste", EnableRule::ClipboardHasBrushes},
    {"mnuUnSelect", EnableRule::Selection},
    {"mnuDelete", EnableRule::Selection},
    {"mnuFreeRotate", EnableRule::Selection},
    {"mnuRotX", EnableRule::Selection},
    {"mnuRotXc", EnableRule::Selection},
    {"mnuRotY", EnableRule::Selection},
    {"mnuRotYc", EnableRule::Selection},
    {"mnuRotZ", EnableRule::Selection},
    {"mnuRotZc", EnableRule::Selection},
    {"mnuFlipX", EnableRule::Selection},
    {"mnuFlipY", EnableRule::Selection},
    {"mnuFlipZ", EnableRule::Selection},
    {"mnuInvert", EnableRule::Selection},
    {"mnuMultiply", EnableRule::Selection},
    {"mnuOptimize", EnableRule::TwoBrushes},
}};
// The same guard as for the button tables: a short list would leave rows with a null Name, which
// UpdateCommandStates would then hand to MenuItem.
static_assert(MenuEnableRules.back().Name != nullptr, "every rule row is filled in");

// The rules match EditBarButtons by position. Index 4 is Undo, 5 is Copy, 6 is Paste, 7 is Select
// (open without a selection), and 8 to 20 all need a selection. The compiler checks the length but
// not the pairing, so a row inserted in one table needs its partner at the same index in the
// other.
const std::array<EnableRule, 21> EditBarEnableRules = {
    EnableRule::Always,    EnableRule::Always,    EnableRule::Always,    EnableRule::Always,
    EnableRule::CanUndo,   EnableRule::Selection, EnableRule::ClipboardHasBrushes,
    EnableRule::Always,    EnableRule::Selection, EnableRule::Selection,
    EnableRule::Selection, EnableRule::Selection, EnableRule::Selection, EnableRule::Selection,
    EnableRule::Selection, EnableRule::Selection, EnableRule::Selection,
    EnableRule::Selection, EnableRule::Selection, EnableRule::Selection,
    EnableRule::Selection,
};

// Gathers the state that the rules depend on in one go. UpdateCommandStates calls this once and
// judges both the bar and the menu by the result, so a button and its menu item cannot disagree
// within one update and the brushes are not counted again for each row.
SceneFacts CurrentSceneFacts()
{
    return SceneFacts{
        .SelectedBrushes = CountSelectedBrushes(),
        .CanUndo = CanUndo(),
        .ClipboardHasBrushes = ClipboardHasBrushes(),
        .BrushCount = BrushCount(),
    };
}

// The decision uses nothing but its arguments, so the bar and the menu share one definition of
// each rule. A new rule that needs more state also needs a field in SceneFacts and a line in
// CurrentSceneFacts.
bool IsEnabled(EnableRule rule, const SceneFacts& facts)
{
    switch (rule) {
    case EnableRule::Always:
        return true;
    case EnableRule::CanUndo:
        return facts.CanUndo;
    case EnableRule::Selection:
        return facts.SelectedBrushes != 0;
    case EnableRule::ClipboardHasBrushes:
        return facts.ClipboardHasBrushes;
    case EnableRule::TwoBrushes:
        // This counts the brushes of the scene, selected or not: with 1 brush the command is off,
        // with 2 it is on even if neither is selected.
        return facts.BrushCount >= 2;
    }
    // Reached just when the value matches none of the cases above; such a command stays enabled.
    return true;
}

// Builds the window title from the bare file name without its extension, plus a star for unsaved
// changes. The path "parts/box.v2.dat" with modified set gives "Quillform - box.v2*", and an empty
// path without changes gives "Quillform - New_Object".
QString TitleFor(const std::string& path, bool modified)
{
    QString name = QStringLiteral("New_Object");
    if (!path.empty()) {
        name = QFileInfo(QString::fromStdString(path)).fileName();
        // The search runs on the file name after the folders have been dropped, so a dot in a
        // folder name cannot cut the title. Taking the last dot removes one extension and keeps
        // earlier dots; a name without a dot stays whole.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            name.truncate(dot);
        }
    }
    return QStringLiteral("Quillform - ") + name + (modified ? QStringLiteral("*") : QString());
}

// The full refresh for commands that change the scene or the selection. Handlers with a smaller
// effect call one of the narrower steps instead: mnuCopy_Click updates the command states alone,
// and the 3D grid toggle redraws just the preview.
void frmMain::RefreshAll()
{
    RefreshAllViews();
    UpdateCommandStates();
    UpdatePropertyPanel();
}

// Brings the edit bar, the menu items and the title into line with the current scene. It redraws
// no view, so it can follow a change that affects nothing but what is on offer. Callers must have
// finished changing Settings, the undo cache and the selection, since this reads them as they
// stand.
void frmMain::UpdateCommandStates()
{
    const SceneFacts facts = CurrentSceneFacts();
    for (size_t i = 0; i < EditBarEnableRules.size(); ++i) {
        // Buttons under the Always rule are skipped and keep the state they have, so the four mode
        // buttons and Select are not touched here.
        if (EditBarEnableRules[i] != EnableRule::Always) {
            EditBar->ButtonEnabled(static_cast<int>(i), IsEnabled(EditBarEnableRules[i], facts));
        }
    }
    for (const MenuRuleRow& row : MenuEnableRules) {
        // MenuItem may find nothing for a name, and that row is then passed over. A renamed menu
        // item therefore has to be renamed in MenuEnableRules as well, or its state is no longer
        // updated.
        if (QAction* item = MenuItem(row.Name)) {
            item->setEnabled(IsEnabled(row.Rule, facts));
        }
    }
    setWindowTitle(TitleFor(Settings.CurrentObjectFile, Settings.SceneModified));
}

// ---- Bars --------------------------------------------------------------------------------

namespace {

// Both looks of every button picture, drawn once.
struct ButtonPictureSet {
    // Both arrays are indexed by picture number, the Picture value of a table row, and not by
    // button position.
    std::array<QPixmap, ButtonPictureCount> imgNormal;
    std::array<QPixmap, ButtonPictureCount> imgDisabled;
};

// The pictures are drawn on the first call and kept for the rest of the run, so both bars share
// one set. Building them inside the function also delays the work until a bar is being filled;
// QPixmap needs a running GUI application, which does not exist yet when globals are initialised.
const ButtonPictureSet& ButtonPictures()
{
    static const ButtonPictureSet set = [] {
        ButtonPictureSet s;
        for (int i = 0; i < ButtonPictureCount; ++i) {
            // The image is kept in a local because both looks come from it: the disabled one is
            // derived from the normal drawing rather than drawn separately.
            const QImage normal = DrawButtonPicture(i);
            s.imgNormal[static_cast<size_t>(i)] = QPixmap::fromImage(normal);
            s.imgDisabled[static_cast<size_t>(i)] = QPixmap::fromImage(DisabledPicture(normal));
        }
        return s;
    }();
    return set;
}

// Creates the buttons in table order, which is what lets a click handler use the button number as
// a row index. Separators take no number in that scheme, so SeparatorAfter can be changed without
// shifting the buttons behind it.
template <size_t N>
void FillBar(ucToolBar& bar, const std::array<BarButton, N>& rows)
{
    const ButtonPictureSet& pictures = ButtonPictures();
    for (const BarButton& row : rows) {
        // Picture number and button position are separate things. The 3D grid button is row 12 of
        // the tool bar but uses picture 41, so a row can be inserted without renumbering the
        // pictures.
        const auto picture = static_cast<size_t>(row.Picture);
        // The tool tips of the rotate buttons contain a degree sign, so the text has to be decoded
        // as UTF-8 and not as plain ASCII.
        bar.CreateButton(pictures.imgNormal[picture], pictures.imgDisabled[picture], QString::fromUtf8(row.ToolTip));
        if (row.SeparatorAfter) {
            bar.CreateSeparator();
        }
    }
}

}  // namespace

// Fills the bar, then lights a fixed starting set of buttons without reading Settings. Later
// changes go through the toggles and the Update functions, and SyncWithResetSettings brings the
// whole bar back in line with Settings.
void frmMain::CreateToolBarButtons()
{
    FillBar(*ToolBar, ToolBarButtons);
    // A layout button is found by adding the layout number to the first layout button, the same
    // sum UpdateViewButtons uses. The table rows must therefore stay in layout order.
    ToolBar->ButtonSelected(ToolButtonFirstLayout + LayoutFourWay, true);
    ToolBar->ButtonSelected(ToolButtonRulers, true);
    ToolBar->ButtonSelected(ToolButtonSnap, true);
    ToolBar->ButtonSelected(ToolButtonFirstSize + 1, true);  // 4 sides
}

void frmMain::CreateEditBarButtons()
{
    FillBar(*EditBar, EditBarButtons);
    // The mode value serves directly as the button number, since the mode buttons are the first
    // four rows of the edit bar.
    EditBar->ButtonSelected(EditModeBrush, true);
}

// The order of creation gives the field numbers. Field 0, the widest, receives the help line of
// the button under the mouse from both hover handlers.
void frmMain::CreateStatusBarFields()
{
    StatusBar->CreateField(200, 0, false);
    StatusBar->CreateField(50, 0, true);
    StatusBar->CreateField(60, 0, true);
    StatusBar->CreateField(60, 0, true);
    StatusBar->CreateField(60, 0, true);
}

// Routes the signals of both bars to the handlers below. Clicks are dropped, not queued, while
// CommandsWait says so; hovering is still passed on, since it changes nothing but frames and the
// help line. Passing this as the context makes Qt end the connections when the window is
// destroyed.
void frmMain::ConnectBars()
{
    connect(ToolBar, &ucToolBar::ButtonClick, this, [this](int b) {
        if (!CommandsWait()) {
            ToolBar_ButtonClick(static_cast<int16_t>(b));
        }
    });
    connect(EditBar, &ucToolBar::ButtonClick, this, [this](int b) {
        if (!CommandsWait()) {
            EditBar_ButtonClick(static_cast<int16_t>(b));
        }
    });
    connect(ToolBar, &ucToolBar::ButtonHover, this, [this](int b) { ToolBar_ButtonHover(static_cast<int16_t>(b)); });
    connect(EditBar, &ucToolBar::ButtonHover, this, [this](int b) { EditBar_ButtonHover(static_cast<int16_t>(b)); });
}

// The button number is the row index, and the row holds the handler as a member pointer, so tool
// bar buttons and menu items run the same functions. A number outside the table is ignored; the
// negative test comes before the cast, which would turn -1 into a huge index.
void frmMain::ToolBar_ButtonClick(int16_t Button)
{
    if (Button >= 0 && static_cast<size_t>(Button) < ToolBarButtons.size()) {
        (this->*ToolBarButtons[static_cast<size_t>(Button)].Click)();
    }
}

// Works as ToolBar_ButtonClick does, on the edit bar's table of 21 rows, so numbers 0 to 20 are
// accepted.
void frmMain::EditBar_ButtonClick(int16_t Button)
{
    if (Button >= 0 && static_cast<size_t>(Button) < EditBarButtons.size()) {
        (this->*EditBarButtons[static_cast<size_t>(Button)].Click)();
    }
}

// Hiding the other bar's frame raises its hover event with -1; that echo must not hide
// the frame that has just been shown.
void frmMain::ToolBar_ButtonHover(int16_t Button)
{
    if (hoverEcho_) {
        return;
    }
    // The flag is raised just around the call, because the echo arrives while HideMouseOver is
    // still running. It must be lowered again straight after, or later hover events of both bars
    // would be ignored.
    hoverEcho_ = true;
    EditBar->HideMouseOver();
    hoverEcho_ = false;
    StatusBar->UpdateField(0, QString::fromUtf8(HelpLineOf(ToolBarButtons, Button)));
}

// The mirror image of ToolBar_ButtonHover. Both share hoverEcho_, so whichever bar is entered
// first silences the event that comes back from the other, and the two handlers cannot keep
// calling each other.
void frmMain::EditBar_ButtonHover(int16_t Button)
{
    if (hoverEcho_) {
        return;
    }
    hoverEcho_ = true;
    ToolBar->HideMouseOver();
    hoverEcho_ = false;
    StatusBar->UpdateField(0, QString::fromUtf8(HelpLineOf(EditBarButtons, Button)));
}

// ---- File menu -------------------------------------------------------------------------

bool frmMain::ConfirmDiscard(bool warn, const char* text, const char* title)
{
    // Returns true when the caller may go on. No question is asked if the user has turned this
    // warning off or there is nothing unsaved. When the question is asked, anything but Yes counts
    // as a refusal.
    if (!warn || !Settings.SceneModified) {
        return true;
    }
    return ShowMessageBox(text, title, MsgButtons::YesNo, MsgIcon::Question, this) == MsgResult::Yes;
}

void frmMain::ShowLoadError()
{
    ShowMessageBox(InvalidObjectFileMessage, "Error!", MsgButtons::OK, MsgIcon::Exclamation, this);
}

void frmMain::mnuNew_Click()
{
    if (!ConfirmDiscard(Settings.WarnNew,
                        "Warning, there are unsaved changes to the current scene!\r\nAre you sure you wish to continue?",
                        "Warning!")) {
        return;
    }
    // The brushes, views, modified flag, file name and undo cache are all reset before RefreshAll,
    // which reads them for the title and the command states. Refreshing earlier would show the old
    // name or leave Undo on offer for the discarded scene.
    InitBrushArrays();
    ResetAllViews();
    Settings.SceneModified = false;
    Settings.CurrentObjectFile.clear();
    ClearUndoCache();
    RefreshAll();
}

namespace {

// Shared by mnuOpen_Click and mnuRecentFile_Click, so both ways of opening a file ask the same
// thing.
constexpr const char* OpenQuestion =
    "Notice! There are unsaved changes to the scene!\r\nAre you sure you wish to continue?";

}  // namespace

// Common end of Open and of the recent files. mnuOpen_Click passes an empty path, and a recent
// file passes its own. Callers must have settled the question of unsaved changes already, since
// nothing is asked here.
void frmMain::OpenObject(const std::string& path)
{
    // A file given by name becomes the current file only once it has been read.
    const LoadResult result = LoadObjectFile(path, /*Merge=*/false, /*KeepModified=*/false, /*WithSelection=*/false);
    // There are three outcomes: a failure is reported, a load is completed, and any other result
    // passes through silently to the refresh.
    if (result == LoadResult::Failed) {
        ShowLoadError();
    } else if (result == LoadResult::Loaded) {
        // With an empty path there is no name to record at this point, and overwriting the current
        // file name with it would make the title fall back to "New_Object".
        if (!path.empty()) {
            Settings.CurrentObjectFile = path;
        }
        // The snapshots belong to the object that has just been replaced. They are dropped after a
        // successful load alone, so a failed load does not clear the cache here.
        ClearUndoCache();
    }
    RefreshAll();
}

void frmMain::mnuOpen_Click()
{
    if (ConfirmDiscard(Settings.WarnOpen, OpenQuestion, "Notice!")) {
        OpenObject("");
    }
}

// The current object stays, so no question about unsaved changes is asked, and unlike OpenObject
// this neither records a new file name nor clears the undo cache.
void frmMain::mnuMerge_Click()
{
    // The snapshot is taken once the chosen file has been read, so Undo takes back the
    // merge alone and a failed merge leaves the undo cache as it was.
    const LoadResult result =
        LoadObjectFile("", /*Merge=*/true, /*KeepModified=*/false, /*WithSelection=*/false, [] { return SaveUndoState(); });
    if (result == LoadResult::Failed) {
        ShowLoadError();
    }
    RefreshAll();
}

void frmMain::mnuSave_Click()
{
    // Saving runs through a replaceable command; while none is set, Save does nothing.
    if (SaveCommand) {
        SaveCommand();
    }
}

void frmMain::mnuSaveAs_Click()
{
    SaveObject("", /*KeepModified=*/false, /*WithSelection=*/false);
}

void frmMain::mnuExport3DS_Click()
{
    Export3DSFile();
}

// Opens the entry at Index, after the same question as mnuOpen_Click. The steps are ordered so
// that a refused question leaves the scene and the list as they are.
void frmMain::mnuRecentFile_Click(int16_t Index)
{
    // Index has to lie within both the configured capacity and the actual list, which may differ
    // in length. With a capacity of 4 and 2 entries, 0 and 1 pass while 2 is rejected.
    if (Index < 0 || Index >= RecentCapacity() || static_cast<size_t>(Index) >= Recent.RecentFiles.size()) {
        return;
    }
    if (!ConfirmDiscard(Settings.WarnOpen, OpenQuestion, "Notice!")) {
        return;
    }
    // The path is copied, not referenced, so it stays valid even if the list changes while the
    // file is being opened.
    const std::string path = Recent.RecentFiles[static_cast<size_t>(Index)];
    // An unused slot must stop here, because an empty path has another meaning in OpenObject: it
    // is what the plain Open command passes.
    if (path.empty()) {
        return;
    }
    OpenObject(path);
}

void frmMain::mnuClearRecentFiles_Click()
{
    InitRecentFiles();
}

void frmMain::mnuExit_Click()
{
    // Goes through the normal Qt close event, so exiting by menu behaves like closing the window
    // and can still be refused there.
    close();
}

// ---- Edit menu -------------------------------------------------------------------------

void frmMain::mnuUndo_Click()
{
    RestoreUndoState();
    RefreshAll();
}

void frmMain::mnuCopy_Click()
{
    if (CountSelectedBrushes() > 0) {
        CopySelectedBrushes();
        // Paste is offered at once; nothing is redrawn.
        UpdateCommandStates();
    }
}

// The conditions are tested in order: with an empty clipboard no snapshot is taken, and if the
// snapshot fails nothing is pasted. A paste therefore does not happen without a way to undo it.
void frmMain::mnuPaste_Click()
{
    if (ClipboardHasBrushes() && SaveUndoState()) {
        PasteBrushes();
        RefreshAll();
    }
}

void frmMain::mnuUnSelect_Click()
{
    // Clearing works in two stages in the face, edge and vertex modes. If parts of the brushes are
    // selected, the first call clears just those and keeps the brushes selected; a second call
    // then finds none and unselects the brushes. Edge mode counts vertices too, which is why it
    // shares the vertex case.
    switch (Settings.CurrentEditMode) {
    case EditModeFace:
        if (CountSelectedFaces() != 0) {
            UnselectFacesOfSelected();
        } else {
            UnselectAllBrushes();
        }
        break;
    case EditModeEdge:
    case EditModeVertex:
        if (CountSelectedVertices() != 0) {
            UnselectVerticesOfSelected();
        } else {
            UnselectAllBrushes();
        }
        break;
    default:
        UnselectAllBrushes();
        break;
    }
    RefreshAll();
}

void frmMain::mnuDelete_Click()
{
    const int32_t n = CountSelectedBrushes();
    if (n == 0) {
        return;
    }
    // One brush and several brushes have separate warning settings, so turning off the question
    // for one does not silence the other.
    const bool ask = n == 1 ? Settings.WarnDeleteBrush : Settings.WarnDeleteBrushes;
    if (ask) {
        const std::string text = n == 1 ? std::string("Warning! Are you sure you wish delete this brush?")
                                        : "Warning! Are you sure you wish delete these " + std::to_string(n) +
                                              " brushes?";
        if (ShowMessageBox(text, "Warning!", MsgButtons::YesNo, MsgIcon::Question, this) != MsgResult::Yes) {
            return;
        }
    }
    // The snapshot is taken after the question, so answering No leaves the undo cache alone. If it
    // cannot be taken, the deletion is abandoned.
    if (!SaveUndoState()) {
        return;
    }
    DeleteSelectedBrushes();
    RefreshAll();
}

// ---- View menu -------------------------------------------------------------------------

void frmMain::mnuRulers_Click()
{
    // The state lives in three places: the setting, the button and the menu tick. The setting is
    // flipped first and the other two are set from it, so they follow the setting instead of
    // toggling on their own.
    Settings.ShowRulers = !Settings.ShowRulers;
    ToolBar->ButtonSelected(ToolButtonRulers, Settings.ShowRulers);
    SetTick("mnuRulers", Settings.ShowRulers);
    RefreshAllViews();
}

// Works like the rulers toggle, but the grid concerns the 3D preview, so the other views are not
// redrawn.
void frmMain::mnuShow3DGrid_Click()
{
    Settings.Show3DGrid = !Settings.Show3DGrid;
    ToolBar->ButtonSelected(ToolButton3DGrid, Settings.Show3DGrid);
    SetTick("mnuShow3DGrid", Settings.Show3DGrid);
    RedrawPreview();
}

// Snapping alters how later edits behave and not what is on screen, so no redraw follows.
void frmMain::mnuSnap_Click()
{
    Settings.SnapToGrid = !Settings.SnapToGrid;
    ToolBar->ButtonSelected(ToolButtonSnap, Settings.SnapToGrid);
    SetTick("mnuSnap", Settings.SnapToGrid);
}

// This toggle has no tool bar button, so the setting and the menu tick are all there is to keep in
// step.
void frmMain::mnuShowInvisible_Click()
{
    Settings.ShowInvisible = !Settings.ShowInvisible;
    SetTick("mnuShowInvisible", Settings.ShowInvisible);
    RedrawPreview();
}

namespace {

// A name's position is its layout number, which UpdateViewButtons uses as the index.
constexpr std::array<const char*, 5> LayoutItems = {"mnuView4Way", "mnuViewTop", "mnuViewLeft", "mnuViewFront",
                                                    "mnuView3D"};
// A name's position is the side count minus 3, so the list must run from 3 to 8 without gaps.
constexpr std::array<const char*, 6> SizeItems = {"mnuSize3", "mnuSize4", "mnuSize5",
                                                  "mnuSize6", "mnuSize7", "mnuSize8"};
// SetShape compares the position with the shape value, so the order must follow the BrushKind
// constants.
constexpr std::array<const char*, 3> ShapeItems = {"mnuCreateBox", "mnuCreateCone", "mnuCreateSphere"};
// Indexed by edit mode, in the same order as the first four rows of EditBarButtons.
constexpr std::array<const char*, 4> ModeItems = {"mnuModeBrush", "mnuModeFace", "mnuModeEdge", "mnuModeVertex"};

}  // namespace

void frmMain::SetLayout(int16_t layout)
{
    Settings.CurrentViewLayout = layout;
    UpdateViewButtons();
}

void frmMain::mnuView4Way_Click() { SetLayout(LayoutFourWay); }
void frmMain::mnuViewTop_Click() { SetLayout(LayoutTop); }
void frmMain::mnuViewLeft_Click() { SetLayout(LayoutLeft); }
void frmMain::mnuViewFront_Click() { SetLayout(LayoutFront); }
void frmMain::mnuView3D_Click() { SetLayout(Layout3D); }

// Makes the layout buttons and menu items act as one exclusive group, with
// Settings.CurrentViewLayout deciding. It can be called on its own after that setting has changed
// by other means, as SyncWithResetSettings does.
void frmMain::UpdateViewButtons()
{
    const int16_t layout = Settings.CurrentViewLayout;
    for (int i = 0; i < 5; ++i) {
        ToolBar->ButtonSelected(ToolButtonFirstLayout + i, false);
    }
    ToolBar->ButtonSelected(ToolButtonFirstLayout + layout, true);
    for (const char* item : LayoutItems) {
        SetTick(item, false);
    }
    // The test keeps a layout number outside the five known ones from indexing past LayoutItems;
    // no menu item is ticked then.
    if (layout >= LayoutFourWay && layout <= Layout3D) {
        SetTick(LayoutItems[static_cast<size_t>(layout)], true);
    }
    // Form_Resize is called directly because a change of layout does not alter the window's size,
    // so Qt would send no resize event by itself.
    Form_Resize();
}

void frmMain::mnuResetAllViews_Click()
{
    ResetAllViews();
    Form_Resize();
}

// ---- Create menu -----------------------------------------------------------------------

void frmMain::SetShape(int16_t shape)
{
    // Clearing the old choice and marking the new one happen in a single pass: the comparison
    // yields true for one position and false for the others. Passing the current BaseShape again
    // is harmless and simply restores the marks.
    Settings.BaseShape = shape;
    for (size_t i = 0; i < ShapeItems.size(); ++i) {
        SetTick(ShapeItems[i], static_cast<int16_t>(i) == shape);
        ToolBar->ButtonSelected(ToolButtonFirstShape + static_cast<int>(i), static_cast<int16_t>(i) == shape);
    }
}

void frmMain::mnuCreateBox_Click() { SetShape(BrushKindBox); }
void frmMain::mnuCreateCone_Click() { SetShape(BrushKindCone); }
void frmMain::mnuCreateSphere_Click() { SetShape(BrushKindSphere); }

void frmMain::SetSideCount(int16_t sides)
{
    Settings.SideCount = sides;
    UpdateSizeButtons();
}

void frmMain::mnuSize3_Click() { SetSideCount(3); }
void frmMain::mnuSize4_Click() { SetSideCount(4); }
void frmMain::mnuSize5_Click() { SetSideCount(5); }
void frmMain::mnuSize6_Click() { SetSideCount(6); }
void frmMain::mnuSize7_Click() { SetSideCount(7); }
void frmMain::mnuSize8_Click() { SetSideCount(8); }

void frmMain::mnuSizeArbitrary_Click()
{
    // exec returns once the dialog has closed. The buttons are then set from Settings.SideCount
    // whatever the outcome, so a cancelled dialog leaves the mark on the count that is still in
    // force.
    frmArbitrarySize(this).exec();
    UpdateSizeButtons();
}

void frmMain::UpdateSizeButtons()
{
    const int16_t sides = Settings.SideCount;
    for (int b = ToolButtonFirstSize; b <= ToolButtonArbitrarySize; ++b) {
        ToolBar->ButtonSelected(b, false);
    }
    // The offset 11 turns a side count into a button number: 3 sides is button 14, 4 is 15 and 8
    // is 19. Anything above 8 lights the arbitrary button that follows them. Inserting a row
    // before the size buttons in ToolBarButtons changes this offset.
    ToolBar->ButtonSelected(sides > 8 ? ToolButtonArbitrarySize : sides + 11, true);
    for (const char* item : SizeItems) {
        SetTick(item, false);
    }
    SetTick("mnuSizeArbitrary", false);
    // The menu uses positions in SizeItems instead: 5 sides gives index 2, "mnuSize5". Counts
    // outside 3 to 8 tick the arbitrary item.
    if (sides >= 3 && sides <= 8) {
        SetTick(SizeItems[static_cast<size_t>(sides - 3)], true);
    } else {
        SetTick("mnuSizeArbitrary", true);
    }
}

// ---- Modify menu -----------------------------------------------------------------------

void frmMain::SetEditMode(int16_t mode)
{
    Settings.CurrentEditMode = mode;
    // A mode change clears the vertex selection; faces stay selected.
    UnselectVerticesOfSelected();
    UpdateModeButtons();
}

void frmMain::mnuModeBrush_Click() { SetEditMode(EditModeBrush); }
void frmMain::mnuModeFace_Click() { SetEditMode(EditModeFace); }
void frmMain::mnuModeEdge_Click() { SetEditMode(EditModeEdge); }
void frmMain::mnuModeVertex_Click() { SetEditMode(EditModeVertex); }

// Shows the current mode as an exclusive choice on the edit bar and in the menu, then redraws the
// views. The command states are left alone, since no enable rule depends on the edit mode.
void frmMain::UpdateModeButtons()
{
    const int16_t mode = Settings.CurrentEditMode;
    for (int b = 0; b < 4; ++b) {
        EditBar->ButtonSelected(b, false);
    }
    EditBar->ButtonSelected(mode, true);
    for (size_t i = 0; i < ModeItems.size(); ++i) {
        SetTick(ModeItems[i], false);
    }
    if (mode >= EditModeBrush && mode <= EditModeVertex) {
        SetTick(ModeItems[static_cast<size_t>(mode)], true);
    }
    RefreshAllViews();
}

void frmMain::RotateSelected(float angleX, float angleY, float angleZ)
{
    // A turn that cannot be held changes nothing; the refresh shows the object as it is.
    if (CountSelectedBrushes() > 0) {
        EditSelectionWithUndo([&] { RotateSelection(angleX, angleY, angleZ); });
    }
    RefreshAll();
}

// The Z items turn the other way round from their captions.
void frmMain::mnuRotX_Click() { RotateSelected(90, 0, 0); }
void frmMain::mnuRotXc_Click() { RotateSelected(-90, 0, 0); }
void frmMain::mnuRotY_Click() { RotateSelected(0, 90, 0); }
void frmMain::mnuRotYc_Click() { RotateSelected(0, -90, 0); }
void frmMain::mnuRotZ_Click() { RotateSelected(0, 0, -90); }
void frmMain::mnuRotZc_Click() { RotateSelected(0, 0, 90); }

// Follows the same pattern as RotateSelected: without a selection no undo step is made, and the
// refresh runs either way.
void frmMain::FlipSelected(bool flipX, bool flipY, bool flipZ)
{
    if (CountSelectedBrushes() > 0) {
        EditSelectionWithUndo([&] { FlipSelection(flipX, flipY, flipZ); });
    }
    RefreshAll();
}

void frmMain::mnuFlipX_Click() { FlipSelected(true, false, false); }
void frmMain::mnuFlipY_Click() { FlipSelected(false, true, false); }
void frmMain::mnuFlipZ_Click() { FlipSelected(false, false, true); }

void frmMain::mnuInvert_Click()
{
    // The menu item is greyed without a selection, but the handler tests again, so the edit and
    // its undo step do not depend on the item's state being up to date.
    if (CountSelectedBrushes() > 0) {
        EditSelectionWithUndo(InvertSelected);
    }
    RefreshAll();
}

// Shows the 3D layout while the dialog is open and puts the earlier one back afterwards. The
// layout has to be copied first, because mnuView3D_Click overwrites the setting. exec blocks until
// the dialog closes, so the restore cannot run too early; meanwhile the dialog refreshes the
// window through the callback.
void frmMain::mnuOptimize_Click()
{
    const int16_t layout = Settings.CurrentViewLayout;
    mnuView3D_Click();
    frmOptimize(this, [this] { RefreshAll(); }).exec();
    SetLayout(layout);
}

// ---- Help menu -------------------------------------------------------------------------

void frmMain::mnuHelpContents_Click()
{
    // The two parts are joined as they are, so any separator between folder and page must come
    // from one of them.
    const std::string path = ProgramFolder() + HelpContentsPage;
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        ShowMessageBox("Unable to locate help contents!", "No Help Found!", MsgButtons::OK, MsgIcon::Exclamation,
                       this);
        return;
    }
    ShellOpen(path);
}

void frmMain::mnuWeb0_Click()
{
    ShellOpen(WebLinkAddress0);
}

void frmMain::mnuWeb1_Click()
{
    ShellOpen(WebLinkAddress1);
}

// ---- Texture list ----------------------------------------------------------------------

void frmMain::TextureList_Click(int16_t /*Index*/)
{
    // Stays false when nothing was selected to receive the texture, and otherwise takes the result
    // of EditSelectionWithUndo. It decides whether the command states need updating at the end.
    bool snapshot = false;
    if (CountSelectedBrushes() > 0) {
        // Outside face mode the texture goes to whole brushes. In face mode it goes to the
        // selected faces, and with selected brushes but no selected face nothing is changed.
        if (Settings.CurrentEditMode != EditModeFace) {
            snapshot = EditSelectionWithUndo([] {
                ApplyTextureToSelectedBrushes();
                // The texture coordinates are recalculated after the new texture has been applied,
                // and inside the same edit, so one Undo takes back both.
                RecalcTexCoordsOfSelected();
            });
        } else if (CountSelectedFaces() > 0) {
            snapshot = EditSelectionWithUndo(ApplyTextureToSelectedFaces);
        }
    }
    RedrawPreview();
    // The snapshot marked the scene modified: Undo and the title show it at once.
    if (snapshot) {
        UpdateCommandStates();
    }
}

// ---- Commands completed by their dialogs ---------------------------------------------------

void frmMain::mnuExportSourceCode_Click()
{
    frmExportSourceCode(this).exec();
}

void frmMain::mnuSelect_Click()
{
    frmSelect(this, [this] { RefreshAll(); }).exec();
}

void frmMain::mnuPreferences_Click()
{
    // The dialog receives its effects on the main window as two callbacks, one for the colour
    // scheme and one for resetting the settings, so it need not call these window functions by
    // name.
    ShowPreferences(this, PreferencesHost{.ApplyColorScheme = [this] { ApplyColorScheme(); },
                                          .SyncAfterReset = [this] { SyncWithResetSettings(); }});
}

// Pushes Settings back into the buttons, ticks, colours and views after a reset has replaced the
// values behind their backs. A new toggle or exclusive group has to be added here as well, or it
// would go on showing its state from before the reset.
void frmMain::SyncWithResetSettings()
{
    UpdateViewButtons();
    UpdateSizeButtons();
    UpdateModeButtons();
    SetShape(Settings.BaseShape);
    ToolBar->ButtonSelected(ToolButtonRulers, Settings.ShowRulers);
    ToolBar->ButtonSelected(ToolButton3DGrid, Settings.Show3DGrid);
    ToolBar->ButtonSelected(ToolButtonSnap, Settings.SnapToGrid);
    // Naming std::pair for the first entry fixes the element type of the list; the entries in
    // plain braces are converted to it.
    for (const auto& [item, ticked] : {std::pair{"mnuRulers", Settings.ShowRulers},
                                       {"mnuShow3DGrid", Settings.Show3DGrid},
                                       {"mnuSnap", Settings.SnapToGrid},
                                       {"mnuShowInvisible", Settings.ShowInvisible}}) {
        SetTick(item, ticked);
    }
    ApplyColorScheme();
    // The full refresh comes last, once the marks and colours are in place, and also renews the
    // command states, the title and the property panel.
    RefreshAll();
}

void frmMain::mnuFreeRotate_Click()
{
    // The selection is tested when the dialog is opened. As the dialog is modeless, this handler
    // returns while it is still open, and the user can change the selection in the meantime.
    if (CountSelectedBrushes() > 0) {
        // ---- dialog: frmFreeRotate, modeless ----
        ShowFreeRotateDialog();
    }
}

void frmMain::mnuMultiply_Click()
{
    if (CountSelectedBrushes() > 0) {
        // ---- dialog: frmMultiply, modeless ----
        ShowMultiplyDialog();
    }
}

void frmMain::mnuStatistics_Click()
{
    // The number of loaded textures is read here and handed over, so the statistics dialog gets
    // the count as it was when the command was chosen.
    frmStats(this, Textures().ListCount()).exec();
}

void frmMain::mnuAbout_Click()
{
    frmAbout(this, WebLinkAddress1).exec();
}
