// The main window's layout as a pure computation: where the panes, the depth gauge, the
// texture list and the split handle go for a client size, a layout value and the split
// fractions, all in twips. frmMainLayout.cpp applies the result to the window.
#pragma once

#include <QRect>

#include <array>
#include <cstdint>

struct TwipsRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// A twips rectangle on the screen: each edge is rounded to a pixel, not each size, so
// the 30-twip gaps between panes stay 1 to 3 pixels wide.
QRect TwipsRectToPixels(const TwipsRect& r);

// The elements' own values the layout reads; design values by default.
struct LayoutElements {
    int32_t DepthWidth = 795;         // pbDepth: width and top are kept
    int32_t DepthTop = 900;
    int32_t StatusBarHeight = 330;
    int32_t TextureListLeft = 2160;   // TextureList: left and height are kept
    int32_t TextureListHeight = 1365;
    int32_t PanelWidth = 2115;        // conProps(0)
    int32_t PaneLeft = 2160;          // pbOpenGL's left and top, the pane origin
    int32_t PaneTop = 900;
    int32_t HandleSize = 390;         // shpViewPos, square
};

// The panes by their place in MainLayout::Panes.
enum MainPane : int { PanePreview = 0, PaneTopView = 1, PaneLeftView = 2, PaneFrontView = 3 };

struct PanePlace {
    bool Shown = false;  // placed at Rect and shown; otherwise hidden where it is
    TwipsRect Rect;
};

struct MainLayout {
    int32_t AreaW = 0;  // the pane area
    int32_t AreaH = 0;
    TwipsRect Depth;
    TwipsRect TextureList;
    bool PanesPlaced = false;  // false for a layout value that names no layout
    std::array<PanePlace, 4> Panes{};
    bool HandleMoved = false;  // only the four-way layout moves the handle
    int32_t HandleLeft = 0;
    int32_t HandleTop = 0;
};

// The pane area of a client innerWidth x innerHeight (twips).
int32_t PaneAreaWidth(int32_t innerWidth, const LayoutElements& e);
int32_t PaneAreaHeight(int32_t innerHeight, const LayoutElements& e);

MainLayout ComputeMainLayout(int32_t innerWidth, int32_t innerHeight, int16_t layout, float splitX, float splitY,
                             const LayoutElements& e = {});

// The split fractions for the pointer at (x, y) twips: its offset from the pane origin
// over the pane area, held within 0..1. A fraction whose pane side is 0 has no meaning
// and keeps its old value.
void SplitFromPoint(double x, double y, int32_t areaW, int32_t areaH, const LayoutElements& e, float& splitX,
                    float& splitY);
