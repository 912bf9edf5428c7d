// The tab strip: a row of tabs with text titles in which the selected tab stands higher,
// has a slanted right edge and opens into the page below through a gap in the base line.
// The strip knows no pages: the owner shows the clicked tab's page on TabClick. The
// geometry is kept in twips, as designed; every measure is a whole number of pixels.
#pragma once

#include <QLine>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

// ---- Geometry (twips) -----------------------------------------------------------------

inline constexpr int TabBaseLineY = 360;
inline constexpr int TabTitleDesignHeight = 195;
inline constexpr int TabStripDesignHeight = 375;

struct TabPlace {
    QPoint Title;       // top left of the title band
    int TitleWidth = 0;
    bool LeftShown = true;  // hidden right after the selected tab, behind its slant
    QLine Left;         // COLOR_3DHIGHLIGHT
    QLine Top;          // COLOR_3DHIGHLIGHT
    QLine Right;        // COLOR_3DDKSHADOW when straight, COLOR_3DSHADOW when slanted
    bool Slanted = false;
};
struct TabStripGeometry {
    std::vector<TabPlace> Tabs;
    bool BorderLeftShown = false;
    QLine BorderLeft;   // the base line left of the gap
    QLine BorderRight;  // the base line right of the gap (all of it when no tab is selected)
};
// titleWidths: the padded titles' widths; selectedTab may name no tab (then no gap).
TabStripGeometry LayoutTabStrip(const std::vector<int>& titleWidths, int selectedTab, int width);

// ---- Control --------------------------------------------------------------------------

class ucTabHead : public QWidget {
    Q_OBJECT
public:
    explicit ucTabHead(QWidget* parent = nullptr);

    // Appends tab TabCount titled " " + sTitle + " "; its width is measured now.
    void AddTab(const QString& sTitle);

    int TabCount() const { return static_cast<int>(titles_.size()); }
    // The strip as it is laid out now, in twips.
    TabStripGeometry Layout() const;
    // The tab whose title holds point (pixels), or -1.
    int TabAt(QPoint point) const;

    QSize sizeHint() const override;

signals:
    // A tab's title was clicked (also the selected one's); it is selected already, and
    // the strip is drawn again after the handlers return.
    void TabClick(int lTab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int TitleHeightTwips() const;

    std::vector<QString> titles_;  // padded
    std::vector<int> widths_;      // twips, measured once
    int selectedTab_ = 0;
    int pressedTab_ = -1;
};
