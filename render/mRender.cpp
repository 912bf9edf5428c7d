#include "render/mRender.h"

#include "core/BrushEdges.h"
#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "render/ViewPane.h"

#include <QColor>
#include <QFontMetrics>
#include <QLineF>
#include <QLocale>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

RenderState Render;

ViewBuffer::ViewBuffer() : BackColor(ColorTable[Color2DBackground].Default) {}

namespace {

bool ValidIndex(int16_t Index)
{
    return Index >= OrthoTop && Index <= OrthoFront;
}

QSize PaneSize(const ViewPane* pane)
{
    return pane != nullptr ? pane->size() : QSize(0, 0);
}

int32_t HalfDown(int size)
{
    return static_cast<int32_t>(std::floor(size * 0.5));
}

void ResetViewState(ViewState& view, QSize pane)
{
    view = ViewState{};
    view.Zoom = DefaultZoom;
    RecenterViewState(view, pane);
}

}  // namespace

// ---- View states -------------------------------------------------------------------

void RecenterViewState(ViewState& view, QSize pane)
{
    // The sums stay in range: a pan that would overflow is held at the edge of int32.
    view.OriginX = ClampToInt(static_cast<double>(HalfDown(pane.width())) + view.PanX, INT32_MIN, INT32_MAX);
    view.OriginY = ClampToInt(static_cast<double>(HalfDown(pane.height())) + view.PanY, INT32_MIN, INT32_MAX);
}

void ResetAllViews()
{
    for (int16_t i = OrthoTop; i <= OrthoFront; ++i) {
        ResetViewState(Render.Views[static_cast<size_t>(i)], PaneSize(Render.pbView[static_cast<size_t>(i)]));
    }
    ResetViewState(Render.DepthView, PaneSize(Render.pbDepth));
    Render.Camera = CameraState{};
    Render.SplitX = 0.5f;
    Render.SplitY = 0.5f;
}

void RecenterView(int16_t Index)
{
    if (!ValidIndex(Index)) {
        return;
    }
    const auto i = static_cast<size_t>(Index);
    RecenterViewState(Render.Views[i], PaneSize(Render.pbView[i]));
}

void RecenterDepthGauge()
{
    RecenterViewState(Render.DepthView, PaneSize(Render.pbDepth));
}

void RecenterAllViews()
{
    RecenterView(OrthoTop);
    RecenterView(OrthoLeft);
    RecenterView(OrthoFront);
    RecenterDepthGauge();
}

// ---- Mapping -----------------------------------------------------------------------

QPointF WorldToPane(int16_t Index, const ViewState& view, const Vec3& p)
{
    const double zoom = view.Zoom;
    switch (Index) {
    case OrthoTop:
        return {p.X * zoom + view.OriginX, p.Z * zoom + view.OriginY};
    case OrthoLeft:
        return {p.Z * zoom + view.OriginX, view.OriginY - p.Y * zoom};
    case OrthoFront:
        return {p.X * zoom + view.OriginX, view.OriginY - p.Y * zoom};
    default:
        return {0.0, 0.0};
    }
}

void PaneToWorld(int16_t Index, const ViewState& view, double x, double y, Vec3& p)
{
    const double zoom = view.Zoom;
    if (zoom == 0.0) {
        return;
    }
    const double across = (x - view.OriginX) / zoom;
    const double down = (y - view.OriginY) / zoom;
    switch (Index) {
    case OrthoTop:
        p.X = ToFloat32(across);
        p.Z = ToFloat32(down);
        break;
    case OrthoLeft:
        p.Z = ToFloat32(across);
        p.Y = ToFloat32(-down);
        break;
    case OrthoFront:
        p.X = ToFloat32(across);
        p.Y = ToFloat32(-down);
        break;
    default:
        break;
    }
}

double DepthToPaneY(const ViewState& view, double v)
{
    return view.OriginY - v * view.Zoom;
}

