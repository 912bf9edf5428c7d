/*
 * Builds a bar from left to right, each new button or separator taking the place at nextButtonX_,
 * and paints and hit-tests it from the stored positions through ToolBarButtonPlace. Moves set the
 * hover button and emit ButtonHover when it changes. A press on an enabled button stores it in
 * heldButton_, which then receives the moves; the release raises it and emits ButtonClick if the
 * left button was let go over the picture. Items are only ever appended, so a button's index stays
 * valid.
 */
#include "controls/ucToolBar.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// ---- Geometry -------------------------------------------------------------------------

int NextToolBarX(int x, ToolBarItem kind)
{
    // A button at 6 is followed by an item at 28, a separator at 28 by one at 35.
    return x + (kind == ToolBarItem::Button ? ToolBarButtonPitch : ToolBarSeparatorPitch);
}

std::vector<int> PlaceToolBarItems(const std::vector<ToolBarItem>& items)
{
    std::vector<int> places;
    places.reserve(items.size());
    int x = ToolBarFirstX;
    for (const ToolBarItem kind : items) {
        places.push_back(x);
        x = NextToolBarX(x, kind);
    }
    return places;
}

ToolBarButtonGeometry ToolBarButtonPlace(int x)
{
    // For x = 6 the picture covers 6 to 21, the square 3 to 24, and the hover frame's upright
    // lines lie at 3 and 25. A button next to it at 28 has its left line at 28 - 3 = 25, so
    // neighbouring hover frames share that column.
    ToolBarButtonGeometry g;
    g.Icon = QRect(x, ToolBarIconTop, ToolBarIconSize, ToolBarIconSize);
    g.PressedIcon = g.Icon.translated(1, 1);
    g.Selected = QRect(x - 3, ToolBarIconTop - 3, 22, 22);
    const int l = x - 3;
    const int t = ToolBarIconTop - 3;
    const int r = l + 22;
    const int b = t + 22;
    g.Hover = {QLine(l, t, r, t), QLine(l, t, l, b), QLine(l, b, r, b), QLine(r, t, r, b)};
    return g;
}

ToolBarSeparatorGeometry ToolBarSeparatorPlace(int x, int height)
{
    return {QLine(x, 2, x, height - 2), QLine(x + 1, 2, x + 1, height - 2)};
}

std::array<QLine, 4> ToolBarBorder(int width, int height)
{
    return {QLine(0, 0, width, 0), QLine(0, 0, 0, height), QLine(0, height - 1, width, height - 1),
            QLine(width - 1, 0, width - 1, height)};
}

// ---- Control --------------------------------------------------------------------------

ucToolBar::ucToolBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking Qt sends moves only while a mouse button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The design's height, so that separators made before the owner sizes the bar fit it.
    resize(width(), ToolBarDesignHeight);
}

QSize ucToolBar::sizeHint() const
{
    return QSize(nextButtonX_, ToolBarDesignHeight);
}

void ucToolBar::CreateButton(const QPixmap& NormalImage, const QPixmap& DisabledImage, const QString& ToolTip)
{
    Button button;
    button.X = nextButtonX_;
    button.Normal = NormalImage;
    button.Disabled = DisabledImage;
    button.ToolTip = ToolTip;
    buttons_.push_back(button);
    nextButtonX_ = NextToolBarX(nextButtonX_, ToolBarItem::Button);
    update();
}

void ucToolBar::CreateSeparator()
{
    // The height is stored, so a later resize of the bar leaves this separator's length alone.
    separators_.push_back({nextButtonX_, height()});
    nextButtonX_ = NextToolBarX(nextButtonX_, ToolBarItem::Separator);
    update();
}

void ucToolBar::ButtonEnabled(int iButton, bool bIsEnabled)
{
    if (!InRange(iButton)) {
        return;
    }
    buttons_[static_cast<size_t>(iButton)].Enabled = bIsEnabled;
    update();
}

