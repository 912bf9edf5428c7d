// The tool bar: 16 x 16 picture buttons and etched separators on a raised strip, with a
// hover frame, a pressed look, "selected" squares and disabled pictures. All of it is
// painted by this one widget; the geometry comes from the functions below, which the
// paint code, the mouse code and the tests share. Measures are pixels.
#pragma once

#include <QLine>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

// ---- Geometry -------------------------------------------------------------------------

inline constexpr int ToolBarFirstX = 6;
inline constexpr int ToolBarButtonPitch = 22;
inline constexpr int ToolBarSeparatorPitch = 7;
inline constexpr int ToolBarIconSize = 16;
inline constexpr int ToolBarIconTop = 6;
inline constexpr int ToolBarDesignHeight = 29;

enum class ToolBarItem { Button, Separator };

// The left edge of every item of a bar built in this order.
std::vector<int> PlaceToolBarItems(const std::vector<ToolBarItem>& items);
// The left edge of the item after one of this kind at x.
int NextToolBarX(int x, ToolBarItem kind);

struct ToolBarButtonGeometry {
    QRect Icon;         // both pictures and the placeholder, at rest
    QRect PressedIcon;  // the normal picture while pressed
    QRect Selected;     // the "selected" square
    std::array<QLine, 4> Hover;  // top, left, bottom, right
};
ToolBarButtonGeometry ToolBarButtonPlace(int x);

struct ToolBarSeparatorGeometry {
    QLine Dark;   // COLOR_3DDKSHADOW
    QLine Light;  // COLOR_3DHIGHLIGHT
};
// height: the bar's inner height when the separator was created.
ToolBarSeparatorGeometry ToolBarSeparatorPlace(int x, int height);

// The raised edge: top, left (light), bottom, right (dark).
std::array<QLine, 4> ToolBarBorder(int width, int height);

// ---- Control --------------------------------------------------------------------------

class ucToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ucToolBar(QWidget* parent = nullptr);

    // Appends button ButtonCount at NextButtonX, enabled and not selected.
    void CreateButton(const QPixmap& NormalImage, const QPixmap& DisabledImage, const QString& ToolTip);
    // Appends a separator at NextButtonX, as high as the bar is now.
    void CreateSeparator();
    // Out-of-range button numbers are ignored by all three.
    void ButtonEnabled(int iButton, bool bIsEnabled);
    void ButtonSelected(int iButton, bool bIsSelected);
    bool ButtonIsSelected(int iButton) const;
    // Hides the hover frame, raising ButtonHover(-1) when it marked a button.
    void HideMouseOver();

    // State, for the owner and the tests.
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    int NextButtonX() const { return nextButtonX_; }
    int SeparatorCount() const { return static_cast<int>(separators_.size()); }
    bool HoverShown() const { return hoverShown_; }
    int HoverButton() const { return hoverButton_; }
    bool HoverPressed() const { return hoverPressed_; }
    // Where button iButton's normal picture is drawn now; empty when out of range.
    QRect NormalIconRect(int iButton) const;
    // The separator lines of separator k; both empty when out of range.
    ToolBarSeparatorGeometry Separator(int k) const;
    // The button whose picture's home holds point, or -1.
    int ButtonAt(QPoint point) const;

    QSize sizeHint() const override;

signals:
    void ButtonClick(int Button);
    void ButtonHover(int Button);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowButtonHover(int Index);
    void ShowButtonPressed(int Index);
    void ShowButtonRaised(int Index);
    bool InRange(int iButton) const { return iButton >= 0 && iButton < ButtonCount(); }

    struct Button {
        int X = 0;
        QPixmap Normal;
        QPixmap Disabled;
        QString ToolTip;
        bool Enabled = true;
        bool Selected = false;
        bool Pressed = false;  // the normal picture sits one pixel right and down
    };
    struct SeparatorItem {
        int X = 0;
        int Height = 0;
    };

    std::vector<Button> buttons_;
    std::vector<SeparatorItem> separators_;
    int nextButtonX_ = ToolBarFirstX;
    bool hoverShown_ = false;
    int hoverButton_ = -1;
    bool hoverPressed_ = false;  // the frame's colours: sunken while a button is held
    int heldButton_ = -1;        // the button a mouse button went down on; it gets the moves
};
