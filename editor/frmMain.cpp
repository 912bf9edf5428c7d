/*
 * Builds the main window, runs its start-up and shut-down, and lends its dialogs and state to the
 * scene core. The constructor creates the panes, menus and handlers and installs the CoreServices
 * hooks; Form_Load then sets up the log, settings, GL, textures, placement and command states in
 * that order. RestoreWindowState leaves the start mode in State, where ShowAsPlaced picks it up.
 * Closing runs from closeEvent to Form_Unload, which may refuse; the destructor removes the hooks
 * last.
 */
#include "editor/frmMain.h"

#include "core/CoreServices.h"
#include "core/mFileOpenSave.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "core/mUndo.h"
#include "controls/mFileDialog.h"
#include "controls/ucTextureList.h"
#include "controls/ucToolBar.h"
#include "editor/TextureListLoader.h"
#include "editor/frmMainCommands.h"
#include "editor/frmStartUp.h"
#include "platform/MessageBox.h"
#include "platform/StartUpLog.h"
#include "platform/Twips.h"
#include "platform/VersionLine.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "render/mRender.h"
#include "render/mOGL3D.h"
#include "render/mOGLInfo.h"

#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTime>

#include <GL/gl.h>

#include <cmath>
#include <string>

namespace {

// Design places are in twips, Qt wants whole pixels; at 15 twips a pixel, 3855 gives 257.
int Px(double twips)
{
    return static_cast<int>(std::lround(TwipsToPixels(twips)));
}

std::string StartLine()
{
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    // The system's time format, without the time zone its long form carries.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // "t" is Qt's sign for the time zone. Taking it out of "HH:mm:ss t" leaves a space at the end,
    // hence the trim below.
    timeFormat.remove(QLatin1Char('t'));
    const QString time = locale.toString(QTime::currentTime(), timeFormat.trimmed());
    return "START_UP(" + date.toStdString() + " - " + time.toStdString() + ") {";
}

}  // namespace

frmMain::frmMain()
{
    setWindowTitle(QStringLiteral("Quillform"));
    // Must come first: the central widget made here is the parent of every pane below.
    CreateClientArea();
    QWidget* central = centralWidget();

    glWindow_ = new GLPreviewWindow();
    // The preview is a QWindow, not a widget. The container lets it sit among the other panes and
    // takes over its ownership.
    glPane_ = QWidget::createWindowContainer(glWindow_, central);
    glPane_->setObjectName(QStringLiteral("pbOpenGL"));
    // The preview's design place; the layout of the window moves it later.
    glPane_->setGeometry(Px(2160), Px(900), Px(3855), Px(2235));
    // Every new size of the pane gets its viewport and projection.
    glWindow_->OnResize = [this] {
        // A resize can arrive before Form_Load has made the context or after Form_Unload has
        // released it; GL must not be called then.
        if (OGL.GLReady) {
            MakeGLCurrent();
            ResizeGLViewport(glWindow_->width(), glWindow_->height(), 100, 45);
        }
    };
    glWindow_->OnExpose = [this] { pbOpenGL_Paint(); };

    // The list's design place; the layout keeps its left and height.
    TextureList = new ucTextureList(central);
    TextureList->setObjectName(QStringLiteral("TextureList"));
    // Already in pixels, unlike the design values around it, so it does not go through Px. The
    // border counts twice, for top and bottom.
    const int listHeight = ucTextureList::InnerHeight + 2 * ucTextureList::BorderWidth;
    TextureList->setGeometry(Px(2160), Px(6480), Px(9735), listHeight);

    // The 2D panes at their design places; the layout of the window moves them later.
    const double viewPlaces[3][2] = {{6060, 900}, {2160, 3180}, {6060, 3180}};
    for (size_t i = 0; i < viewPanes_.size(); ++i) {
        viewPanes_[i] = new ViewPane(central);
        viewPanes_[i]->setObjectName(QStringLiteral("pbView%1").arg(i));
        viewPanes_[i]->setGeometry(Px(viewPlaces[i][0]), Px(viewPlaces[i][1]), Px(3855), Px(2235));
        Render.pbView[i] = viewPanes_[i];
        // Captured by value, so each pane's callback keeps its own index after the loop has moved
        // on.
        const auto index = static_cast<int16_t>(i);
        viewPanes_[i]->OnPaint = [this, index] { pbView_Paint(index); };
    }
    depthPane_ = new ViewPane(central);
    depthPane_->setObjectName(QStringLiteral("pbDepth"));
    depthPane_->setGeometry(Px(9960), Px(900), Px(795), Px(4515));
    Render.pbDepth = depthPane_;
    depthPane_->OnPaint = [this] { pbDepth_Paint(); };

    CreateMenus();
    ConnectClientArea();
    ConnectBars();
    CreatePropertyPanel();
    CreateKeyboard();

    // The file name is read when the command runs, so it is the current one and not the one at
    // construction.
    SaveCommand = [] { SaveObject(Settings.CurrentObjectFile, /*KeepModified=*/false, /*WithSelection=*/false); };
    InstallCoreServices();
}

