// The main window: its load handler runs the whole start-up in a fixed order, its unload
// handler the shut-down.
//
// Where to start: main() in editor/main.cpp builds the window and calls Form_Load, which
// opens frmStartUp (the log) and runs the numbered start-up steps; then ShowAsPlaced.
//
// One class, several files, each owning one concern:
//   frmMain.cpp          start-up (Form_Load), shut-down (Form_Unload), hooks
//   frmMainLayout.cpp    layout, split, focus keeper, repaints, cursor, colour scheme
//   frmMainCommands.cpp  bars, command states, title, menu handlers (menu tree:
//                        frmMainMenus.cpp; button pictures: ButtonPictures.cpp)
//   frmMainMouse.cpp     2D views and depth gauge mouse
//   frmMainKeys.cpp      key map and timer
//   frmMainMouse3D.cpp   the 3D preview's mouse: picking and mouse-look
//   frmMainPanel.cpp     property panel (its controls: PanelControls.cpp)
//   frmMainDialogs.cpp   the modeless free rotate and multiply dialogs
// Beside it: frmStartUp (the start-up log window), WindowPlacement (where the window
// opens), RecentFilesMenu (File > Recent Files), TextureListLoader (the texture list as
// the texture loader's target), ClientArea (the client area and the focus keeper
// widgets), frmMainLayout.h (the layout as a pure computation).
#pragma once

#include "core/CoreServices.h"
#include "core/mMath3D.h"
#include "editor/RecentFilesMenu.h"
#include "editor/WindowPlacement.h"
#include "editor/frmMainLayout.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class ClientArea;
class FocusKeeper;
class GLPreviewWindow;
class PanelCheckBox;
struct Face;
class PanelTextBox;
class QAction;
class QLabel;
class QScrollBar;
class QTimer;
class ViewPane;
class ucContainer;
class ucStatusBar;
class ucTextureList;
class ucToolBar;
class frmStartUp;
class frmFreeRotate;
class frmMultiply;

// Window state of the main window that lives for one run.
struct MainWindowState {
    PlacementMode StartMode = PlacementMode::Default;
};

// MouseState::DragPane beside the views' OrthoView values.
constexpr int16_t DragPaneNone = -1;
constexpr int16_t DragPaneGauge = 3;

// The mouse values one set of which serves the window's own surface and every pane.
struct MouseState {
    // The point of the last press (twips on the window surface, pixels on a pane) and
    // its button; set by every MouseDown, cleared by Form_MouseUp.
    float LastMouseX = 0.0f;
    float LastMouseY = 0.0f;
    int16_t MouseButton = 0;

    // ---- Drags in the 2D views and the gauge (frmMainMouse.cpp) ----
    // World point where the left drag started or was last applied; set by every press in
    // a 2D view or the gauge, moved along by the drag's moves.
    Vec3 DragStart;
    // World point under the pointer (snapped when the grid snap is on), the rubber band's
    // opposite corner; set by every press and move in a 2D view or the gauge.
    Vec3 DragPoint;
    // The left drag draws a new brush; set by every left press in a 2D view, never
    // cleared by the release.
    bool RubberBand = false;
    // A view was panned (right drag in a 2D view, mouse-look in the preview); cleared by
    // every press in a 2D view and at the end of every key-timer tick.
    bool ViewDragged = false;
    // The gauge marker a left drag moves (DepthMarker); set by every press in the gauge.
    int16_t DepthDragTarget = 0;
    // A brush-mode Ctrl press still owes the snapshot its drag takes at the first move
    // that moves a brush; set by that press, cleared by the snapshot and by every press.
    bool DragUndoPending = false;
    // The pane of the left drag under way: a view (OrthoView), DragPaneGauge or
    // DragPaneNone; set by a left press in a view or the gauge, cleared by a left release
    // and when the drag is cut short.
    int16_t DragPane = DragPaneNone;
    // The window lost the mouse during a left drag in a view (a modal dialog opened, the
    // window was deactivated): the drag was ended there, and its later moves do nothing.
    // Set by EndInterruptedDrag, cleared by every press in a view or the gauge.
    bool DragCut = false;
};

