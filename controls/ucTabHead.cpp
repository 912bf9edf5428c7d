/*
 * Lays out, paints and hit-tests a row of tabs. LayoutTabStrip computes the places in twips from
 * the title widths, the selected index and the strip's width; nothing is cached, so painting and
 * TabAt ask for a new layout each time and can't disagree after a tab is added or selected or the
 * strip is resized. ToPixels converts only at the end. titles_, widths_ and the layout's Tabs
 * share one index. A click needs a press and a release on the same title, which then selects the
 * tab and emits TabClick.
 */
#include "controls/ucTabHead.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Twips = static_cast<int>(TwipsPerPixel);

QPoint ToPixels(QPoint twips)
{
    return QPoint(twips.x() / Twips, twips.y() / Twips);
}

QLine ToPixels(const QLine& twips)
{
    return QLine(ToPixels(twips.p1()), ToPixels(twips.p2()));
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------

TabStripGeometry LayoutTabStrip(const std::vector<int>& titleWidths, int selectedTab, int width)
{
    TabStripGeometry g;
    g.Tabs.resize(titleWidths.size());
    // Example with widths 300 and 450 and tab 0 selected: the first title is at x 30, its slant
    // runs from 390 at the top to 750 on the base line, and x moves to 30 + 300 + 105 + 360 = 795.
    // The second tab's top edge starts at 795 - 330 = 465, close to the slant, which passes x 450
    // at y 60.
    int x = 30;
    int gapLeft = 0;
    int gapRight = 0;
    for (size_t n = 0; n < titleWidths.size(); ++n) {
        const int i = static_cast<int>(n);
        const int w = titleWidths[n];
        const bool selected = i == selectedTab;
        const int top = selected ? 0 : 60;
        TabPlace& tab = g.Tabs[n];
        tab.Title = QPoint(x, top + 60);
        tab.TitleWidth = w;
        // The i >= 1 test keeps a selectedTab of -1 from matching tab 0, where i - 1 is -1 too.
        if (i >= 1 && i - 1 == selectedTab) {
            // Right after the selected tab: the left edge is behind the slant and the top
            // edge reaches back under it.
            tab.LeftShown = false;
            tab.Top = QLine(x - 330, top, x + w + 60, top);
        } else {
            tab.LeftShown = true;
            tab.Left = QLine(x - 30, top, x - 30, TabBaseLineY);
            tab.Top = QLine(x - 30, top, x + w + 60, top);
        }
        if (selected) {
            tab.Slanted = true;
            tab.Right = QLine(x + w + 60, top, x + w + 420, TabBaseLineY);
            gapLeft = x - 30;
            gapRight = x + w + 420;
        } else {
            tab.Right = QLine(x + w + 60, top, x + w + 60, TabBaseLineY);
        }
        // After a straight tab the next left edge comes out at x + w + 75, 15 twips past this
        // tab's right edge.
        x += w + 105 + (selected ? 360 : 0);
    }
    // Zero means no tab was selected: a selected tab has x at 30 or more, so its gapRight is at
    // least 450.
    if (gapRight == 0) {
        g.BorderLeftShown = false;
        g.BorderRight = QLine(0, TabBaseLineY, width, TabBaseLineY);
    } else {
        g.BorderLeftShown = true;
        g.BorderLeft = QLine(0, TabBaseLineY, gapLeft, TabBaseLineY);
        g.BorderRight = QLine(gapRight, TabBaseLineY, width, TabBaseLineY);
    }
    return g;
}

// ---- Control --------------------------------------------------------------------------

ucTabHead::ucTabHead(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(width(), TabStripDesignHeight / Twips);
}

QSize ucTabHead::sizeHint() const
{
    // Wide enough for the last tab's right edge.
    const TabStripGeometry g = LayoutTabStrip(widths_, selectedTab_, 0);
    const int right = g.Tabs.empty() ? 0 : std::max(g.Tabs.back().Right.x1(), g.Tabs.back().Right.x2());
    return QSize(right / Twips + 1, TabStripDesignHeight / Twips);
}

void ucTabHead::AddTab(const QString& sTitle)
{
    const QString padded = QStringLiteral(" ") + sTitle + QStringLiteral(" ");
    titles_.push_back(padded);
    widths_.push_back(QFontMetrics(ControlFont(false)).horizontalAdvance(padded) * Twips);
    update();
}

TabStripGeometry ucTabHead::Layout() const
{
    return LayoutTabStrip(widths_, selectedTab_, width() * Twips);
}

int ucTabHead::TitleHeightTwips() const
{
    return TextBandHeight(ControlFont(false), TabTitleDesignHeight / Twips) * Twips;
}

int ucTabHead::TabAt(QPoint point) const
{
    const TabStripGeometry g = Layout();
    const int h = TitleHeightTwips() / Twips;
    for (int i = TabCount() - 1; i >= 0; --i) {
        const TabPlace& tab = g.Tabs[static_cast<size_t>(i)];
        // Only the title band counts, so a point on a tab's edge lines hits nothing.
        if (QRect(ToPixels(tab.Title), QSize(tab.TitleWidth / Twips, h)).contains(point)) {
            return i;
        }
    }
    return -1;
}

void ucTabHead::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressedTab_ = TabAt(event->position().toPoint());
    }
}

void ucTabHead::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int tab = pressedTab_;
    // Cleared before the checks, so one press leads to one click at most, also when the release
    // lands elsewhere.
    pressedTab_ = -1;
    if (tab < 0 || TabAt(event->position().toPoint()) != tab) {
        return;
    }
    selectedTab_ = tab;
    emit TabClick(tab);
    update();
}

void ucTabHead::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColor(COLOR_3DFACE));
    const TabStripGeometry g = Layout();
    const QColor light = SystemColor(COLOR_3DHIGHLIGHT);
    // Each new tab's lines went behind the older ones, its left edge backmost.
    for (int i = TabCount() - 1; i >= 0; --i) {
        const TabPlace& tab = g.Tabs[static_cast<size_t>(i)];
        if (tab.LeftShown) {
            DrawControlLine(painter, ToPixels(tab.Left), light);
        }
        DrawControlLine(painter, ToPixels(tab.Top), light);
        DrawControlLine(painter, ToPixels(tab.Right), SystemColor(tab.Slanted ? COLOR_3DSHADOW : COLOR_3DDKSHADOW));
    }
    if (g.BorderLeftShown) {
        DrawControlLine(painter, ToPixels(g.BorderLeft), light);
    }
    DrawControlLine(painter, ToPixels(g.BorderRight), light);

    painter.setFont(ControlFont(false));
    painter.setPen(SystemColor(COLOR_BTNTEXT));
    const int h = TitleHeightTwips() / Twips;
    for (int i = 0; i < TabCount(); ++i) {
        const TabPlace& tab = g.Tabs[static_cast<size_t>(i)];
        const QRect band(ToPixels(tab.Title), QSize(tab.TitleWidth / Twips, h));
        painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, titles_[static_cast<size_t>(i)]);
    }
}