double PaneYToDepth(const ViewState& view, double y)
{
    return view.Zoom == 0 ? 0.0 : (view.OriginY - y) / view.Zoom;
}

// ---- Shared pieces -----------------------------------------------------------------

double PanePixel(double x)
{
    if (std::isnan(x)) {
        return x;
    }
    const float single = ToFloat32(std::clamp(x, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    // Half to even in the default rounding mode: RoundHalfEven to whole numbers, without
    // its scaling, since this runs for every point of every frame.
    return std::nearbyint(static_cast<double>(single));
}

int32_t ValidZoom(int32_t zoom)
{
    return std::clamp(zoom, MinZoom, MaxZoom);
}

GridRange GetGridRange(int32_t size, int32_t origin, int32_t zoom)
{
    const double s = std::max(size, 0);
    const double z = ValidZoom(zoom);
    const double h = std::floor(s / 2.0);
    GridRange r;
    r.A = RoundHalfEven(h / z + RoundHalfEven((origin - h) / z));
    r.B = std::floor(r.A - s / z);
    return r;
}

int GridLineColor(double t)
{
    if (t != std::floor(t)) {
        return ColorGridMinor;
    }
    if (t == 0.0) {
        return ColorGridCenter;
    }
    return std::fmod(t, 10.0) == 0.0 ? ColorGridMajor : ColorGridNormal;
}

bool GridValueLabelled(double t, int32_t zoom)
{
    if (zoom >= 80) {
        return true;
    }
    if (zoom >= 40) {
        return t == std::floor(t);
    }
    if (zoom >= 20) {
        return std::floor(t / 2.0) * 2.0 == t;
    }
    return std::floor(t / 5.0) * 5.0 == t;
}

QString FormatRulerLabel(double value)
{
    // Built from the fixed "." format so that no locale adds grouping or its own minus.
    QString text = QString::fromStdString(FormatFixed(value, 1));
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QFont ViewFont(bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // 8.25 pt at the 96 dpi that twips assume (15 twips a pixel).
    font.setPixelSize(static_cast<int>(RoundHalfEven(8.25 * 96.0 / 72.0)));
    font.setBold(bold);
    // Solid glyphs in the ruler colour, as the views always drew them.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

namespace {

// The pane pixel of a world point in view Index.
QPointF PanePoint(int16_t Index, const ViewState& view, const Vec3& p)
{
    const QPointF q = WorldToPane(Index, view, p);
    return {PanePixel(q.x()), PanePixel(q.y())};
}

QPointF PanePixels(double x, double y)
{
    return {PanePixel(x), PanePixel(y)};
}

// Pane coordinates beyond this are cut off in double before QPainter sees them.
constexpr double FarPixel = 1 << 20;

int FarOutcode(double x, double y)
{
    return (x < -FarPixel ? 1 : 0) | (x > FarPixel ? 2 : 0) | (y < -FarPixel ? 4 : 0) | (y > FarPixel ? 8 : 0);
}

// Cuts the segment to the square of FarPixel (Cohen-Sutherland; each cut point is put
// on the square's edge exactly, so far ends lose no precision near the pane). False
// when nothing is left.
bool ClipFar(QLineF& line)
{
    double x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
        return false;
    }
    int out1 = FarOutcode(x1, y1);
    int out2 = FarOutcode(x2, y2);
    if ((out1 | out2) == 0) {
        return true;
    }
    for (int round = 0; round < 8; ++round) {
        if ((out1 | out2) == 0) {
            line = QLineF(x1, y1, x2, y2);
            return true;
        }
        if ((out1 & out2) != 0) {
            return false;
        }
        const int out = out1 != 0 ? out1 : out2;
        double x = 0.0;
        double y = 0.0;
        if ((out & 3) != 0) {
            x = (out & 1) != 0 ? -FarPixel : FarPixel;
            y = y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
        } else {
            y = (out & 4) != 0 ? -FarPixel : FarPixel;
            x = x1 + (x2 - x1) * ((y - y1) / (y2 - y1));
        }
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return false;
        }
        if (out == out1) {
            x1 = x;
            y1 = y;
            out1 = FarOutcode(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            out2 = FarOutcode(x2, y2);
        }
    }
    return false;
}

// The lines and dots handed over with the current pen. One drawn again in the same
// opaque colour, without antialiasing, changes no pixel; brushes stacked along the axis
// a view does not show give many such repeats. Open addressing, emptied in O(1) by
// moving to a new generation.
class RepeatFilter {
public:
    // Records the shape; true when it was already recorded since the last Clear.
    bool Seen(double x1, double y1, double x2, double y2)
    {
        const Key key{x1, y1, x2, y2};
        if (2 * (count_ + 1) > slots_.size()) {
            Grow();
        }
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.Generation != generation_) {
                slot = Slot{key, generation_};
                ++count_;
                return false;
            }
            if (std::memcmp(&slot.Shape, &key, sizeof key) == 0) {
                return true;
            }
        }
    }

    void Clear()
    {
        count_ = 0;
        if (++generation_ == 0) {  // wrapped: no slot may look current
            std::fill(slots_.begin(), slots_.end(), Slot{});
            generation_ = 1;
        }
    }

private:
    struct Key {
        double X1, Y1, X2, Y2;
    };
    struct Slot {
        Key Shape{};
        uint32_t Generation = 0;
    };

    static size_t Hash(const Key& key)
    {
        uint64_t bits[4];
        std::memcpy(bits, &key, sizeof bits);
        uint64_t h = 0x9E3779B97F4A7C15u;
        for (uint64_t b : bits) {
            h = (h ^ b) * 0xFF51AFD7ED558CCDu;
            h ^= h >> 29;
        }
        return static_cast<size_t>(h);
    }

    void Grow()
    {
        std::vector<Slot> previous(std::max<size_t>(slots_.size() * 2, 256));
        previous.swap(slots_);
        const uint32_t current = generation_;
        count_ = 0;
        for (const Slot& slot : previous) {
            if (slot.Generation == current) {
                const size_t mask = slots_.size() - 1;
                size_t i = Hash(slot.Shape) & mask;
                while (slots_[i].Generation == current) {
                    i = (i + 1) & mask;
                }
                slots_[i] = slot;
                ++count_;
            }
        }
    }

    std::vector<Slot> slots_;
    uint32_t generation_ = 1;
    size_t count_ = 0;
};

// Collects lines and dots and hands them to QPainter in runs of one pen. Drawing order
// is kept: a run ends whenever the colour or width changes. What lies wholly beyond one
// edge of the surface never reaches QPainter, which would only clip it away, and neither
// does a repeat within one run.
class PenBatch {
public:
    explicit PenBatch(QPainter& painter)
        : painter_(painter),
          right_(painter.device() != nullptr ? painter.device()->width() + Margin : 0.0),
          bottom_(painter.device() != nullptr ? painter.device()->height() + Margin : 0.0)
    {
    }
    ~PenBatch() { Flush(); }
    PenBatch(const PenBatch&) = delete;
    PenBatch& operator=(const PenBatch&) = delete;

    // A line between two pane pixels (see PanePoint).
    void Line(QPointF a, QPointF b, int32_t color)
    {
        if (BeyondOneEdge(a, b)) {
            return;
        }
        Use(color, 1, false);
        QLineF line(a, b);
        if (ClipFar(line) && !Repeated(line.x1(), line.y1(), line.x2(), line.y2())) {
            lines_.push_back(line);
            if (lines_.size() == RunLimit) {
                Flush();
            }
        }
    }

    // A round dot `width` pixels across at a pane pixel. An odd width is centred on the
    // pixel's centre; an even one on its top-left corner, since a dot centred on a pixel
    // comes out one pixel narrower than its width.
    void Dot(QPointF p, int32_t color, int width)
    {
        if (!(std::fabs(p.x()) <= FarPixel && std::fabs(p.y()) <= FarPixel) || BeyondOneEdge(p, p)) {
            return;
        }
        Use(color, width, true);
        if (Repeated(p.x(), p.y(), 0.0, 0.0)) {
            return;
        }
        const double centre = width % 2 != 0 ? 0.5 : 0.0;
        points_.emplace_back(p.x() + centre, p.y() + centre);
        if (points_.size() == RunLimit) {
            Flush();
        }
    }

    // Whether the two pane pixels lie beyond one and the same edge of the surface: then
    // so does everything between them, whatever its width (up to Margin).
    bool BeyondOneEdge(QPointF a, QPointF b) const
    {
        return !Render.DrawUnpruned && (Outside(a.x(), a.y()) & Outside(b.x(), b.y())) != 0;
    }

    void Flush()
    {
        if (!lines_.empty()) {
            painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
            lines_.clear();
        }
        if (!points_.empty()) {
            painter_.drawPoints(points_.data(), static_cast<int>(points_.size()));
            points_.clear();
        }
    }

private:
    // Long runs go out in pieces, so the buffers stay small.
    static constexpr size_t RunLimit = 1024;
    // Room around the surface for pen widths and caps (dots are at most 10 across).
    static constexpr double Margin = 8.0;

    // Which sides of the surface, widened by Margin, a point lies beyond (NaN: none).
    int Outside(double x, double y) const
    {
        return (x < -Margin ? 1 : 0) | (x > right_ ? 2 : 0) | (y < -Margin ? 4 : 0) | (y > bottom_ ? 8 : 0);
    }

    bool Repeated(double x1, double y1, double x2, double y2)
    {
        return !Render.DrawUnpruned && repeats_.Seen(x1, y1, x2, y2);
    }

    void Use(int32_t color, int width, bool dots)
    {
        const uint32_t rgb = static_cast<uint32_t>(color) & 0xFFFFFFu;
        if (active_ && rgb == color_ && width == width_ && dots == dots_) {
            return;
        }
        Flush();
        repeats_.Clear();
        active_ = true;
        color_ = rgb;
        width_ = width;
        dots_ = dots;
        QPen pen(SchemeColor(color));
        pen.setWidth(width);
        pen.setCapStyle(dots ? Qt::RoundCap : Qt::SquareCap);
        painter_.setPen(pen);
    }

    QPainter& painter_;
    double right_;
    double bottom_;
    std::vector<QLineF> lines_;
    std::vector<QPointF> points_;
    bool active_ = false;
    uint32_t color_ = 0;
    int width_ = 1;
    bool dots_ = false;
    RepeatFilter repeats_;
};

}  // namespace

// ---- Brushes -----------------------------------------------------------------------

namespace {

// What one frame of brush drawing needs, built once per DrawBrushes2D.
struct BrushPass {
    int16_t Index;
    const ViewState& View;
    PenBatch& Batch;
    std::vector<QPointF> Points;  // pane pixels of the current brush's vertices
    std::vector<BrushEdge> Pairs;

    // Whether nothing of the brush can reach the surface: every vertex, and so every line
    // and node between vertices, lies beyond one edge. The mapping grows or falls with
    // each world axis, so the pixels of the brush's world bounds bound its vertices' pixels.
    bool OffSurface(const Brush& b) const
    {
        constexpr float Inf = std::numeric_limits<float>::infinity();
        Vec3 lo{Inf, Inf, Inf};
        Vec3 hi{-Inf, -Inf, -Inf};
        // A NaN coordinate is passed over: a point with one is never drawn.
        for (const Vertex& v : b.Vertices) {
            const Vec3& p = v.Position;
            lo = Vec3{p.X < lo.X ? p.X : lo.X, p.Y < lo.Y ? p.Y : lo.Y, p.Z < lo.Z ? p.Z : lo.Z};
            hi = Vec3{p.X > hi.X ? p.X : hi.X, p.Y > hi.Y ? p.Y : hi.Y, p.Z > hi.Z ? p.Z : hi.Z};
        }
        const bool shownAxesEmpty = (Index != OrthoLeft && !(lo.X <= hi.X)) ||
                                    (Index != OrthoTop && !(lo.Y <= hi.Y)) ||
                                    (Index != OrthoFront && !(lo.Z <= hi.Z));
        if (shownAxesEmpty) {
            return !Render.DrawUnpruned;  // no vertex with both coordinates: nothing to draw
        }
        // Opposite corners of the bounds' pixel box, in whichever order the view flips them.
        return Batch.BeyondOneEdge(PanePoint(Index, View, lo), PanePoint(Index, View, hi));
    }

    void MapVertices(const Brush& b)
    {
        Points.clear();
        for (const Vertex& v : b.Vertices) {
            Points.push_back(PanePoint(Index, View, v.Position));
        }
    }

    void DrawLines(const Brush& b, int32_t color)
    {
        MapVertices(b);
        GetBrushLines(b, Pairs);
        for (const BrushEdge& e : Pairs) {
            Batch.Line(Points[static_cast<size_t>(e.A)], Points[static_cast<size_t>(e.B)], color);
        }
    }

    // After DrawLines of the same brush, which mapped its vertices.
    void DrawVertexNodes(const Brush& b)
    {
        for (size_t v = 0; v < b.Vertices.size(); ++v) {
            const int entry = b.Vertices[v].Selected ? ColorSelectedNodes : ColorVertexNodes;
            Batch.Dot(Points[v], Settings.Colors[static_cast<size_t>(entry)], 5);
        }
    }

    void DrawEdgeNodes(const Brush& b)
    {
        GetBrushEdges(b, Pairs);
        for (const BrushEdge& e : Pairs) {
            const Vertex& a = b.Vertices[static_cast<size_t>(e.A)];
            const Vertex& c = b.Vertices[static_cast<size_t>(e.B)];
            const int entry = a.Selected && c.Selected ? ColorSelectedEdges : ColorEdgeNodes;
            const Vec3 middle = VectorMidpoint(a.Position, c.Position);
            Batch.Dot(PanePoint(Index, View, middle), Settings.Colors[static_cast<size_t>(entry)], 5);
        }
    }
};

}  // namespace

void DrawBrushes2D(QPainter& painter, int16_t Index, const ViewState& view)
{
    if (!ValidIndex(Index)) {
        return;
    }
    ViewState v = view;
    v.Zoom = ValidZoom(v.Zoom);
    PenBatch batch(painter);
    BrushPass pass{Index, v, batch, {}, {}};
    // Unselected brushes first, so that the selection lies over them.
    for (const Brush& b : Scene.Brushes) {
        if (!b.Selected && !pass.OffSurface(b)) {
            pass.DrawLines(b, Settings.Colors[ColorBrushLines]);
        }
    }
    for (const Brush& b : Scene.Brushes) {
        if (!b.Selected || pass.OffSurface(b)) {
            continue;
        }
        pass.DrawLines(b, Settings.Colors[ColorSelectedBrushes]);
        if (Settings.CurrentEditMode == EditModeVertex) {
            pass.DrawVertexNodes(b);
        } else if (Settings.CurrentEditMode == EditModeEdge) {
            pass.DrawEdgeNodes(b);
        }
    }
    if (Settings.ShowRotationMarker) {
        const QPointF m = PanePoint(Index, v, Settings.RotationMarker);
        batch.Dot(m, Settings.Colors[ColorRotationMarker], 10);
        batch.Dot(m, Settings.Colors[Color2DBackground], 8);
        batch.Dot(m, Settings.Colors[ColorRotationMarker], 5);
    }
}

// ---- View frames -------------------------------------------------------------------

namespace {

// Text with its top-left corner at (x, y), in the painter's font and pen.
void DrawTextAt(QPainter& painter, double x, double y, const QString& text)
{
    painter.drawText(QPointF(PanePixel(x), PanePixel(y) + painter.fontMetrics().ascent()), text);
}

// Filled box with both corners included.
void FillBox(QPainter& painter, int x1, int y1, int x2, int y2, int32_t color)
{
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), SchemeColor(color));
}