// The keys held down for the key map, and the preview's mouse-look (frmMainKeys.cpp,
// frmMainMouse3D.cpp).
enum MouseLookState : int16_t { MouseLookOff = 0, MouseLookOn = 1, MouseLookRecentred = 2 };

struct KeyboardState {
    // One entry a virtual-key code. Set by pbFocusKeeper_KeyDown and by the mouse-look
    // buttons; cleared by pbFocusKeeper_KeyUp, by a one-shot function as it runs, and when
    // the window or the focus keeper loses the keyboard (ReleaseAllKeys).
    std::array<bool, 256> KeyState{};
    // Changed only by the pbOpenGL handlers: a right press toggles it, a turn recentres.
    int16_t MouseLook = MouseLookOff;
    // The forward and backward entries a mouse-look button set; cleared with them.
    bool LookForward = false;
    bool LookBackward = false;
};

// True when `code` is 1..255 and its entry is set; any other code is never down.
bool IsKeyDown(const KeyboardState& keys, int code);

// The window surface's own values, kept by frmMainLayout.cpp.
struct SurfaceState {
    // set by Form_MouseDown inside the handle, cleared by Form_MouseDown outside it and by Form_MouseUp
    bool SplitDragging = false;
    // the split handle shpViewPos, twips; moved by the four-way layout
    TwipsRect shpViewPos{5880, 3000, 390, 390};
    // set by HideMouseCursor, cleared by ShowMouseCursor
    bool CursorHidden = false;
    // set by Form_Resize when it drew a resized preview, cleared by pbOpenGL_Paint
    bool PreviewDrawnAtLayout = false;
    QSize PreviewLayoutSize;
    QElapsedTimer PreviewLayoutTime;
};

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The start-up. False means the fatal end: the program must end at once, with no
    // unload handler run.
    bool Form_Load();
    // The shut-down; Cancel = 1 keeps the window open.
    void Form_Unload(int& Cancel);

    // Shows the window as the start-up placed it (normal or maximised).
    void ShowAsPlaced();

    // ---- Menus, bars, command states and title (frmMainCommands.cpp) ----------------
    // Every command is the click handler of its menu item; the bars, the keys, the right
    // click and the start-up call these handlers.

    // File
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuMerge_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExport3DS_Click();
    void mnuExportSourceCode_Click();
    void mnuRecentFile_Click(int16_t Index);
    void mnuClearRecentFiles_Click();
    void mnuExit_Click();
    // Edit
    void mnuUndo_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelect_Click();
    void mnuUnSelect_Click();
    void mnuDelete_Click();
    void mnuPreferences_Click();
    // View
    void mnuRulers_Click();
    void mnuShow3DGrid_Click();
    void mnuSnap_Click();
    void mnuShowInvisible_Click();
    void mnuView4Way_Click();
    void mnuViewTop_Click();
    void mnuViewLeft_Click();
    void mnuViewFront_Click();
    void mnuView3D_Click();
    void mnuResetAllViews_Click();
    // Create
    void mnuCreateBox_Click();
    void mnuCreateCone_Click();
    void mnuCreateSphere_Click();
    void mnuSizeArbitrary_Click();
    void mnuSize3_Click();
    void mnuSize4_Click();
    void mnuSize5_Click();
    void mnuSize6_Click();
    void mnuSize7_Click();
    void mnuSize8_Click();
    // Modify
    void mnuModeBrush_Click();
    void mnuModeFace_Click();
    void mnuModeEdge_Click();
    void mnuModeVertex_Click();
    void mnuFreeRotate_Click();
    void mnuRotX_Click();
    void mnuRotXc_Click();
    void mnuRotY_Click();
    void mnuRotYc_Click();
    void mnuRotZ_Click();
    void mnuRotZc_Click();
    void mnuFlipX_Click();
    void mnuFlipY_Click();
    void mnuFlipZ_Click();
    void mnuInvert_Click();
    void mnuMultiply_Click();
    void mnuOptimize_Click();
    // Info and Help
    void mnuStatistics_Click();
    void mnuHelpContents_Click();
    void mnuWeb0_Click();
    void mnuWeb1_Click();
    void mnuAbout_Click();

    // A thumbnail of the texture list was clicked; the list's selected id is applied.
    void TextureList_Click(int16_t Index);

    // The bars' events: Button is the row of the bar's table, -1 when the pointer left.
    void ToolBar_ButtonClick(int16_t Button);
    void EditBar_ButtonClick(int16_t Button);
    void ToolBar_ButtonHover(int16_t Button);
    void EditBar_ButtonHover(int16_t Button);

    // Start-up step 2: the buttons of both bars from their tables, the status fields.
    void CreateToolBarButtons();
    void CreateEditBarButtons();
    void CreateStatusBarFields();

    // Redraws every view, then the command states and title, then the property panel.
    void RefreshAll();
    // The enabled items and edit-bar buttons and the window title; run only by RefreshAll.
    void UpdateCommandStates();
    // The property panel in line with the selection (frmMainPanel.cpp).
    void UpdatePropertyPanel();

    // A menu item by its name ("mnuUndo", "mnuRecentFile3"); null for an unknown name.
    QAction* MenuItem(const std::string& name) const;

    // True while a modal dialog is open: the menu items, the bars' buttons and the key
    // timer then do nothing.
    static bool CommandsWait();