frmMain::~frmMain()
{
    // These hooks capture this window; left in place, a later call from the core would reach a
    // destroyed object.
    CoreServices.ShowOpenDialog = nullptr;
    CoreServices.ShowSaveDialog = nullptr;
    CoreServices.ShowErrorBox = nullptr;
    CoreServices.UpdateRecentFilesMenu = nullptr;
    CoreServices.CurrentWindowPlacement = nullptr;
    CoreServices.RefreshAll = nullptr;
    // Cleared only if it still points at this window's list, so a catalog set by someone else
    // stays. TextureList is a child widget and still alive in the destructor's body.
    if (CoreServices.Textures == &TextureList->Catalog()) {
        CoreServices.Textures = nullptr;
    }
}

void frmMain::InstallCoreServices()
{
    // Title, read-only flag, filter index and flags end in locals and are dropped; the caller gets
    // just the path and the result.
    CoreServices.ShowOpenDialog = [this](const FileDialogRequest& r, std::string& path) {
        std::string title;
        bool readOnly = false;
        int32_t filterIndex = 1;
        int32_t flags = 0;
        return ::ShowOpenDialog(path, title, r.FileMustExist, readOnly, r.HideReadOnly, r.Filter, filterIndex,
                                r.InitialDir, r.Title, r.DefaultExt, this, flags);
    };
    CoreServices.ShowSaveDialog = [this](const FileDialogRequest& r, std::string& path) {
        std::string title;
        int32_t filterIndex = 1;
        int32_t flags = 0;
        return ::ShowSaveDialog(path, title, r.OverwritePrompt, r.Filter, filterIndex, r.InitialDir, r.Title,
                                r.DefaultExt, this, flags);
    };
    CoreServices.ShowErrorBox = [this](const std::string& text, const std::string& title) {
        ShowMessageBox(text, title, MsgButtons::OK, MsgIcon::Exclamation, this);
    };
    CoreServices.UpdateRecentFilesMenu = [this] { ShowRecentFilesInMenu(mnuRecentFile); };
    CoreServices.CurrentWindowPlacement = [this] { return CurrentPlacement(); };
    CoreServices.RefreshAll = [this] { RefreshAll(); };
    CoreServices.Textures = &TextureList->Catalog();
}

// Qt's geometry() leaves the frame out, while the saved values describe the outer window measured
// from the primary screen's corner. A client area at x 108 with an 8 pixel frame edge, on a screen
// starting at 0, is therefore saved as 100 pixels, converted to twips.
WindowPlacementValues frmMain::CurrentPlacement() const
{
    WindowPlacementValues v;
    // A window minimised while maximised can carry both states; testing minimised first stores 1,
    // which RestoreWindowPlacement turns into the default placement.
    v.State = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    // Minimised or maximised, the placement the window returns to is kept.
    const QRect client = v.State == 0 ? geometry() : normalGeometry();
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    QPoint screenOrigin(0, 0);
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screenOrigin = primary->geometry().topLeft();
    }
    v.Left = static_cast<float>(PixelsToTwips(client.x() - frameOffset.x() - screenOrigin.x()));
    v.Top = static_cast<float>(PixelsToTwips(client.y() - frameOffset.y() - screenOrigin.y()));
    v.Width = static_cast<float>(PixelsToTwips(client.width() + frameExtra.width()));
    v.Height = static_cast<float>(PixelsToTwips(client.height() + frameExtra.height()));
    return v;
}