void ucToolBar::ButtonSelected(int iButton, bool bIsSelected)
{
    if (!InRange(iButton)) {
        return;
    }
    buttons_[static_cast<size_t>(iButton)].Selected = bIsSelected;
    update();
}

bool ucToolBar::ButtonIsSelected(int iButton) const
{
    return InRange(iButton) && buttons_[static_cast<size_t>(iButton)].Selected;
}

void ucToolBar::HideMouseOver()
{
    if (!hoverShown_) {
        return;
    }
    // The state is reset before the signal goes out, so a handler that asks for HoverButton gets
    // -1.
    const bool marked = hoverButton_ != -1;
    hoverShown_ = false;
    hoverButton_ = -1;
    update();
    if (marked) {
        emit ButtonHover(-1);
    }
}

QRect ucToolBar::NormalIconRect(int iButton) const
{
    if (!InRange(iButton)) {
        return QRect();
    }
    const Button& button = buttons_[static_cast<size_t>(iButton)];
    const ToolBarButtonGeometry g = ToolBarButtonPlace(button.X);
    return button.Pressed ? g.PressedIcon : g.Icon;
}

ToolBarSeparatorGeometry ucToolBar::Separator(int k) const
{
    if (k < 0 || k >= SeparatorCount()) {
        return {};
    }
    const SeparatorItem& s = separators_[static_cast<size_t>(k)];
    return ToolBarSeparatorPlace(s.X, s.Height);
}

int ucToolBar::ButtonAt(QPoint point) const
{
    // The test uses the picture's place at rest, also while it is drawn pressed. The 6 pixels
    // between the pictures of two adjacent buttons belong to neither.
    for (int i = 0; i < ButtonCount(); ++i) {
        if (ToolBarButtonPlace(buttons_[static_cast<size_t>(i)].X).Icon.contains(point)) {
            return i;
        }
    }
    return -1;
}

void ucToolBar::ShowButtonHover(int Index)
{
    // Each move over an enabled button comes through here, but the signal goes out only when the
    // button differs from the last one.
    const bool changed = hoverButton_ != Index;
    hoverShown_ = true;
    hoverButton_ = Index;
    update();
    if (changed) {
        emit ButtonHover(Index);
    }
}

// Index must be valid, as it isn't checked here. One hoverPressed_ for the whole bar is enough,
// since mousePressEvent lets only one button be held at a time.
void ucToolBar::ShowButtonPressed(int Index)
{
    buttons_[static_cast<size_t>(Index)].Pressed = true;
    hoverPressed_ = true;
    update();
}

void ucToolBar::ShowButtonRaised(int Index)
{
    buttons_[static_cast<size_t>(Index)].Pressed = false;
    hoverPressed_ = false;
    update();
}

// ---- Events ---------------------------------------------------------------------------

bool ucToolBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int i = ButtonAt(help->pos());
        // A disabled button shows no tip. The picture's rectangle makes Qt drop the tip once the
        // pointer leaves it.
        if (i >= 0 && buttons_[static_cast<size_t>(i)].Enabled && !buttons_[static_cast<size_t>(i)].ToolTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), buttons_[static_cast<size_t>(i)].ToolTip, this,
                               ToolBarButtonPlace(buttons_[static_cast<size_t>(i)].X).Icon);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ucToolBar::mouseMoveEvent(QMouseEvent* event)
{
    // A picture that a mouse button went down on keeps the moves until the release.
    int i = heldButton_;
    if (i < 0) {
        i = ButtonAt(event->position().toPoint());
    }
    if (i >= 0 && buttons_[static_cast<size_t>(i)].Enabled) {
        ShowButtonHover(i);
    } else {
        HideMouseOver();
    }
}

void ucToolBar::mousePressEvent(QMouseEvent* event)
{
    // A second mouse button pressed during a hold changes nothing. Any mouse button can start a
    // hold, but only releasing the left one clicks.
    if (heldButton_ >= 0) {
        return;
    }
    const int i = ButtonAt(event->position().toPoint());
    if (i >= 0 && buttons_[static_cast<size_t>(i)].Enabled) {
        heldButton_ = i;
        ShowButtonPressed(i);
    }
}

void ucToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    const int i = heldButton_;
    if (i < 0) {
        return;
    }
    // buttons() no longer includes the one just released. With left and right down, releasing left
    // raises the button and may click, while heldButton_ stays set and keeps the moves until right
    // is up as well.
    if (event->buttons() == Qt::NoButton) {
        heldButton_ = -1;
    }
    ShowButtonRaised(i);
    const Button& button = buttons_[static_cast<size_t>(i)];
    const bool inside = ToolBarButtonPlace(button.X).Icon.contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && inside && button.Enabled) {
        emit ButtonClick(i);
        // Goes by index, since a handler that adds a button can make buttons_ reallocate and leave
        // the reference above dangling.
        ShowButtonRaised(i);
    }
}

void ucToolBar::leaveEvent(QEvent* event)
{
    // Unlike the design's bar, this one sees the pointer leave across its edge.
    if (heldButton_ < 0) {
        HideMouseOver();
    }
    QWidget::leaveEvent(event);
}

void ucToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColor(COLOR_3DFACE));
    const QColor light = SystemColor(COLOR_3DHIGHLIGHT);
    const QColor dark = SystemColor(COLOR_3DDKSHADOW);

    // Behind everything: the selected squares, sunken single border on the light fill.
    for (const Button& button : buttons_) {
        if (!button.Selected) {
            continue;
        }
        const QRect square = ToolBarButtonPlace(button.X).Selected;
        painter.fillRect(square, SystemColor(COLOR_3DLIGHT));
        const int l = square.left();
        const int t = square.top();
        // QRect::right() would give left + width - 1. Here r and b are the first column and row
        // past the square, hence the - 1 on the light lines.
        const int r = l + square.width();
        const int b = t + square.height();
        DrawControlLine(painter, QLine(l, t, r, t), SystemColor(COLOR_3DSHADOW));
        DrawControlLine(painter, QLine(l, t, l, b), SystemColor(COLOR_3DSHADOW));
        DrawControlLine(painter, QLine(l, b - 1, r, b - 1), light);
        DrawControlLine(painter, QLine(r - 1, t, r - 1, b), light);
    }
    for (const SeparatorItem& s : separators_) {
        const ToolBarSeparatorGeometry g = ToolBarSeparatorPlace(s.X, s.Height);
        DrawControlLine(painter, g.Dark, dark);
        DrawControlLine(painter, g.Light, light);
    }
    const std::array<QLine, 4> border = ToolBarBorder(width(), height());
    DrawControlLine(painter, border[0], light);
    DrawControlLine(painter, border[1], light);
    // The dark lines come after the light ones and win at the corners where they meet.
    DrawControlLine(painter, border[2], dark);
    DrawControlLine(painter, border[3], dark);

    for (int i = 0; i < ButtonCount(); ++i) {
        const Button& button = buttons_[static_cast<size_t>(i)];
        // A disabled button is drawn at rest even if Pressed is still set, as when it is disabled
        // during a hold.
        const QRect place = button.Enabled ? NormalIconRect(i) : ToolBarButtonPlace(button.X).Icon;
        painter.drawPixmap(place, button.Enabled ? button.Normal : button.Disabled);
    }
    // Painted last, so the frame lies over a selected square's edge. During a hold the colours
    // swap: dark at the top and left makes it look sunken.
    if (hoverShown_ && InRange(hoverButton_)) {
        const ToolBarButtonGeometry g = ToolBarButtonPlace(buttons_[static_cast<size_t>(hoverButton_)].X);
        const QColor topLeft = hoverPressed_ ? dark : light;
        const QColor bottomRight = hoverPressed_ ? light : dark;
        DrawControlLine(painter, g.Hover[0], topLeft);
        DrawControlLine(painter, g.Hover[1], topLeft);
        DrawControlLine(painter, g.Hover[2], bottomRight);
        DrawControlLine(painter, g.Hover[3], bottomRight);
    }
}
