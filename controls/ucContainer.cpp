/*
 * Lays out and paints the titled panel and turns mouse events into its two signals. The setters
 * store a value and request a repaint, and paintEvent reads the stored values when it runs.
 * LayoutContainer gives the title band for both painting and hit testing, so the clickable area
 * matches the drawn one. A title click spans two events, with titlePressed_ carrying the press
 * over to the release.
 */
#include "controls/ucContainer.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QString TitleKey = QStringLiteral("Title");
const QString AlignmentKey = QStringLiteral("Alignment");
constexpr int DefaultAlignment = 2;
}  // namespace

// ---- Geometry -------------------------------------------------------------------------

ContainerGeometry LayoutContainer(int width, int height, int titleHeight)
{
    ContainerGeometry g;
    g.Title = QRect(0, 0, width, titleHeight);
    // The far ends lie one past the last pixel because DrawControlLine leaves the end point out.
    // At 100 x 50 the bottom line runs from (0,49) to (100,49) and fills x 0 to 99.
    g.Border = {QLine(0, titleHeight, width, titleHeight), QLine(0, 0, 0, height),
                QLine(0, height - 1, width, height - 1), QLine(width - 1, 0, width - 1, height)};
    return g;
}

// ---- Control --------------------------------------------------------------------------

ucContainer::ucContainer(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    // Qt does not clear the background for such a widget, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ucContainer::Title(const QString& sVal)
{
    title_ = sVal;
    update();
}

void ucContainer::InBackground(bool bVal)
{
    inBackground_ = bVal;
    update();
}

void ucContainer::Alignment(int aVal)
{
    alignment_ = aVal;
    update();
}

void ucContainer::ReadProperties(const QVariantMap& PropBag)
{
    // A missing key sets the default instead of keeping the current value, which matches
    // WriteProperties leaving defaults out.
    Title(PropBag.value(TitleKey, QString()).toString());
    Alignment(PropBag.value(AlignmentKey, DefaultAlignment).toInt());
}

QVariantMap ucContainer::WriteProperties() const
{
    QVariantMap bag;
    if (!title_.isEmpty()) {
        bag.insert(TitleKey, title_);
    }
    if (alignment_ != DefaultAlignment) {
        bag.insert(AlignmentKey, alignment_);
    }
    return bag;
}

int ucContainer::TitleHeight() const
{
    return TextBandHeight(ControlFont(true), ContainerTitleDesignHeight);
}

QRect ucContainer::TitleRect() const
{
    return LayoutContainer(width(), height(), TitleHeight()).Title;
}

void ucContainer::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over the owner's widgets reach here when they do not track the mouse: they
    // are not the panel's own surface.
    if (childAt(event->position().toPoint()) == nullptr) {
        emit MouseMoved();
    }
}

void ucContainer::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && childAt(point) == nullptr) {
        // A left press on the panel below the title stores false, so dragging up into the title
        // does not count as a click.
        titlePressed_ = TitleRect().contains(point);
    }
}

void ucContainer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool clicked = titlePressed_ && TitleRect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so each press yields at most one click. Releases of
    // other buttons return earlier and leave the press pending.
    titlePressed_ = false;
    if (clicked) {
        emit TitleClicked();
    }
}

void ucContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColor(COLOR_3DFACE));
    const ContainerGeometry g = LayoutContainer(width(), height(), TitleHeight());
    painter.fillRect(g.Title, SystemColor(inBackground_ ? COLOR_ACTIVECAPTION : COLOR_HIGHLIGHT));
    painter.setPen(SystemColor(inBackground_ ? COLOR_CAPTIONTEXT : COLOR_HIGHLIGHTTEXT));
    painter.setFont(ControlFont(true));
    painter.drawText(g.Title, static_cast<int>(HorizontalAlignment(alignment_) | Qt::AlignTop), title_);
    // The dark lines come last and so own the pixels they share with the light ones, such as the
    // bottom left corner.
    DrawControlLine(painter, g.Border[0], SystemColor(COLOR_3DHIGHLIGHT));
    DrawControlLine(painter, g.Border[1], SystemColor(COLOR_3DHIGHLIGHT));
    DrawControlLine(painter, g.Border[2], SystemColor(COLOR_3DDKSHADOW));
    DrawControlLine(painter, g.Border[3], SystemColor(COLOR_3DDKSHADOW));
}