private:
    void CreateMenus();
    // The bars' events to their handlers.
    void ConnectBars();
    void UpdateViewButtons();
    void UpdateSizeButtons();
    void UpdateModeButtons();
    void SetTick(const char* name, bool ticked);
    void SetLayout(int16_t layout);
    void SetSideCount(int16_t sides);
    void SetShape(int16_t shape);
    void SetEditMode(int16_t mode);
    // After Reset Defaults in the preferences: the ticks, buttons, layout and colours
    // follow the settings again, then a full refresh.
    void SyncWithResetSettings();
    // True to go on: no unsaved changes, the warning off, or Yes.
    bool ConfirmDiscard(bool warn, const char* text, const char* title);
    void ShowLoadError();
    // A 90-degree rotation or a flip of the selection, with its undo snapshot.
    void RotateSelected(float angleX, float angleY, float angleZ);
    void FlipSelected(bool flipX, bool flipY, bool flipZ);
    // Open and a recent file once the question is answered; Path "" asks for the file.
    void OpenObject(const std::string& path);

    std::unordered_map<std::string, QAction*> menuItems_;
    // Set while one bar's hover handler hides the other bar's frame.
    bool hoverEcho_ = false;
    // ---- end of menus, bars, command states and title -------------------------------

    // ---- modeless tool dialogs (frmMainDialogs.cpp) ---------------------------------
public:
    // The open free rotate and multiply dialogs; null while none is open.
    frmFreeRotate* FreeRotateDialog() const;
    frmMultiply* MultiplyDialog() const;
    // Closes whichever is open, running its unload; the shut-down does it while the GL
    // context still stands.
    void CloseModelessDialogs();

private:
    // Opens the dialog, or brings the open one forward without loading it again.
    void ShowFreeRotateDialog();
    void ShowMultiplyDialog();

    QPointer<frmFreeRotate> freeRotate_;
    QPointer<frmMultiply> multiply_;
    // ---- end of modeless tool dialogs -----------------------------------------------

public:
    // Repaints of the drawing surfaces (frmMainLayout.cpp).
    void pbView_Paint(int16_t Index);
    void pbDepth_Paint();
    void pbOpenGL_Paint();

    // Start-up step 16: moves and sizes the window from the saved placement and appends
    // the outcome to the log line.
    void RestoreWindowState();

    // What File > Save runs: saves the scene to CurrentObjectFile, asking for a name when
    // there is none. Tests replace it.
    std::function<void()> SaveCommand;

    // The items of File > Recent Files; null until the menus exist.
    RecentFileItems mnuRecentFile{};

    // The window's state and placement as the settings file keeps them.
    WindowPlacementValues CurrentPlacement() const;

    MainWindowState State;
    GLPreviewWindow* pbOpenGLWindow() const { return glWindow_; }
    QWidget* pbOpenGL() const { return glPane_; }
    // The 2D views by OrthoView (Top, Left, Front) and the depth gauge.
    ViewPane* pbView(int16_t Index) const
    {
        return Index >= 0 && Index < 3 ? viewPanes_[static_cast<size_t>(Index)] : nullptr;
    }
    ViewPane* pbDepth() const { return depthPane_; }
    frmStartUp* StartUpWindow() const { return startUp_.get(); }

    // The texture list; its table is the core's texture catalog while this window lives.
    ucTextureList* TextureList = nullptr;

    // Client area of the design, twips.
    static constexpr double DesignClientWidth = 11880;
    static constexpr double DesignClientHeight = 8190;

