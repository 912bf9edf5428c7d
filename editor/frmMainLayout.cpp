// frmMain: the layout of the client area and the split handle, the focus keeper, the
// repaint handlers, the cursor, the colour scheme and the shell. The pure layout comes
// first; the window applies it below.
#include "editor/frmMainLayout.h"

#include "controls/ucContainer.h"
#include "controls/ucStatusBar.h"
#include "controls/ucTextureList.h"
#include "controls/ucToolBar.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "editor/ClientArea.h"
#include "editor/frmMain.h"
#include "platform/Twips.h"
#include "platform/VBMouse.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

// ---- The layout, in twips ---------------------------------------------------------------

namespace {

// These floors keep the gauge, the texture list and a single pane from collapsing in a very small
// window. Elements held at a floor may then reach past the window's edge. The four-way panes have
// no such floor and can shrink to 0.
constexpr int32_t MinPlacedSize = 3000;  // gauge left and height, list top and width
constexpr int32_t MinSinglePane = 1500;
constexpr int32_t PaneGap = 30;
constexpr int32_t FourWaySpare = 90;  // the gap between the columns and 60 before the gauge

// Rounds a twip position to the nearest whole pixel; with the default rounding mode a tie goes to
// the even pixel, so 2.5 becomes 2. The limits are half the int range so that TwipsRectToPixels
// can subtract two edges without overflow: 1073741823 - (-1073741824) is 2147483647, the largest
// int.
int PixelEdge(double twips)
{
    return ClampToInt(std::nearbyint(TwipsToPixels(twips)), std::numeric_limits<int>::min() / 2,
                      std::numeric_limits<int>::max() / 2);
}

// Int() of the share of `length`, never below 0.
int32_t SplitShare(int32_t length, float split)
{
    // The product is formed in double because a float cannot hold every large twip length exactly.
    // A length of 9000 with a split of 0.25 gives 2250; a negative length, from a window smaller
    // than its fixed elements, gives 0.
    const double share = std::floor(static_cast<double>(length) * static_cast<double>(split));
    return ClampToInt(share, 0, std::numeric_limits<int32_t>::max());
}

}  // namespace

