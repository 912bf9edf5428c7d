// The main window: its load handler runs the whole start-up in a fixed order, its unload
// handler the shut-down.
//
// Where to start: main() in editor/main.cpp builds the window and calls Form_Load, which
// opens frmStartUp (the log) and runs the numbered start-up steps; then ShowAsPlaced.
//
// One class, several files, each owning one concern:
//   frmMain.cpp          start-up (Form_Load), shut-down (Form_Unload), hooks, repaints
//   frmMainLayout.cpp    layout, split, window services             (to come)
//   frmMainCommands.cpp  menus, bars, command states, title         (to come)
//   frmMainMouse.cpp     2D views, depth gauge, preview mouse       (to come)
//   frmMainKeys.cpp      key map and timer                          (to come)
//   frmMainPanel.cpp     property panel                             (to come)
// Beside it: frmStartUp (the start-up log window), WindowPlacement (where the window
// opens), RecentFilesMenu (File > Recent Files), TextureListLoader (the texture list as
// the texture loader's target).
#pragma once

#include "core/CoreServices.h"
#include "editor/RecentFilesMenu.h"
#include "editor/WindowPlacement.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class GLPreviewWindow;
class ViewPane;
class ucTextureList;
class frmStartUp;

// Window state of the main window that lives for one run.
struct MainWindowState {
    PlacementMode StartMode = PlacementMode::Default;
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

    void mnuSave_Click();

    // Repaints of the drawing surfaces.
    void pbView_Paint(int16_t Index);
    void pbDepth_Paint();
    void pbOpenGL_Paint();

    // Start-up step 16: moves and sizes the window from the saved placement and appends
    // the outcome to the log line.
    void RestoreWindowState();

    // The File > Save command until the menu commands are wired: saves the scene to
    // CurrentObjectFile, asking for a name when there is none.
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