protected:
    void closeEvent(QCloseEvent* event) override;

    // ---- Layout and window services (frmMainLayout.cpp) ----------------------------------
public:
    // The layout: the depth gauge, the texture list, the panes by CurrentViewLayout and
    // the split handle for the client size and SplitX/SplitY; then the preview's viewport
    // and a redraw of every view. Nothing while minimised.
    void Form_Resize();
    // Mouse on the window's own surface, the gaps between panes, panels and bars; X, Y in
    // twips of the client area. Pressing inside the handle and moving with the left
    // button drags the split.
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void conProps_MouseMoved(int16_t Index);

    // Moves the keyboard focus to pbFocusKeeper; nothing while the window is hidden or
    // disabled.
    void SetKeyboardFocus();
    // A press in a pane asks the window system to activate this window, even when it
    // seems active already; nothing while the window is hidden, disabled or blocked.
    void ActivateAtPress();
    void TextureList_GotFocus();
    // Each acts once: any number of calls leaves the cursor as the last one set it.
    void HideMouseCursor();
    void ShowMouseCursor();
    // The colour scheme onto the 2D surfaces, the texture list, the GL clear colour (once
    // GL is ready) and the 3D float colours; then every view is redrawn.
    void ApplyColorScheme();

    // The window's elements.
    ucToolBar* ToolBar = nullptr;
    ucToolBar* EditBar = nullptr;
    ucStatusBar* StatusBar = nullptr;
    std::array<ucContainer*, 3> conProps{};  // "Brush Identification", "Texture Mapping", "Special Flagging"
    FocusKeeper* pbFocusKeeper = nullptr;
    ClientArea* Client() const { return client_; }

    MouseState Mouse;
    SurfaceState Surface;

    // The outer size that gives the design client area under the menu bar, pixels.
    QSize DesignWindowSize() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The central widget, the focus keeper, the bars and the panels: first, so that the
    // focus keeper leads the tab order.
    void CreateClientArea();
    // The mouse adapters of the panes and the client area and the texture list's click,
    // once every pane exists.
    void ConnectClientArea();
    // The elements' current values the layout reads.
    LayoutElements CurrentLayoutElements() const;

    ClientArea* client_ = nullptr;

    // ---- Property panel (frmMainPanel.cpp) --------------------------------------------
public:
    // The controls of the three panels; made by the constructor, filled by
    // UpdatePropertyPanel.
    struct PropertyPanelControls {
        // "Brush Identification"
        QLabel* lblBrushName = nullptr;
        PanelTextBox* txtBrushName = nullptr;
        QLabel* lblBrushGroup = nullptr;
        PanelTextBox* txtBrushGroup = nullptr;
        // "Texture Mapping"
        PanelCheckBox* chkFlipped = nullptr;
        PanelCheckBox* chkMirrored = nullptr;
        PanelCheckBox* chkRotate = nullptr;
        QScrollBar* hsRotate = nullptr;
        QLabel* lblRotate = nullptr;
        PanelCheckBox* chkTexLocal = nullptr;
        std::array<QLabel*, 2> lblOffset{};
        std::array<PanelTextBox*, 2> txtTextureOffset{};
        std::array<QLabel*, 2> lblRepeat{};
        std::array<PanelTextBox*, 2> txtTextureRepeat{};
        // "Special Flagging"
        PanelCheckBox* chkFlagInvisible = nullptr;
        PanelCheckBox* chkFlagSmooth = nullptr;
        PanelCheckBox* chkFlagTransparent = nullptr;
        QScrollBar* hsTransparent = nullptr;
        QLabel* lblTransparent = nullptr;
    };
    PropertyPanelControls Panel;

    // The controls' handlers. A check box's or scroll bar's handler runs for the
    // program's value changes too; it writes only while its check box is enabled.
    bool txtBrushGroup_KeyPress(int16_t KeyAscii);  // true: the key is swallowed
    void txtBrushGroup_LostFocus();
    void chkFlagInvisible_Click();
    void chkFlagSmooth_Click();
    void chkTexLocal_Click();
    void txtTextureOffset_KeyPress(int16_t Index, int16_t KeyAscii);
    void txtTextureRepeat_KeyPress(int16_t Index, int16_t KeyAscii);
    void chkFlagTransparent_Click();
    void hsTransparent_Change();
    void hsTransparent_Scroll();
    void chkRotate_Click();
    void hsRotate_Change();
    void hsRotate_Scroll();
    void chkFlipped_Click();
    void chkMirrored_Click();

