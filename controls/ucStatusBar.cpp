/*
 * Computes where the status fields go and paints them. LayoutStatusFields divides the width into
 * slots, StatusFieldPlaces turns the slots into text rectangles and separator lines, and
 * paintEvent draws those. Nothing of the layout is stored: FieldPlaces works it out from fields_
 * and the current size at each call, so a resize needs no extra step. Changes to fields_ only
 * request a repaint.
 */
#include "controls/ucStatusBar.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"

#include <QPainter>

// ---- Geometry -------------------------------------------------------------------------

std::vector<StatusFieldSlot> LayoutStatusFields(const std::vector<int>& minWidths, int width)
{
    const size_t count = minWidths.size();
    std::vector<StatusFieldSlot> fieldSlots(count);
    if (count == 0) {
        return fieldSlots;
    }
    // Every field but the first against the right edge, at its minimum width.
    int left = width;
    // Stopping at 1 keeps the unsigned index from wrapping, and the early return above keeps count
    // - 1 valid. For minimum widths 50, 40 and 30 in a width of 200, field 2 gets left 164 and
    // width 36, field 1 left 118 and width 46, and 118 remain for field 0.
    for (size_t i = count - 1; i >= 1; --i) {
        fieldSlots[i].Width = minWidths[i] + StatusFieldPadding;
        left -= fieldSlots[i].Width;
        fieldSlots[i].Left = left;
    }
    // Field 0 takes the rest, or its minimum and then everything is packed from the left.
    if (left >= minWidths[0]) {
        fieldSlots[0].Width = left;
    } else {
        // With the same fields in a width of 130 only 48 remain, less than 50. Field 0 then takes
        // 56, field 1 starts at 56 and field 2 at 102, ending at 138, 8 pixels past the edge.
        // Field 0's Left stays at its default 0.
        fieldSlots[0].Width = minWidths[0] + StatusFieldPadding;
        for (size_t i = 1; i < count; ++i) {
            fieldSlots[i].Left = fieldSlots[i - 1].Left + fieldSlots[i - 1].Width;
        }
    }
    return fieldSlots;
}

std::vector<StatusFieldGeometry> StatusFieldPlaces(const std::vector<int>& minWidths, int width, int height,
                                                   int textHeight)
{
    const std::vector<StatusFieldSlot> fieldSlots = LayoutStatusFields(minWidths, width);
    std::vector<StatusFieldGeometry> places(fieldSlots.size());
    for (size_t i = 0; i < fieldSlots.size(); ++i) {
        const StatusFieldSlot& slot = fieldSlots[i];
        StatusFieldGeometry& g = places[i];
        // The width can come out as zero or negative, for example when field 0 has a minimum of 0
        // and no room is left; paintEvent skips the text then.
        g.Text = QRect(slot.Left, StatusFieldTop, slot.Width - StatusFieldPadding, textHeight);
        g.Separated = i + 1 < fieldSlots.size();
        if (g.Separated) {
            const int end = slot.Left + slot.Width;
            // Both lines stand inside the slot's 6 pixels of padding. For a slot from 0 to 118 the
            // text ends before 112, the dark line is at 114, the light one at 115 and the next
            // field starts at 118.
            g.Dark = QLine(end - 4, StatusSeparatorTop, end - 4, height);
            g.Light = QLine(end - 3, StatusSeparatorTop, end - 3, height);
        }
    }
    return places;
}

QLine StatusBarBorder(int width)
{
    return QLine(0, 0, width, 0);
}

// ---- Control --------------------------------------------------------------------------

ucStatusBar::ucStatusBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the height is set here; the width stays what QWidget gave it.
    resize(width(), StatusBarDesignHeight);
}

QSize ucStatusBar::sizeHint() const
{
    // Wide enough for every field at its minimum width.
    int width = 0;
    for (const Field& field : fields_) {
        width += field.MinWidth + StatusFieldPadding;
    }
    return QSize(width, StatusBarDesignHeight);
}

void ucStatusBar::CreateField(int MinWidth, int Alignment, bool Bold)
{
    // Fields are numbered in the order they are created, starting at 0, and that number is what
    // the other calls take.
    fields_.push_back({.MinWidth = MinWidth, .Alignment = Alignment, .Bold = Bold, .Text = QString()});
    update();
}

void ucStatusBar::UpdateField(int iField, const QString& sMsg)
{
    if (!InRange(iField)) {
        return;
    }
    fields_[static_cast<size_t>(iField)].Text = sMsg;
    update();
}

void ucStatusBar::BoldField(int iField, bool Bold)
{
    if (!InRange(iField)) {
        return;
    }
    fields_[static_cast<size_t>(iField)].Bold = Bold;
    update();
}

QString ucStatusBar::FieldText(int iField) const
{
    return InRange(iField) ? fields_[static_cast<size_t>(iField)].Text : QString();
}

int ucStatusBar::FieldAlignment(int iField) const
{
    return InRange(iField) ? fields_[static_cast<size_t>(iField)].Alignment : 0;
}

bool ucStatusBar::FieldBold(int iField) const
{
    return InRange(iField) && fields_[static_cast<size_t>(iField)].Bold;
}

int ucStatusBar::TextHeight() const
{
    // One band height for all fields: the bold font's, which is never the smaller.
    return TextBandHeight(ControlFont(true), StatusFieldDesignHeight);
}

std::vector<StatusFieldGeometry> ucStatusBar::FieldPlaces() const
{
    std::vector<int> minWidths;
    minWidths.reserve(fields_.size());
    for (const Field& field : fields_) {
        minWidths.push_back(field.MinWidth);
    }
    // The places come back in the order of fields_, which lets paintEvent use one index for both.
    return StatusFieldPlaces(minWidths, width(), height(), TextHeight());
}

void ucStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColor(COLOR_3DFACE));
    DrawControlLine(painter, StatusBarBorder(width()), SystemColor(COLOR_3DHIGHLIGHT));
    const std::vector<StatusFieldGeometry> places = FieldPlaces();
    painter.setPen(SystemColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < places.size(); ++i) {
        const StatusFieldGeometry& g = places[i];
        // Separators are drawn before the check for empty text, so a field without text keeps its
        // own.
        if (g.Separated) {
            DrawControlLine(painter, g.Dark, SystemColor(COLOR_3DDKSHADOW));
            DrawControlLine(painter, g.Light, SystemColor(COLOR_3DHIGHLIGHT));
        }
        const Field& field = fields_[i];
        if (field.Text.isEmpty() || g.Text.width() <= 0) {
            continue;
        }
        painter.setFont(ControlFont(field.Bold));
        // The clip keeps long text inside its field. Without the restore it would still be in
        // force for the next field and cut off its separator lines.
        painter.save();
        painter.setClipRect(g.Text);
        painter.drawText(g.Text, static_cast<int>(HorizontalAlignment(field.Alignment) | Qt::AlignTop), field.Text);
        painter.restore();
    }
}