// Rounds the four edges and takes the size from their difference, instead of rounding width and
// height. Two rectangles that share an edge in twips therefore share it in pixels too, with no gap
// or overlap from rounding. The far edges are added in double so that a large Left plus Width
// cannot overflow, and a negative size becomes 0.
QRect TwipsRectToPixels(const TwipsRect& r)
{
    const int left = PixelEdge(r.Left);
    const int top = PixelEdge(r.Top);
    const int right = PixelEdge(static_cast<double>(r.Left) + r.Width);
    const int bottom = PixelEdge(static_cast<double>(r.Top) + r.Height);
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

// The width between the property panels and the depth gauge. It can be negative in a narrow
// window, so callers must cope with that. ComputeMainLayout and the split drag both use it, which
// keeps the split measured against the same area.
int32_t PaneAreaWidth(int32_t innerWidth, const LayoutElements& e)
{
    return innerWidth - e.DepthWidth - e.PanelWidth;
}

// DepthTop stands for everything above the panes, since the gauge begins below the two bars. Like
// the width, the result can be negative.
int32_t PaneAreaHeight(int32_t innerHeight, const LayoutElements& e)
{
    return innerHeight - e.DepthTop - e.StatusBarHeight - e.TextureListHeight;
}

// Works on numbers alone and touches no widget; Form_Resize applies the result. The gauge and the
// texture list are placed for every layout, the panes according to the layout. With a gauge 400
// wide, an inner width of 12000 puts its left edge at 11600, while 3200 would give 2800 and is
// held at 3000.
MainLayout ComputeMainLayout(int32_t innerWidth, int32_t innerHeight, int16_t layout, float splitX, float splitY,
                             const LayoutElements& e)
{
    MainLayout m;
    m.AreaW = PaneAreaWidth(innerWidth, e);
    m.AreaH = PaneAreaHeight(innerHeight, e);
    m.Depth = TwipsRect{.Left = std::max(innerWidth - e.DepthWidth, MinPlacedSize),
                        .Top = e.DepthTop,
                        .Width = e.DepthWidth,
                        .Height = std::max(m.AreaH - PaneGap, MinPlacedSize)};
    m.TextureList =
        TwipsRect{.Left = e.TextureListLeft,
                  .Top = std::max(innerHeight - e.StatusBarHeight - e.TextureListHeight, MinPlacedSize),
                  .Width = std::max(innerWidth - e.TextureListLeft, MinPlacedSize),
                  .Height = e.TextureListHeight};

    const int32_t l = e.PaneLeft;
    const int32_t t = e.PaneTop;
    switch (layout) {
    case LayoutFourWay: {
        // The spare is taken off before the split is applied, and the second column gets what
        // remains. For an AreaW of 9090 and a split of 0.5, w1 is floor(9000 * 0.5) = 4500 and w2
        // is 9090 - 4500 - 90 = 4500. The right column starts at l + 4530 and ends at l + 9030, 60
        // short of the area's end. A split of 1 leaves w2 at 0.
        const int32_t w1 = SplitShare(m.AreaW - FourWaySpare, splitX);
        const int32_t h1 = SplitShare(m.AreaH - FourWaySpare, splitY);
        const int32_t w2 = std::max(m.AreaW - w1 - FourWaySpare, 0);
        const int32_t h2 = std::max(m.AreaH - h1 - FourWaySpare, 0);
        const int32_t right = l + w1 + PaneGap;
        const int32_t lower = t + h1 + PaneGap;
        m.Panes[PanePreview] = {true, {l, t, w1, h1}};
        m.Panes[PaneTopView] = {true, {right, t, w2, h1}};
        m.Panes[PaneLeftView] = {true, {l, lower, w1, h2}};
        m.Panes[PaneFrontView] = {true, {right, lower, w2, h2}};
        m.HandleMoved = true;
        // Centred on the crossing of the two gaps.
        m.HandleLeft = l + w1 + PaneGap / 2 - e.HandleSize / 2;
        m.HandleTop = t + h1 + PaneGap / 2 - e.HandleSize / 2;
        m.PanesPlaced = true;
        break;
    }
    case LayoutTop:
    case LayoutLeft:
    case LayoutFront:
    case Layout3D: {
        const TwipsRect whole{l, t, std::max(m.AreaW - PaneGap, MinSinglePane),
                              std::max(m.AreaH - PaneGap, MinSinglePane)};
        // The 2D views sit at OrthoView + 1; the preview alone is the last layout.
        const int shown = layout == Layout3D ? static_cast<int>(PanePreview) : layout;
        // The layout value itself serves as the pane index for the three 2D views, so the two
        // enumerations must stay in step. Form_Resize hides the panes whose Shown is false.
        m.Panes[shown] = {true, whole};
        m.PanesPlaced = true;
        break;
    }
    // An unknown layout places no panes and leaves PanesPlaced and HandleMoved at their defaults;
    // the gauge and the list have been placed already.
    default:
        break;
    }
    return m;
}

// Turns a pointer position in twips into split shares, each axis on its own. With PaneLeft 2115
// and an area 9000 wide, x = 4365 gives 2250 / 9000 = 0.25. Positions outside the area are held to
// 0 or 1. An axis whose area is 0 keeps its former split, which avoids a division by zero.
void SplitFromPoint(double x, double y, int32_t areaW, int32_t areaH, const LayoutElements& e, float& splitX,
                    float& splitY)
{
    if (areaW != 0) {
        splitX = static_cast<float>(std::clamp((x - e.PaneLeft) / areaW, 0.0, 1.0));
    }
    if (areaH != 0) {
        splitY = static_cast<float>(std::clamp((y - e.PaneTop) / areaH, 0.0, 1.0));
    }
}

// ---- The window's elements --------------------------------------------------------------

namespace {

// Design places, twips.
constexpr std::array<TwipsRect, 3> PanelPlaces = {{{0, 900, 2115, 1035}, {0, 1980, 2115, 3435}, {0, 5460, 2115, 1755}}};
// Titles and places are matched by index with conProps, so the three arrays must keep one order.
// The places stack the panels with a gap of 45 twips: the first ends at 900 + 1035 = 1935 and the
// second starts at 1980.
constexpr std::array<const char*, 3> PanelTitles = {"Brush Identification", "Texture Mapping", "Special Flagging"};
constexpr TwipsRect FocusKeeperPlace{11160, 960, 375, 375};

// Widgets report pixels while the layout reckons in twips, so measurements pass through here on
// the way in and through TwipsRectToPixels on the way out.
int32_t TwipsOf(int pixels)
{
    return static_cast<int32_t>(PixelsToTwips(pixels));
}

int Px(double twips)
{
    return PixelEdge(twips);
}

}  // namespace

QSize frmMain::DesignWindowSize() const
{
    // The menu lies outside the central widget, so its height is added to the design size of the
    // client area. Without a menu the height added is 0.
    const int menuHeight = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
    return QSize(Px(DesignClientWidth), Px(DesignClientHeight) + menuHeight);
}

void frmMain::CreateClientArea()
{
    client_ = new ClientArea(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client_);

    // The first child: first in the tab order, lowest in the stack, under the gauge.
    pbFocusKeeper = new FocusKeeper(client_);
    pbFocusKeeper->setObjectName(QStringLiteral("pbFocusKeeper"));
    pbFocusKeeper->setGeometry(TwipsRectToPixels(FocusKeeperPlace));

    ToolBar = new ucToolBar(client_);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    EditBar = new ucToolBar(client_);
    EditBar->setObjectName(QStringLiteral("EditBar"));
    StatusBar = new ucStatusBar(client_);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // These are starting places at the design size; Form_Resize later fits the bars to the real
    // client size.
    ToolBar->setGeometry(0, 0, Px(DesignClientWidth), ToolBarDesignHeight);
    EditBar->setGeometry(0, ToolBarDesignHeight, Px(DesignClientWidth), ToolBarDesignHeight);
    StatusBar->setGeometry(0, Px(DesignClientHeight) - StatusBarDesignHeight, Px(DesignClientWidth),
                           StatusBarDesignHeight);

    for (size_t i = 0; i < conProps.size(); ++i) {
        ucContainer* panel = new ucContainer(client_);
        panel->setObjectName(QStringLiteral("conProps%1").arg(i));
        panel->Title(QString::fromLatin1(PanelTitles[i]));
        panel->setGeometry(TwipsRectToPixels(PanelPlaces[i]));
        // Qt reports moves over an untracked widget only while a button is held. The panels need
        // the plain moves too, because conProps_MouseMoved uses them to clear the bars' hover
        // state.
        panel->setMouseTracking(true);
        const auto index = static_cast<int16_t>(i);
        connect(panel, &ucContainer::MouseMoved, this, [this, index] { conProps_MouseMoved(index); });
        conProps[i] = panel;
    }
    resize(DesignWindowSize());
}

void frmMain::ConnectClientArea()
{
    using SurfaceHandler = void (frmMain::*)(int16_t, int16_t, float, float);
    // The window surface's handlers take twips, the panes' pixels.
    const auto adapt = [this](SurfaceHandler handler, double scale) {
        return [this, handler, scale](QMouseEvent* event) {
            const VBMouseArgs a = VBMouseArgsOf(*event);
            (this->*handler)(a.Button, a.Shift, static_cast<float>(a.X * scale), static_cast<float>(a.Y * scale));
        };
    };
    client_->OnResize = [this] { Form_Resize(); };
    client_->OnMousePress = adapt(&frmMain::Form_MouseDown, TwipsPerPixel);
    client_->OnMouseMove = adapt(&frmMain::Form_MouseMove, TwipsPerPixel);
    client_->OnMouseRelease = adapt(&frmMain::Form_MouseUp, TwipsPerPixel);

    using ViewHandler = void (frmMain::*)(int16_t, int16_t, int16_t, float, float);
    const auto adaptView = [this](ViewHandler handler, int16_t index) {
        return [this, handler, index](QMouseEvent* event) {
            const VBMouseArgs a = VBMouseArgsOf(*event);
            (this->*handler)(index, a.Button, a.Shift, a.X, a.Y);
        };
    };
    // A press in a pane activates the window before its handler runs.
    const auto activating = [this](std::function<void(QMouseEvent*)> press) {
        return [this, press = std::move(press)](QMouseEvent* event) {
            ActivateAtPress();
            press(event);
        };
    };
    for (size_t i = 0; i < viewPanes_.size(); ++i) {
        const auto index = static_cast<int16_t>(i);
        viewPanes_[i]->setMouseTracking(true);
        viewPanes_[i]->OnMousePress = activating(adaptView(&frmMain::pbView_MouseDown, index));
        viewPanes_[i]->OnMouseMove = adaptView(&frmMain::pbView_MouseMove, index);
        viewPanes_[i]->OnMouseRelease = adaptView(&frmMain::pbView_MouseUp, index);
    }
    depthPane_->setMouseTracking(true);
    depthPane_->OnMousePress = activating(adapt(&frmMain::pbDepth_MouseDown, 1.0));
    depthPane_->OnMouseMove = adapt(&frmMain::pbDepth_MouseMove, 1.0);
    depthPane_->OnMouseRelease = adapt(&frmMain::pbDepth_MouseUp, 1.0);
    // A native window reports every move, with or without a button held.
    glWindow_->OnMousePress = activating(adapt(&frmMain::pbOpenGL_MouseDown, 1.0));
    glWindow_->OnMouseMove = adapt(&frmMain::pbOpenGL_MouseMove, 1.0);
    glWindow_->OnMouseRelease = adapt(&frmMain::pbOpenGL_MouseUp, 1.0);

    TextureList->pbBackdrop()->installEventFilter(this);
    connect(TextureList, &ucTextureList::Click, this,
            [this](int32_t index) { TextureList_Click(static_cast<int16_t>(index)); });
}

// Only watches: the event goes on to the base class, so the backdrop still receives it.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && TextureList != nullptr && watched == TextureList->pbBackdrop()) {
        TextureList_GotFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Reads the fixed measures back from the widgets. This works because the layout leaves them as
// they are: it changes neither the gauge's width and top nor the list's left and height. The
// preview's top-left corner is the origin of all panes, so glPane_ must keep that corner even
// while hidden. The handle is already in twips and counts as square, its width serving for both
// directions.
LayoutElements frmMain::CurrentLayoutElements() const
{
    LayoutElements e;
    e.DepthWidth = TwipsOf(depthPane_->width());
    e.DepthTop = TwipsOf(depthPane_->y());
    e.StatusBarHeight = TwipsOf(StatusBar->height());
    e.TextureListLeft = TwipsOf(TextureList->x());
    e.TextureListHeight = TwipsOf(TextureList->height());
    e.PanelWidth = TwipsOf(conProps[0]->width());
    e.PaneLeft = TwipsOf(glPane_->x());
    e.PaneTop = TwipsOf(glPane_->y());
    e.HandleSize = Surface.shpViewPos.Width;
    return e;
}

// ---- Layout ---------------------------------------------------------------------------------

void frmMain::Form_Resize()
{
    // A minimized window has no useful size to lay out; changeEvent makes up for the skipped
    // layout on restore.
    if (client_ == nullptr || StatusBar == nullptr || isMinimized()) {
        return;
    }
    // Taken before any geometry changes, so that the end of the method can tell whether the
    // preview was really resized.
    const QSize previewBefore = glPane_->size();
    const int width = client_->width();
    const int height = client_->height();
    // The bars keep to the edges as aligned controls do.
    ToolBar->setGeometry(0, 0, width, ToolBarDesignHeight);
    EditBar->setGeometry(0, ToolBarDesignHeight, width, ToolBarDesignHeight);
    StatusBar->setGeometry(0, height - StatusBarDesignHeight, width, StatusBarDesignHeight);

    const MainLayout m = ComputeMainLayout(TwipsOf(width), TwipsOf(height), Settings.CurrentViewLayout, Render.SplitX,
                                           Render.SplitY, CurrentLayoutElements());
    depthPane_->setGeometry(TwipsRectToPixels(m.Depth));
    TextureList->setGeometry(TwipsRectToPixels(m.TextureList));
    if (m.PanesPlaced) {
        // The order must match the pane indices: the preview first, then the top, left and front
        // views.
        const std::array<QWidget*, 4> panes = {glPane_, viewPanes_[0], viewPanes_[1], viewPanes_[2]};
        for (size_t i = 0; i < panes.size(); ++i) {
            if (m.Panes[i].Shown) {
                panes[i]->setGeometry(TwipsRectToPixels(m.Panes[i].Rect));
                panes[i]->show();
            } else {
                panes[i]->hide();
            }
        }
    }
    // The single-pane layouts do not move the handle, so it keeps its last four-way place.
    if (m.HandleMoved) {
        Surface.shpViewPos.Left = m.HandleLeft;
        Surface.shpViewPos.Top = m.HandleTop;
    }
    client_->SetHandleRect(TwipsRectToPixels(Surface.shpViewPos));

    // The viewport belongs to the GL context, so it is set only with the context current, and
    // after glPane_ has its new size.
    if (OGL.GLReady && MakeGLCurrent()) {
        ResizeGLViewport(glPane_->width(), glPane_->height(), 100, 45);
    }
    RecenterAllViews();
    RefreshAllViews();
    // A resized preview window is exposed again once the display has resized it.
    Surface.PreviewDrawnAtLayout = OGL.GLReady && glPane_->isVisible() && glPane_->size() != previewBefore;
    Surface.PreviewLayoutSize = glPane_->size();
    Surface.PreviewLayoutTime.start();
}

// Form_Resize ignores resizes while the window is minimized, so leaving that state has to run the
// layout again.
void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A restore to the same size raises no resize.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        Form_Resize();
    }
}

