// The 2D views and the depth gauge. Owns the view states (Views, DepthView), the camera
// record and the split fractions, the one world-to-pane mapping every 2D drawing and
// mouse handler uses, the shared off-screen surface pbBuffer, and the drawing of a view
// frame (grid, brushes, nodes, rotation marker, rulers, name box) and of the gauge.
// Start at DrawView. The *Frame functions take the pane size and view state as input,
// so they draw into an image without any window.
#pragma once

#include "core/mMath3D.h"
#include "render/SchemeColor.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

class QPainter;
class ViewPane;

// Placement of one 2D pane, in pixels. Origin = floor(pane size / 2) + Pan after every
// reset or re-centre.
struct ViewState {
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t PanX = 0;
    int32_t PanY = 0;
    int32_t Zoom = 80;  // pixels per world unit
};

struct CameraState {
    Vec3 Position{0.0f, 3.0f, 5.0f};
    Vec3 Rotation{-30.0f, 0.0f, 0.0f};  // degrees: X pitch, Y yaw, Z unused
};

inline constexpr int32_t DefaultZoom = 80;
inline constexpr int32_t MinZoom = 10;
inline constexpr int32_t MaxZoom = 500;

// The off-screen surface the three views share. The font weight persists between frames.
struct ViewBuffer {
    QImage Image;
    bool Bold = false;
    int32_t BackColor;  // set by the colour scheme
    ViewBuffer();
};

struct RenderState {
    std::array<ViewState, 3> Views{};  // by OrthoView
    ViewState DepthView;
    CameraState Camera;
    float SplitX = 0.5f;
    float SplitY = 0.5f;
    bool ViewDrawing = false;  // a view frame is being built
    // Tests only: every line and dot goes to QPainter, none is left out for lying beyond
    // the surface or for repeating, so that the pruned frame can be compared with the
    // full one.
    bool DrawUnpruned = false;
    ViewBuffer pbBuffer;
    std::array<QPointer<ViewPane>, 3> pbView{};
    QPointer<ViewPane> pbDepth;
};

extern RenderState Render;

inline constexpr std::array<const char*, 3> ViewNames = {"TOP", "LEFT", "FRONT"};

// ---- View states -------------------------------------------------------------------

void ResetAllViews();
void RecenterAllViews();
void RecenterView(int16_t Index);
void RecenterDepthGauge();

// Origin = floor(size / 2) + pan on both axes.
void RecenterViewState(ViewState& view, QSize pane);

// ---- The world-to-pane mapping (double precision, not rounded) ---------------------

QPointF WorldToPane(int16_t Index, const ViewState& view, const Vec3& p);
// Writes only the two axes the view shows; the third keeps the caller's value.
void PaneToWorld(int16_t Index, const ViewState& view, double x, double y, Vec3& p);
double DepthToPaneY(const ViewState& view, double v);
double PaneYToDepth(const ViewState& view, double y);

// ---- Shared pieces of the 2D drawing -----------------------------------------------

// A pane coordinate as the drawing surface receives it: taken as a 32-bit float, then
// rounded to a whole pixel with halves to even. Every 2D coordinate goes through it.
double PanePixel(double x);

// The zoom a drawing uses: the view's, held within MinZoom..MaxZoom.
int32_t ValidZoom(int32_t zoom);

// The grid values of one pane axis are A, A - 0.5, ..., B (B <= A), value t on pixel
// Origin - Zoom * t.
struct GridRange {
    double A = 0.0;
    double B = 0.0;
};
GridRange GetGridRange(int32_t size, int32_t origin, int32_t zoom);

// Colour-scheme entry of the grid line of value t.
int GridLineColor(double t);
// Whether grid value t carries a ruler label at this zoom.
bool GridValueLabelled(double t, int32_t zoom);
// A ruler label, "##0.0": one decimal, the locale's decimal separator, no grouping,
// never "-0.0".
QString FormatRulerLabel(double value);

// The views' and the gauge's font (Arial 8.25 pt at 96 dpi, Liberation Sans here).
QFont ViewFont(bool bold);

// ---- Drawing -----------------------------------------------------------------------

// Draws view Index completely into pbBuffer and, unless NoBlit, copies it to its pane.
// Nothing happens for an index outside 0..2 or a hidden or missing pane.
void DrawView(int16_t Index, bool NoBlit);
// Copies the pane-sized part of pbBuffer to pbView(Index) and shows it at once.
void BlitViewBuffer(int16_t Index);
// One whole frame of view Index for a pane of the given size.
void DrawViewFrame(ViewBuffer& buffer, int16_t Index, QSize pane, const ViewState& view);

// Brushes, nodes and the rotation marker of view Index, in that view's mapping.
void DrawBrushes2D(QPainter& painter, int16_t Index, const ViewState& view);

// Draws the depth gauge onto pbDepth.
void DrawDepthGauge();
// One whole gauge frame for a pane of the given size.
void DrawDepthGaugeFrame(QImage& image, QSize pane, const ViewState& view);
