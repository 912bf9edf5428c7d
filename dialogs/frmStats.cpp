/*
 * Shows object counts as a stack of titled panels, each row holding a caption, a coloured bar and
 * a number. The constructor walks StatGroups() to create the panels and labels and files each
 * row's labels under its element index; Form_Load then computes the counts and sets texts and bar
 * lengths through those same indexes. FormHeight adds up the same steps as the constructor's
 * running top, so the two have to change together.
 */
#include "dialogs/frmStats.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"
#include "controls/ucContainer.h"
#include "core/mNumbers.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

struct RowLook {
    int Index;
    const char* Caption;
    uint32_t Colour;  // R + 256 G + 65536 B
};

// Red sits in the lowest byte: Rgb(0, 128, 0) gives 256 * 128 = 32768. An argument above 255 would
// spill into the next channel.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r + 256 * g + 65536 * b; }

// The rows in the order they stand, group by group (the groups of StatGroups()).
const RowLook Rows[] = {
    {StatTriangles, "Total:", Rgb(0, 255, 0)},
    {StatTrianglesVisible, "Visible:", Rgb(0, 128, 0)},
    {StatVertices, "Total Vertices:", Rgb(0, 64, 0)},
    {StatPolygons, "Total:", Rgb(0, 0, 255)},
    {StatPolygonsInvisible, "Invisible:", Rgb(128, 128, 255)},
    {StatPolygonsTransparent, "Transparent:", Rgb(128, 128, 255)},
    {StatPolygonsGlobal, "Global Coords:", Rgb(0, 0, 128)},
    {StatPolygonsLocal, "Local Coords:", Rgb(0, 0, 128)},
    {StatBrushes, "Total:", Rgb(255, 0, 0)},
    {StatBoxes, "Box:", Rgb(128, 0, 0)},
    {StatCones, "Cone:", Rgb(128, 0, 0)},
    {StatSpheres, "Sphere:", Rgb(128, 0, 0)},
    {StatTexturesTotal, "Total:", Rgb(0, 255, 255)},
    {StatTexturesUsed, "Used:", Rgb(0, 128, 128)},
};

// An index with no entry gets the first row's caption and colour, so the returned reference always
// points into the static table.
const RowLook& LookOf(int index)
{
    for (const RowLook& r : Rows) {
        if (r.Index == index) {
            return r;
        }
    }
    return Rows[0];
}

// Layout in twips: groups stacked down the form, one row every RowPitch.
constexpr double Margin = 120;
constexpr double GroupWidth = 6615;
constexpr double RowTop = 300;
constexpr double RowPitch = 255;
constexpr double RowHeight = 195;
constexpr double GroupGap = 120;
constexpr double ValueWidth = 960;
constexpr double ButtonWidth = 975;
constexpr double ButtonHeight = 315;

// Three rows need 300 + 3 * 255 + 60 = 1125 twips, the last 60 being space below the rows.
double GroupHeight(const StatGroup& g) { return RowTop + RowPitch * static_cast<double>(g.Rows.size()) + 60; }

double FormHeight()
{
    double h = Margin;
    for (const StatGroup& g : StatGroups()) {
        h += GroupHeight(g) + GroupGap;
    }
    return h + ButtonHeight + Margin;
}

}  // namespace

frmStats::frmStats(QWidget* owner, int32_t textureCount)
    : ToolDialog(owner, QStringLiteral("Object Statistics..."), GroupWidth + 2 * Margin, FormHeight()),
      textureCount_(textureCount)
{
    setObjectName(QStringLiteral("frmStats"));
    setFont(ControlFont(false));
    double top = Margin;
    for (size_t g = 0; g < StatGroups().size(); ++g) {
        const StatGroup& group = StatGroups()[g];
        auto* panel = new ucContainer(this);
        panel->setObjectName(QStringLiteral("ctrGroup_%1").arg(g));
        panel->Title(QString::fromLatin1(group.Header));
        panel->setGeometry(TwipsRect(Margin, top, GroupWidth, GroupHeight(group)));
        // ctrGroup has four slots, which limits StatGroups() to four groups.
        ctrGroup[g] = panel;
        double rowTop = RowTop;
        for (int index : group.Rows) {
            const RowLook& look = LookOf(index);
            auto* caption = new QLabel(QString::fromLatin1(look.Caption), panel);
            // Starting 15 twips higher and standing 30 taller than the bar keeps the caption
            // centred on it: both have their middle at rowTop + 97.5.
            caption->setGeometry(TwipsRect(60, rowTop - 15, BarLeft - 75, RowHeight + 30));
            auto* bar = new QLabel(panel);
            bar->setObjectName(QStringLiteral("lblGraph_%1").arg(index));
            // Without this the label would not paint the Window colour set below, and the bar
            // would not show.
            bar->setAutoFillBackground(true);
            QPalette colour = bar->palette();
            colour.setColor(QPalette::Window, ColorFromValue(look.Colour));
            bar->setPalette(colour);
            bar->setGeometry(TwipsRect(BarLeft, rowTop, BarWidth, RowHeight));
            auto* value = new QLabel(panel);
            value->setObjectName(QStringLiteral("lblValue_%1").arg(index));
            value->setGeometry(TwipsRect(BarLeft + BarWidth + 60, rowTop - 15, ValueWidth, RowHeight + 30));
            lblGraph[static_cast<size_t>(index)] = bar;
            lblValue[static_cast<size_t>(index)] = value;
            rowTop += RowPitch;
        }
        top += GroupHeight(group) + GroupGap;
    }
    btnOkay = AddButton(this, QStringLiteral("OK"), Margin + GroupWidth - ButtonWidth, top, ButtonWidth, ButtonHeight);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    connect(btnOkay, &QPushButton::clicked, this, &frmStats::btnOkay_Click);
    Form_Load();
}

void frmStats::Form_Load()
{
    const ObjectStats stats = ComputeObjectStats(Scene.Brushes, textureCount_);
    const auto widths = StatBarWidths(stats, BarWidth);
    for (size_t i = 0; i < lblValue.size(); ++i) {
        QLabel* bar = lblGraph[i];
        QLabel* value = lblValue[i];
        // Slots that no group lists have no labels and are passed over.
        if (!bar || !value) {
            continue;
        }
        value->setText(FormatCount(stats.Count[i]));
        // Only the left edge of this rectangle is used; the row's y and the bar's height stay as
        // the constructor set them.
        const QRect full = TwipsRect(BarLeft, 0, BarWidth, 0);
        // The widths come in twips: at 15 twips to the pixel, a full bar of 4515 becomes 301
        // pixels wide.
        const int width = static_cast<int>(RoundHalfEven(TwipsToPixels(widths[i])));
        bar->setGeometry(full.left(), bar->y(), width, bar->height());
        // A count whose bar rounds to no width shows just its number, 4 pixels right of where the
        // bar would start.
        bar->setVisible(width > 0);
        value->move(full.left() + width + 4, value->y());
    }
}

void frmStats::btnOkay_Click()
{
    accept();
}
