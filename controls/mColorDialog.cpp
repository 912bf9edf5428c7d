#include "controls/mColorDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>

ColorDialogState ColorDialog;

QColor QColorFromValue(int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t ValueFromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

int32_t SystemColorValue(int index)
{
    const QPalette palette = QApplication::palette();
    const auto active = [&](QPalette::ColorRole role) { return ValueFromQColor(palette.color(QPalette::Active, role)); };
    const auto inactive = [&](QPalette::ColorRole role) {
        return ValueFromQColor(palette.color(QPalette::Inactive, role));
    };
    switch (index) {
    case 0:  // scroll bar
        return active(QPalette::Mid);
    case 1:  // desktop: no role of its own
        return 0x808000;
    case 2:  // active caption
        return active(QPalette::Highlight);
    case 3:  // inactive caption
        return inactive(QPalette::Highlight);
    case 4:  // menu
        return active(QPalette::Window);
    case 5:  // window
        return active(QPalette::Base);
    case 6:  // window frame: no role of its own
        return 0x000000;
    case 7:  // menu text
        return active(QPalette::WindowText);
    case 8:  // window text
        return active(QPalette::Text);
    case 9:  // caption text
        return active(QPalette::HighlightedText);
    case 10:  // active border
    case 11:  // inactive border
    case 15:  // button face
        return active(QPalette::Button);
    case 12:  // application workspace: no role of its own
        return 0x808080;
    case 13:
        return active(QPalette::Highlight);
    case 14:
        return active(QPalette::HighlightedText);
    default:
        return 0;
    }
}

void InitCustomColors()
{
    for (int i = 0; i < CustomColorCount; ++i) {
        ColorDialog.CustomColors[static_cast<size_t>(i)] = SystemColorValue(i);
    }
    ColorDialog.CustomColorsReady = true;
}

bool ShowColorDialog(int32_t& color, bool anyColor, bool fullOpen, bool preventFullOpen, QWidget* owner)
{
    (void)anyColor;
    (void)fullOpen;
    (void)preventFullOpen;
    if (!ColorDialog.CustomColorsReady) {
        InitCustomColors();
    }
    for (int i = 0; i < CustomColorCount; ++i) {
        QColorDialog::setCustomColor(i, QColorFromValue(ColorDialog.CustomColors[static_cast<size_t>(i)]));
    }
    QColorDialog dialog(QColorFromValue(color), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The dialog edits the table itself, OK or not.
    for (int i = 0; i < CustomColorCount; ++i) {
        ColorDialog.CustomColors[static_cast<size_t>(i)] = ValueFromQColor(QColorDialog::customColor(i));
    }
    color = ok ? ValueFromQColor(dialog.currentColor()) : -1;
    return ok;
}