// ---- Split drag -------------------------------------------------------------------------

void frmMain::Form_MouseDown(int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    Mouse.LastMouseX = X;
    Mouse.LastMouseY = Y;
    Mouse.MouseButton = Button;
    const TwipsRect& h = Surface.shpViewPos;
    // The pointer must be strictly inside the handle; a press exactly on its border starts no
    // drag. The handle and the coordinates are both in twips. The flag holds until Form_MouseUp.
    Surface.SplitDragging = X > h.Left && X < h.Left + h.Width && Y > h.Top && Y < h.Top + h.Height;
}

void frmMain::Form_MouseMove(int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    // The comparison is exact, so a second button held along with the first suspends the drag.
    // Each move stores the new split in Render and lays out the whole window, which makes the
    // panes follow the pointer.
    if (Button == 1 && Surface.SplitDragging && client_ != nullptr) {
        const LayoutElements e = CurrentLayoutElements();
        SplitFromPoint(X, Y, PaneAreaWidth(TwipsOf(client_->width()), e), PaneAreaHeight(TwipsOf(client_->height()), e),
                       e, Render.SplitX, Render.SplitY);
        Form_Resize();
    }
    // The pointer has left the bars: no hover frame, no button help.
    ToolBar->HideMouseOver();
    EditBar->HideMouseOver();
    StatusBar->UpdateField(0, QString());
}

