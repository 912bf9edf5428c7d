// frmMain: the mouse in the 2D views and the depth gauge (the preview's: frmMainMouse3D.cpp).
// The panes' adapters (frmMainLayout.cpp) call these with the event as Button, Shift, X, Y;
// the handlers keep what lasts between events in Mouse (MouseState).
//
// A left drag in a 2D view is decided at its press: a rubber band (a new brush at the
// release), a move of the selection in the current edit mode, or a move of the rotation
// marker. A right drag pans; a right click unselects.
#include "editor/frmMain.h"

#include "controls/ucStatusBar.h"
#include "controls/ucToolBar.h"
#include "core/DragRules.h"
#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/SchemeColor.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"
#include "render/mViewRefresh.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace {

// Button and Shift as the handlers compare them: whole values.
constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t CtrlAlone = 2;

constexpr const char* StatusViewNames[3] = {"Top", "Left", "Front"};

bool ValidView(int16_t index)
{
    return index >= OrthoTop && index <= OrthoFront;
}

// A number of the core's fixed "." format with the locale's decimal separator.
QString LocaleNumber(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// "##0.00"
QString TwoDecimals(double x)
{
    return LocaleNumber(FormatFixed(x, 2));
}

// The three components in "####0.0#", joined by " x ".
QString Dimensions(const Vec3& p)
{
    const QString x = LocaleNumber(FormatOneOrTwoDecimals(p.X));
    return x + QStringLiteral(" x ") + LocaleNumber(FormatOneOrTwoDecimals(p.Y)) + QStringLiteral(" x ") +
           LocaleNumber(FormatOneOrTwoDecimals(p.Z));
}

// A pan offset plus a pointer step, rounded half to even into the 32-bit range.
int32_t PannedBy(int32_t pan, float x, float last)
{
    const double moved = RoundHalfEven(double(pan) + (double(x) - double(last)));
    return ClampToInt(moved, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// The pane pixel of a world point in view Index, as the frame places it.
QPoint ScreenPoint(int16_t index, const Vec3& p)
{
    const QPointF q = WorldToPane(index, Render.Views[static_cast<size_t>(index)], p);
    const double limit = std::numeric_limits<int>::max() / 2;
    return {ClampToInt(PanePixel(q.x()), int(-limit), int(limit)), ClampToInt(PanePixel(q.y()), int(-limit), int(limit))};
}

// Text with its left edge at x and its top at y, on no background.
void DrawTextTopLeft(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// The views' font as the overlays measure it: the buffer writes them with bold off.
QFontMetrics OverlayMetrics()
{
    return QFontMetrics(ViewFont(false));
}

// The positions of the selected brushes' vertices, in order.
std::vector<Vec3> SelectedPositions()
{
    std::vector<Vec3> positions;
    ForEachSelectedBrush([&](int32_t b) {
        for (const Vertex& v : BrushAt(b).Vertices) {
            positions.push_back(v.Position);
        }
    });
    return positions;
}

void RestoreSelectedPositions(const std::vector<Vec3>& positions)
{
    size_t next = 0;
    ForEachSelectedBrush([&](int32_t b) {
        for (Vertex& v : BrushAt(b).Vertices) {
            v.Position = positions[next++];
        }
    });
}

bool SamePositions(const std::vector<Vec3>& a, const std::vector<Vec3>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameVector(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- 2D views -------------------------------------------------------------------------

void frmMain::pbView_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y)
{
    if (!ValidView(Index)) {
        return;
    }
    Mouse.LastMouseX = X;
    Mouse.LastMouseY = Y;
    PaneToWorld(Index, Render.Views[static_cast<size_t>(Index)], X, Y, Mouse.DragStart);
    Mouse.DragPoint = Mouse.DragStart;
    Mouse.ViewDragged = false;
    Mouse.DragUndoPending = false;
    Mouse.DragCut = false;
    if (Button != LeftButton) {
        return;
    }
    Mouse.DragPane = Index;
    if (Settings.ShowRotationMarker) {
        Mouse.RubberBand = false;
    } else if (CountSelectedBrushes() != 0 || Shift != 0) {
        Mouse.RubberBand = false;
        BeginEditDrag(Index, Shift);
    } else {
        Mouse.RubberBand = true;
        if (Settings.SnapToGrid) {
            Mouse.DragStart = SnapVector(Mouse.DragStart);
        }
    }
}

void frmMain::BeginEditDrag(int16_t Index, int16_t Shift)
{
    switch (Settings.CurrentEditMode) {
    case EditModeBrush:
        if (Shift == CtrlAlone) {
            PickBrushAt2D(Index, Mouse.DragStart);
            FitDepthGaugeToSelection();
            RefreshAll();
            Mouse.DragUndoPending = true;
        } else if (!SaveUndoState()) {
            Mouse.DragCut = true;  // no snapshot: the drag moves nothing
        }
        break;
    case EditModeEdge:
    case EditModeVertex:
        if (Settings.CurrentEditMode == EditModeEdge) {
            SelectEdgeAt(Index, Mouse.DragStart, Shift != CtrlAlone);
        } else {
            SelectVertexAt(Index, Mouse.DragStart, Shift != CtrlAlone);
        }
        if (!SaveUndoState()) {
            Mouse.DragCut = true;
        }
        RefreshAllViews();
        break;
    default:
        break;
    }
}

void frmMain::pbView_MouseMove(int16_t Index, int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    if (!ValidView(Index)) {
        return;
    }
    ToolBar->HideMouseOver();
    EditBar->HideMouseOver();
    StatusBar->UpdateField(1, QString::fromLatin1(StatusViewNames[Index]));
    PaneToWorld(Index, Render.Views[static_cast<size_t>(Index)], X, Y, Mouse.DragPoint);
    if (Settings.SnapToGrid) {
        Mouse.DragPoint = SnapVector(Mouse.DragPoint);
    }
    StatusBar->UpdateField(2, QStringLiteral("X: ") + TwoDecimals(Mouse.DragPoint.X));
    StatusBar->UpdateField(3, QStringLiteral("Y: ") + TwoDecimals(Mouse.DragPoint.Y));
    StatusBar->UpdateField(4, QStringLiteral("Z: ") + TwoDecimals(Mouse.DragPoint.Z));

    if (Button == LeftButton && !Mouse.DragCut) {
        if (Mouse.RubberBand) {
            DrawRubberBand(Index);
        } else if (!Settings.ShowRotationMarker) {
            // A move that cannot be held leaves the brushes where the last one put them,
            // and the drag goes on from there.
            if (ApplyEditDrag(Index)) {
                Mouse.DragStart = Mouse.DragPoint;
            }
        } else {
            const Vec3 delta = VectorBetween(Mouse.DragPoint, Mouse.DragStart);
            Settings.RotationMarker = VectorBetween(delta, Settings.RotationMarker);
            if (Settings.SnapToGrid) {
                Settings.RotationMarker = SnapVector(Settings.RotationMarker);
            }
            Mouse.DragStart = Mouse.DragPoint;
            RefreshAllViews();
        }
    } else if (Button == RightButton) {
        Mouse.ViewDragged = true;
        ViewState& view = Render.Views[static_cast<size_t>(Index)];
        view.PanX = PannedBy(view.PanX, X, Mouse.LastMouseX);
        view.PanY = PannedBy(view.PanY, Y, Mouse.LastMouseY);
        Mouse.LastMouseX = X;
        Mouse.LastMouseY = Y;
        RecenterView(Index);
        DrawView(Index, false);
    }
}

bool frmMain::ApplyEditDrag(int16_t Index)
{
    const Vec3 delta = VectorBetween(Mouse.DragPoint, Mouse.DragStart);
    switch (Settings.CurrentEditMode) {
    case EditModeBrush:
        if (Mouse.DragUndoPending) {
            // The Ctrl press took no snapshot: the first move that changes a brush takes it,
            // from the scene as it stood before that move.
            const std::vector<Vec3> before = SelectedPositions();
            if (!MoveSelectedBrushes(delta)) {
                return false;
            }
            if (!SamePositions(before, SelectedPositions())) {
                RestoreSelectedPositions(before);
                Mouse.DragUndoPending = false;
                if (!SaveUndoState()) {
                    Mouse.DragCut = true;
                    break;
                }
                MoveSelectedBrushes(delta);
            }
        } else if (!MoveSelectedBrushes(delta)) {
            return false;
        }
        RefreshAllViews();
        break;
    case EditModeEdge:
    case EditModeVertex:
        if (!TryEditOfSelected([&] {
                MoveSelectedVertices(delta);
                RecalcNormalsOfSelected();
                RecalcTexCoordsOfSelected();
            })) {
            return false;
        }
        DrawVertexDrag(Index);
        break;
    default:
        break;
    }
    return true;
}

void frmMain::pbView_MouseUp(int16_t Index, int16_t Button, int16_t /*Shift*/, float /*X*/, float /*Y*/)
{
    if (!ValidView(Index)) {
        return;
    }
    if (Button == RightButton) {
        if (!Mouse.ViewDragged) {
            mnuUnSelect_Click();
        }
    } else if (Button == LeftButton) {
        Mouse.DragPane = DragPaneNone;
        if (Mouse.RubberBand) {
            CreateBrushFromRubberBand(Index);
        } else {
            RefreshAllViews();
            // The press's snapshot changed the title's mark and Undo; no view is redrawn.
            UpdateCommandStates();
        }
    }
    SetKeyboardFocus();
}

void frmMain::CreateBrushFromRubberBand(int16_t Index)
{
    // The brush is built before the snapshot, which is of the object without it, so that
    // a brush that cannot be held is dropped with no snapshot taken.
    const bool sized =
        RubberBandCorners(Index, Settings.DepthHigh, Settings.DepthLow, Mouse.DragStart, Mouse.DragPoint);
    const int32_t b = sized ? CreateBrush(Mouse.DragStart, Mouse.DragPoint, Settings.SideCount) : -1;
    bool kept = false;
    if (b < 0) {
        // A release that makes no brush takes its snapshot all the same.
        static_cast<void>(SaveUndoState());
    } else {
        kept = KeepNewBrushIfFinite(b, SaveUndoState);
    }
    DrawView(Index, false);
    if (!kept) {
        return;
    }
    UnselectAllBrushes();
    BrushAt(b).Selected = true;
    UnselectBrushFaces(b);
    UnselectBrushVertices(b);
    RefreshAll();
}

void frmMain::EndInterruptedDrag()
{
    const int16_t pane = std::exchange(Mouse.DragPane, DragPaneNone);
    if (pane == DragPaneGauge) {
        // As the release would: crossed markers exchanged, and the marker let go.
        Mouse.DepthDragTarget = DepthMarkerNone;
        if (Settings.DepthHigh < Settings.DepthLow) {
            std::swap(Settings.DepthHigh, Settings.DepthLow);
        }
        DrawDepthGauge();
        return;
    }
    if (!ValidView(pane)) {
        return;
    }
    Mouse.DragCut = true;
    if (Mouse.RubberBand) {
        Mouse.RubberBand = false;
        DrawView(pane, false);
    } else {
        RefreshAllViews();
        UpdateCommandStates();
    }
}

// ---- Drag overlays --------------------------------------------------------------------

namespace {

// View Index drawn afresh into pbBuffer, the overlay painted on it with bold off, then
// one blit to the pane.
template <class Paint>
void DrawWithOverlay(int16_t index, Paint paint)
{
    DrawView(index, true);
    if (Render.pbBuffer.Image.isNull()) {
        return;
    }
    Render.pbBuffer.Bold = false;
    {
        QPainter painter(&Render.pbBuffer.Image);
        painter.setFont(ViewFont(false));
        paint(painter);
    }
    BlitViewBuffer(index);
}

}  // namespace

void frmMain::DrawRubberBand(int16_t Index)
{
    DrawWithOverlay(Index, [&](QPainter& painter) {
        const QColor colour = SchemeColor(Settings.Colors[ColorSelectedBrushes]);
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);

        QPoint p1 = ScreenPoint(Index, Mouse.DragStart);
        QPoint p2 = ScreenPoint(Index, Mouse.DragPoint);
        if (p2.x() < p1.x()) {
            std::swap(p1.rx(), p2.rx());
        }
        if (p2.y() < p1.y()) {
            std::swap(p1.ry(), p2.ry());
        }
        // Both corners on the outline, as the box of a line from corner to corner.
        painter.drawRect(QRect(p1, QSize(p2.x() - p1.x(), p2.y() - p1.y())));

        const QFontMetrics metrics = OverlayMetrics();
        const int h = metrics.height();  // the line height, whatever the text
        const QString size =
            QStringLiteral("[Size: ") + Dimensions(VectorAbs(VectorBetween(Mouse.DragPoint, Mouse.DragStart))) + ']';
        const QString end = Dimensions(Mouse.DragPoint);
        painter.setPen(QPen(colour, 1, Qt::SolidLine));
        DrawTextTopLeft(painter, p1.x(), p1.y() - 2 * h, size);
        DrawTextTopLeft(painter, p1.x(), p1.y() - h, Dimensions(Mouse.DragStart));
        DrawTextTopLeft(painter, p2.x() - metrics.horizontalAdvance(end), p2.y(), end);
    });
}

void frmMain::DrawVertexDrag(int16_t Index)
{
    Render3DView();
    for (int16_t v = OrthoTop; v <= OrthoFront; ++v) {
        if (v != Index) {
            DrawView(v, false);
        }
    }
    DrawWithOverlay(Index, [&](QPainter& painter) {
        painter.setPen(SchemeColor(Settings.Colors[ColorSelectedBrushes]));
        const QPoint at = ScreenPoint(Index, Mouse.DragPoint);
        DrawTextTopLeft(painter, at.x(), at.y() - OverlayMetrics().height(), Dimensions(Mouse.DragPoint));
    });
}

// ---- Depth gauge ----------------------------------------------------------------------

void frmMain::pbDepth_MouseDown(int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    Mouse.LastMouseX = X;
    Mouse.LastMouseY = Y;
    const float d = ToFloat32(PaneYToDepth(Render.DepthView, Y));
    Mouse.DragStart = Vec3{0.0f, d, 0.0f};
    Mouse.DragPoint = Mouse.DragStart;
    Mouse.DepthDragTarget = DepthMarkerNone;
    Mouse.DragCut = false;
    if (Button == LeftButton) {
        Mouse.DepthDragTarget = NearestDepthMarker(Settings.DepthHigh, Settings.DepthLow, d);
        Mouse.DragPane = DragPaneGauge;
    }
}

void frmMain::pbDepth_MouseMove(int16_t Button, int16_t /*Shift*/, float /*X*/, float Y)
{
    Mouse.DragPoint = Vec3{0.0f, ToFloat32(PaneYToDepth(Render.DepthView, Y)), 0.0f};
    if (Settings.SnapToGrid) {
        Mouse.DragPoint = SnapVector(Mouse.DragPoint);
    }
    StatusBar->UpdateField(1, QStringLiteral("Depth"));
    StatusBar->UpdateField(2, QStringLiteral("HI: ") + TwoDecimals(Settings.DepthHigh));
    StatusBar->UpdateField(3, QStringLiteral("LO: ") + TwoDecimals(Settings.DepthLow));
    StatusBar->UpdateField(4, QStringLiteral("D: ") + TwoDecimals(Mouse.DragPoint.Y));

    if (Button == LeftButton) {
        float* marker = Mouse.DepthDragTarget == DepthMarkerHigh  ? &Settings.DepthHigh
                        : Mouse.DepthDragTarget == DepthMarkerLow ? &Settings.DepthLow
                                                                  : nullptr;
        if (marker == nullptr) {
            return;
        }
        *marker = ToFloat32(double(*marker) + (double(Mouse.DragPoint.Y) - double(Mouse.DragStart.Y)));
        if (Settings.SnapToGrid) {
            *marker = SnapVector(Vec3{0.0f, *marker, 0.0f}).Y;
        }
        Mouse.DragStart = Mouse.DragPoint;
        DrawDepthGauge();
    } else if (Button == RightButton) {
        Render.DepthView.PanY = PannedBy(Render.DepthView.PanY, Y, Mouse.LastMouseY);
        Mouse.LastMouseY = Y;
        RecenterDepthGauge();
        DrawDepthGauge();
    }
}

void frmMain::pbDepth_MouseUp(int16_t Button, int16_t /*Shift*/, float /*X*/, float /*Y*/)
{
    if (Button == LeftButton) {
        Mouse.DragPane = DragPaneNone;
        if (Settings.DepthHigh < Settings.DepthLow) {
            std::swap(Settings.DepthHigh, Settings.DepthLow);
        }
        DrawDepthGauge();
    }
    SetKeyboardFocus();
}