// Grid values B, B + 0.5, ..., A of one axis, each with its pixel, in that order.
template <typename Visit>
void ForEachGridValue(const GridRange& range, int32_t origin, int32_t zoom, Visit visit)
{
    const auto steps = static_cast<int64_t>((range.A - range.B) * 2.0);
    for (int64_t k = 0; k <= steps; ++k) {
        const double t = range.B + 0.5 * static_cast<double>(k);
        visit(t, origin - zoom * t);
    }
}

// Width of the band of vertical labels: the end label with more characters (A's when
// they tie), plus one.
int LabelBandWidth(const QFontMetrics& metrics, const QString& labelA, const QString& labelB)
{
    const QString& wider = labelB.size() > labelA.size() ? labelB : labelA;
    return metrics.horizontalAdvance(wider) + 1;
}

void UseFont(QPainter& painter, ViewBuffer& buffer, bool bold)
{
    buffer.Bold = bold;
    painter.setFont(ViewFont(bold));
}

}  // namespace

void DrawViewFrame(ViewBuffer& buffer, int16_t Index, QSize pane, const ViewState& view)
{
    if (!ValidIndex(Index)) {
        return;
    }
    const int w = std::max(pane.width(), 0);
    const int h = std::max(pane.height(), 0);
    if (buffer.Image.size() != QSize(w, h)) {
        buffer.Image = QImage(w, h, QImage::Format_RGB32);
    }
    if (buffer.Image.isNull()) {
        return;
    }
    buffer.Image.fill(SchemeColor(buffer.BackColor));
    ViewState v = view;
    v.Zoom = ValidZoom(v.Zoom);
    const GridRange across = GetGridRange(w, v.OriginX, v.Zoom);
    const GridRange down = GetGridRange(h, v.OriginY, v.Zoom);

    QPainter painter(&buffer.Image);
    painter.setFont(ViewFont(buffer.Bold));
    {
        PenBatch grid(painter);
        ForEachGridValue(across, v.OriginX, v.Zoom, [&](double t, double p) {
            grid.Line(PanePixels(p, 0.0), PanePixels(p, h), Settings.Colors[static_cast<size_t>(GridLineColor(t))]);
        });
        ForEachGridValue(down, v.OriginY, v.Zoom, [&](double t, double p) {
            grid.Line(PanePixels(0.0, p), PanePixels(w, p), Settings.Colors[static_cast<size_t>(GridLineColor(t))]);
        });
    }

    DrawBrushes2D(painter, Index, v);

    if (Settings.ShowRulers) {
        UseFont(painter, buffer, false);
        painter.setPen(SchemeColor(Settings.Colors[ColorRulerText]));
        const QFontMetrics metrics = painter.fontMetrics();
        // The left band shows world Z (downwards) in the Top view, Y (upwards) otherwise.
        const double downSign = Index == OrthoTop ? -1.0 : 1.0;
        const int bandWidth =
            LabelBandWidth(metrics, FormatRulerLabel(downSign * down.A), FormatRulerLabel(downSign * down.B));
        const int textHeight = metrics.height();
        const int bandHeight = textHeight + 1;
        FillBox(painter, 0, 0, w, bandHeight, Settings.Colors[ColorRulerBackground]);
        FillBox(painter, 0, 0, bandWidth, h, Settings.Colors[ColorRulerBackground]);
        ForEachGridValue(across, v.OriginX, v.Zoom, [&](double t, double p) {
            if (GridValueLabelled(t, v.Zoom)) {
                const QString label = FormatRulerLabel(-t);
                DrawTextAt(painter, p - metrics.horizontalAdvance(label) / 2.0, 0.0, label);
            }
        });
        ForEachGridValue(down, v.OriginY, v.Zoom, [&](double t, double p) {
            if (GridValueLabelled(t, v.Zoom)) {
                DrawTextAt(painter, 0.0, p - textHeight / 2.0, FormatRulerLabel(downSign * t));
            }
        });
        FillBox(painter, 0, 0, 45, 14, Settings.Colors[ColorRulerBackground]);
        UseFont(painter, buffer, true);
        DrawTextAt(painter, 1.0, 1.0, QString::fromLatin1(ViewNames[static_cast<size_t>(Index)]));
    }
}