void frmMain::Form_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/)
{
    Mouse.LastMouseX = 0.0f;
    Mouse.LastMouseY = 0.0f;
    Mouse.MouseButton = 0;
    Surface.SplitDragging = false;
}

// Passing button 0 skips the split branch of Form_MouseMove and leaves just the clearing of hover
// frames and help line, so the zero coordinates are never used.
void frmMain::conProps_MouseMoved(int16_t /*Index*/)
{
    Form_MouseMove(0, 0, 0.0f, 0.0f);
}

// ---- Repaints -------------------------------------------------------------------------------

namespace {

// The panes keep their last frame and show it again on every repaint; a frame is drawn
// anew only when there is none of the pane's size. Everything that changes a view redraws
// it, so a repaint after a resize or an uncovering costs nothing more.
bool NeedsFrame(const ViewPane* pane)
{
    return pane != nullptr && pane->Frame().size() != pane->size();
}

// How long after the layout drew the preview the expose of its resize may still come.
constexpr qint64 ResizeExposeMillis = 250;

}  // namespace

void frmMain::pbView_Paint(int16_t Index)
{
    // While Render.ViewDrawing is set, a paint starts no further draw. An index without a pane
    // needs no frame either, as NeedsFrame answers false for null.
    if (!Render.ViewDrawing && NeedsFrame(pbView(Index))) {
        DrawView(Index, false);
    }
}