private:
    void CreatePropertyPanel();
    // Enter in an offset or repeat box: its number into `field` of every target face.
    void MappingBox_Enter(const PanelTextBox* box, float Face::*field);
    // After a panel edit wrote into the scene: modified, and the command states and
    // title show it.
    void MarkPanelEdit();
    // Runs a mapping edit; false when it was refused for a number it made infinite or NaN,
    // and the panel shows the values in force again.
    bool TryMappingEdit(const std::function<void()>& edit);
    // ---- end of property panel -------------------------------------------------------

    // ---- Mouse in the panes (frmMainMouse.cpp) -------------------------------------------
public:
    // The panes' mouse events: Button, Shift as the window surface's, X, Y in the pane's
    // pixels. Index 0 Top, 1 Left, 2 Front.
    void pbView_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void pbView_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void pbView_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void pbDepth_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void pbDepth_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void pbDepth_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void pbOpenGL_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void pbOpenGL_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void pbOpenGL_MouseUp(int16_t Button, int16_t Shift, float X, float Y);

private:
    // The drag overlays: view Index drawn into pbBuffer, the overlay added, one blit.
    void DrawRubberBand(int16_t Index);
    void DrawVertexDrag(int16_t Index);
    // The press of a left drag that is no rubber band and no marker drag.
    void BeginEditDrag(int16_t Index, int16_t Shift);
    // A left move of such a drag: the edit of the current mode. False when the edit was
    // refused for a number it would have made infinite or NaN, and nothing moved.
    bool ApplyEditDrag(int16_t Index);
    // The release of a rubber band: the brush it spans.
    void CreateBrushFromRubberBand(int16_t Index);

public:
    // A left drag whose release will not come (the window was deactivated or blocked by
    // a modal dialog) is ended: its view drawn without the overlay and no brush made.
    void EndInterruptedDrag();

private:
    // ---- Key map and timer (frmMainKeys.cpp) ---------------------------------------------
public:
    // The focus keeper's keys as virtual-key codes; Shift is not used.
    void pbFocusKeeper_KeyDown(int16_t KeyCode, int16_t Shift);
    void pbFocusKeeper_KeyUp(int16_t KeyCode, int16_t Shift);
    // One tick of tmrKeyBoard: flies and turns the camera for the movement keys held,
    // otherwise runs the one-shot functions whose keys are down.
    void tmrKeyBoard_Timer();
    // Every entry up: the keys can no longer be seen to be released. Run when the window
    // is deactivated or blocked by a modal dialog, and when another widget of the window
    // takes the focus; not when the focus merely passes through a pane or the preview.
    void ReleaseAllKeys();

    KeyboardState Keyboard;
    // 10 ms; runs while a key is down.
    QTimer* tmrKeyBoard = nullptr;

private:
    // The timer and the focus keeper's key and focus hooks; run once by the constructor.
    void CreateKeyboard();
    bool IsFunctionKeyDown(int function) const;  // a KeyFunction
    // After the focus keeper lost the focus: back to it when nothing took it, or every
    // key up when another widget did.
    void FocusKeeperLeft();
    void RunOneShotKeys();
    // Mouse-look's hold on the forward or backward entry (frmMainMouse3D.cpp).
    void HoldLookKey(int function, bool down);
    void PickInPreview(float X, float Y);
    // ---- end of key map and timer -------------------------------------------------------

private:
    // Points the scene core's dialogs, error boxes, recent-files menu and placement at
    // this window.
    void InstallCoreServices();

    GLPreviewWindow* glWindow_ = nullptr;
    QWidget* glPane_ = nullptr;
    std::array<ViewPane*, 3> viewPanes_{};
    ViewPane* depthPane_ = nullptr;
    std::unique_ptr<frmStartUp> startUp_;
};