void BlitViewBuffer(int16_t Index)
{
    if (!ValidIndex(Index)) {
        return;
    }
    ViewPane* pane = Render.pbView[static_cast<size_t>(Index)];
    if (pane == nullptr) {
        return;
    }
    pane->ShowFrame(Render.pbBuffer.Image, pane->width(), pane->height());
}

void DrawView(int16_t Index, bool NoBlit)
{
    if (!ValidIndex(Index)) {
        return;
    }
    ViewPane* pane = Render.pbView[static_cast<size_t>(Index)];
    if (pane == nullptr || pane->isHidden()) {
        return;
    }
    Render.ViewDrawing = true;
    DrawViewFrame(Render.pbBuffer, Index, pane->size(), Render.Views[static_cast<size_t>(Index)]);
    if (!NoBlit) {
        BlitViewBuffer(Index);
    }
    Render.ViewDrawing = false;
}

// ---- Depth gauge -------------------------------------------------------------------

void DrawDepthGaugeFrame(QImage& image, QSize pane, const ViewState& view)
{
    const int w = std::max(pane.width(), 0);
    const int h = std::max(pane.height(), 0);
    if (image.size() != QSize(w, h)) {
        image = QImage(w, h, QImage::Format_RGB32);
    }
    if (image.isNull()) {
        return;
    }
    const int32_t zoom = ValidZoom(view.Zoom);
    const int32_t originY = view.OriginY;
    const GridRange range = GetGridRange(h, originY, zoom);

    QPainter painter(&image);
    painter.setFont(ViewFont(false));
    const QFontMetrics metrics = painter.fontMetrics();
    int band = 0;
    if (Settings.ShowRulers) {
        band = LabelBandWidth(metrics, FormatRulerLabel(range.A), FormatRulerLabel(range.B));
        FillBox(painter, 0, 0, band, h, Settings.Colors[ColorRulerBackground]);
    }
    FillBox(painter, band, 0, w, h, Settings.Colors[Color2DBackground]);
    {
        PenBatch lines(painter);
        ForEachGridValue(range, originY, zoom, [&](double t, double p) {
            lines.Line(PanePixels(0.0, p), PanePixels(w, p), Settings.Colors[static_cast<size_t>(GridLineColor(t))]);
        });
        const auto wedge = [&](float value, int32_t color) {
            const double y = originY - static_cast<double>(value) * zoom;
            const double spread = zoom / 4.0;
            lines.Line(PanePixels(band, y), PanePixels(w, y - spread), color);
            lines.Line(PanePixels(band, y), PanePixels(w, y + spread), color);
        };
        wedge(Settings.DepthHigh, Settings.Colors[ColorDepthHigh]);
        wedge(Settings.DepthLow, Settings.Colors[ColorDepthLow]);
    }
    if (Settings.ShowRulers) {
        painter.setPen(SchemeColor(Settings.Colors[ColorRulerText]));
        FillBox(painter, 0, 0, band, h, Settings.Colors[ColorRulerBackground]);
        const int textHeight = metrics.height();
        ForEachGridValue(range, originY, zoom, [&](double t, double p) {
            if (GridValueLabelled(t, zoom)) {
                DrawTextAt(painter, 0.0, p - textHeight / 2.0, FormatRulerLabel(t));
            }
        });
    }
}

void DrawDepthGauge()
{
    ViewPane* pane = Render.pbDepth;
    if (pane == nullptr) {
        return;
    }
    DrawDepthGaugeFrame(pane->FrameForDrawing(), pane->size(), Render.DepthView);
    pane->ShowFrameNow();
}
