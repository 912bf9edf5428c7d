/*
 * Runs Qt's colour dialog around the shared table in ColorDialog and converts between QColor and
 * stored values. ShowColorDialog copies the table into Qt's custom colours, shows the dialog, then
 * reads the table back.
 */
#include "controls/mColorDialog.h"

#include "controls/SystemColors.h"

#include <QColorDialog>

ColorDialogState ColorDialog;

QColor QColorFromValue(int32_t value)
{
    // Only the low 24 bits count, so a -1 left over from a cancelled dialog reads as white.
    return ColorFromValue(static_cast<uint32_t>(value));
}

int32_t ValueFromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // The result lies between 0 and 0xFFFFFF, which keeps -1 free as the mark for Cancel.
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

int32_t SystemColorValue(int index)
{
    return index >= 0 && index < CustomColorCount ? ValueFromQColor(SystemColor(index)) : 0;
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
    // Filled at most once from here, so edits made in one dialog survive to the next.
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