// Each stage writes its outcome to the log window. A failed GL context is the one failure that
// ends the start-up; a failed settings load is logged and the steps go on.
bool frmMain::Form_Load()
{
    // 1.
    OGL.GLReady = false;
    Render.SplitX = 0.5f;
    Render.SplitY = 0.5f;

    // 2.
    CreateToolBarButtons();
    CreateEditBarButtons();
    CreateStatusBarFields();

    // 3. The log window, owned by this window, which is not visible yet.
    startUp_ = std::make_unique<frmStartUp>(this);
    startUp_->Form_Load();

    // 4, 5.
    LogAddText(VersionLine());
    LogAddText(StartLine());

    // 6.
    LogAddText("    INIT_Defaults: ");
    // Runs before LoadSettings, so that the loaded values replace the defaults and not the other
    // way round.
    InitGlobals();
    InitRecentFiles();
    LogAppendText("Okay");

    // 7.
    LogAddText("    INIT_User_Preferences: ");
    LogAppendText(LoadSettings() ? "Okay" : "Failed!");

    // 8.
    LogAddText("    INIT_OpenGL {");
    LogAddText("        INIT_OpenGL_Render_Context: ");
    OGL.GLContext = CreateGLContext(glWindow_, 32, 32);
    if (OGL.GLContext < 0) {
        LogAppendText("FAILED!");
        // The log window is the parent because it is the one already opened; this window is not
        // shown yet.
        ShowMessageBox("Fatal Error: Could not create an OpenGL Render Context!", "Fatal Error!", MsgButtons::OK,
                       MsgIcon::Critical, startUp_.get());
        return false;
    }
    // From here on the preview's resize callback may make GL calls.
    OGL.GLReady = true;
    LogAppendText("Okay");

    // 9.
    GatherGLInfo();
    LogAddText("        INFO_OpenGL_Renderer: " + OGLInfo.GLRenderer);
    LogAddText("        INFO_OpenGL_Vendor: " + OGLInfo.GLVendor);
    LogAddText("        INFO_OpenGL_Version: " + OGLInfo.GLVersion);
    LogAddText("        INFO_OpenGL_Extentions {");
    for (int32_t i = 0; i < OGLInfo.GLExtensionCount; ++i) {
        LogAddText("            " + OGLInfo.GLExtensions[static_cast<size_t>(i)]);
    }
    LogAddText("        }");

    // 10.
    LogAddText("        INIT_OpenGL_Defaults: ");
    InitGLState();
    EnableGLColorMaterial();
    LogAppendText("Okay");

    // 11.
    LogAddText("        INIT_OpenGL_Lights: ");
    FillStartUpLight();
    SetGLLighting(true);
    LogAppendText("Okay");

    // 12.
    LogAddText("    }");

    // 13.
    LogAddText("    INIT_Material_Maps {");
    // Needed for this one call, so it can live on the stack. The textures land in TextureList,
    // whose catalog CoreServices.Textures has pointed at since the constructor.
    TextureListLoader loader(*TextureList);
    LoadAllTextures(loader);
    LogAddText("    }");

    // 14.
    LogAddText("    INIT_2D_View_Ports: ");
    ResetAllViews();
    LogAppendText("Okay");

    // 15.
    LogAddText("    INIT_Color_Scheme: ");
    ApplyColorScheme();
    LogAppendText("Okay");

    // 16.
    LogAddText("    INIT_Window_State: ");
    RestoreWindowState();

    // 17, 18.
    LogAddText("}");
    LogAddText("ALL_SYSTEMS_GO");
    startUp_->Form_Unload();

    // 19. A damaged settings file must not click an arbitrary tool-bar button.
    if (Settings.CurrentViewLayout < LayoutFourWay || Settings.CurrentViewLayout > Layout3D) {
        Settings.CurrentViewLayout = LayoutFourWay;
    }
    // The layout's number is an offset from the first layout button, so it has to be in range
    // before this sum. Going through the click handler gives start-up the same path as a click by
    // the user.
    ToolBar_ButtonClick(static_cast<int16_t>(Settings.CurrentViewLayout + ToolButtonFirstLayout));

    // 20.
    ToolBar->ButtonSelected(ToolButtonRulers, Settings.ShowRulers);
    ToolBar->ButtonSelected(ToolButton3DGrid, Settings.Show3DGrid);
    ToolBar->ButtonSelected(ToolButtonSnap, Settings.SnapToGrid);
    ToolBar->ButtonSelected(ToolButtonFirstShape + BrushKindBox, true);

    // 21.
    SetTick("mnuRulers", Settings.ShowRulers);
    SetTick("mnuShow3DGrid", Settings.Show3DGrid);
    SetTick("mnuSnap", Settings.SnapToGrid);
    SetTick("mnuShowInvisible", Settings.ShowInvisible);

    // 22.
    Settings.SceneModified = false;
    if (CoreServices.RefreshAll) {
        CoreServices.RefreshAll();
    }
    return true;
}