void frmMain::pbDepth_Paint()
{
    if (NeedsFrame(depthPane_)) {
        DrawDepthGauge();
    }
}

void frmMain::pbOpenGL_Paint()
{
    // The layout drew the preview at its new size just before the resize's expose came.
    const bool fresh = Surface.PreviewDrawnAtLayout && glWindow_->size() == Surface.PreviewLayoutSize &&
                       Surface.PreviewLayoutTime.isValid() &&
                       Surface.PreviewLayoutTime.elapsed() < ResizeExposeMillis;
    // The flag excuses one expose. One that comes 40 ms after the layout at the same size is
    // skipped; a second one, or one after 300 ms, draws again.
    Surface.PreviewDrawnAtLayout = false;
    if (!fresh) {
        Render3DView();
    }
}

// ---- Keyboard focus -----------------------------------------------------------------------

void frmMain::SetKeyboardFocus()
{
    if (pbFocusKeeper == nullptr || !isVisible() || !isEnabled()) {
        return;
    }
    pbFocusKeeper->setFocus(Qt::OtherFocusReason);
    // A native child window (the preview's) may hold the window system's input focus:
    // the keys would go there, so the focus goes back to this window.
    QWindow* own = windowHandle();
    QWindow* focused = QGuiApplication::focusWindow();
    if (own != nullptr && focused != nullptr && focused != own && own->isAncestorOf(focused)) {
        own->requestActivate();
    }
}