void frmMain::RestoreWindowState()
{
    SavedPlacement saved;
    saved.Remember = Settings.RememberWindowPos;
    saved.State = Settings.SavedWindowState;
    saved.Left = Settings.SavedWindowLeft;
    saved.Top = Settings.SavedWindowTop;
    saved.Width = Settings.SavedWindowWidth;
    saved.Height = Settings.SavedWindowHeight;

    // Stands in when Qt reports no primary screen.
    QRect screen(0, 0, 1024, 768);
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = primary->geometry();
    }
    // The frame is known only once a window manager has framed the window.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const QSize design = DesignWindowSize();
    const double windowWidth = PixelsToTwips(design.width() + frameExtra.width());
    const double windowHeight = PixelsToTwips(design.height() + frameExtra.height());

    const PlacementResult r = RestoreWindowPlacement(saved, PixelsToTwips(screen.width()),
                                                     PixelsToTwips(screen.height()), windowWidth, windowHeight);
    LogAppendText(r.LogText);
    State.StartMode = r.Mode;
    if (r.Mode == PlacementMode::Maximized) {
        // A maximised result has no rectangle to apply; ShowAsPlaced does the maximising from
        // StartMode.
        return;
    }
    // Set for a Normal result only, so falling back to the default placement leaves the saved
    // values as they were.
    if (r.StoreBack) {
        Settings.SavedWindowLeft = static_cast<float>(r.Left);
        Settings.SavedWindowTop = static_cast<float>(r.Top);
        Settings.SavedWindowWidth = static_cast<float>(r.Width);
        Settings.SavedWindowHeight = static_cast<float>(r.Height);
    }
    const int left = static_cast<int>(std::lround(TwipsToPixels(r.Left)));
    const int top = static_cast<int>(std::lround(TwipsToPixels(r.Top)));
    // The placement is an outer size, but resize() takes the size without the frame: 800 pixels
    // with 16 of frame gives 784.
    const int width = static_cast<int>(std::lround(TwipsToPixels(r.Width))) - frameExtra.width();
    const int height = static_cast<int>(std::lround(TwipsToPixels(r.Height))) - frameExtra.height();
    resize(width, height);
    // move() positions the outer frame, so no frame correction is needed. Adding the screen's
    // corner undoes the subtraction made in CurrentPlacement.
    move(screen.x() + left, screen.y() + top);
}

// Call it after Form_Load: until RestoreWindowState has run, StartMode is still Default and a
// saved maximised state would be missed.
void frmMain::ShowAsPlaced()
{
    if (State.StartMode == PlacementMode::Maximized) {
        showMaximized();
    } else {
        show();
    }
}

// Asks first and tears down afterwards: a refusal returns before any dialog, context or setting
// has been touched, so the window stays usable.
void frmMain::Form_Unload(int& Cancel)
{
    if (Settings.WarnExit && Settings.SceneModified) {
        const MsgResult answer = ShowMessageBox(
            "Notice! There are unsaved changes to the scene!\r\nDo you wish to save changes?", "Notice!",
            MsgButtons::YesNoCancel, MsgIcon::Question, this);
        if (answer == MsgResult::Cancel) {
            Cancel = 1;
            return;
        }
        if (answer == MsgResult::Yes) {
            // The handler returns nothing, so SceneModified is what tells afterwards whether the
            // save went through.
            mnuSave_Click();
            // The save did not happen (dialog cancelled or write failed): keep the work.
            if (Settings.SceneModified) {
                Cancel = 1;
                return;
            }
        }
    }
    CloseModelessDialogs();
    if (!DeleteGLContext(OGL.GLContext)) {
        ShowMessageBox("Error: Unable to release OpenGL Render Context handle!", "Error", MsgButtons::OK,
                       MsgIcon::Exclamation, this);
    }
    // Reset even when the release failed, so that a late resize of the preview makes no GL calls.
    OGL.GLContext = 0;
    OGL.GLReady = false;
    // The CoreServices hooks still point at this window here; the destructor clears them later.
    SaveSettings();
    ClearUndoCache();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Form_Unload writes only the refusal, so the value must start at 0.
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    event->accept();
}