void frmMain::ActivateAtPress()
{
    // The press is the user's choice of this window. A tool dialog brought forward by a
    // command handled just before may have the window system's focus already, with the
    // news still on its way here: without a request of our own it would keep the keys.
    QWindow* own = windowHandle();
    if (own != nullptr && isVisible() && isEnabled() && !CommandsWait()) {
        own->requestActivate();
    }
}

// The list does not keep the focus: it passes to the focus keeper, so the keyboard map goes on
// working after a click on a texture.
void frmMain::TextureList_GotFocus()
{
    SetKeyboardFocus();
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    SetKeyboardFocus();
}

// ---- Cursor ---------------------------------------------------------------------------------

void frmMain::HideMouseCursor()
{
    // The flag makes repeated calls harmless. Calls do not nest: one ShowMouseCursor undoes any
    // number of hides.
    if (!Surface.CursorHidden) {
        glWindow_->setCursor(Qt::BlankCursor);
        Surface.CursorHidden = true;
    }
}

void frmMain::ShowMouseCursor()
{
    if (Surface.CursorHidden) {
        // Unsetting gives the GL window its inherited cursor back instead of forcing a particular
        // shape.
        glWindow_->unsetCursor();
        Surface.CursorHidden = false;
    }
}

// ---- Colour scheme --------------------------------------------------------------------------

void frmMain::ApplyColorScheme()
{
    const auto colour = [](ColorIndex index) { return Settings.Colors[static_cast<size_t>(index)]; };
    for (ViewPane* pane : viewPanes_) {
        pane->SetBackColor(colour(Color2DBackground));
    }
    depthPane_->SetBackColor(colour(Color2DBackground));
    Render.pbBuffer.BackColor = colour(Color2DBackground);

    TextureList->ColorBackdrop(colour(ColorTextureListBackground));
    TextureList->ColorHighlight(colour(ColorTextureListSelection));

    // Nothing goes to GL before the context exists.
    if (OGL.GLReady && MakeGLCurrent()) {
        // The clear colour is state of the GL context, so a call before the context exists sets
        // none. The three colours after this block are plain values and are stored either way.
        const std::array<float, 3> back = ColorToRGBFloats(colour(Color3DBackground));
        glClearColor(back[0], back[1], back[2], 0.0f);
    }
    OGL.SelBrush3DRGB = ColorToRGBFloats(colour(Color3DSelectedBrushes));
    OGL.SelFace3DRGB = ColorToRGBFloats(colour(Color3DSelectedFaces));
    OGL.Grid3DRGB = ColorToRGBFloats(colour(Color3DGrid));

    // Comes last so that the views are redrawn with all the new colours in place.
    RefreshAllViews();
}
