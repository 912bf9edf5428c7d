#include "dialogs/MarkerDialog.h"

#include "controls/ControlPaint.h"
#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "core/mSettings.h"
#include "render/mViewRefresh.h"

MarkerDialogState MarkerDialogs;

MarkerDialog::MarkerDialog(QWidget* owner, const QString& caption, double clientWidth, double clientHeight)
    : ToolDialog(owner, caption, clientWidth, clientHeight)
{
    // The design's widths fit the controls' font, not a point size at this screen's dpi.
    setFont(ControlFont(false));
}

MarkerDialog::~MarkerDialog()
{
    if (counted_) {
        --MarkerDialogs.Open;
    }
}

void MarkerDialog::ShowMarker()
{
    if (Settings.AutoSetRotationMarker) {
        Vec3 min, max;
        GetSelectionBounds(min, max);
        Settings.RotationMarker = VectorMidpoint(min, max);
    }
    if (!counted_) {
        counted_ = true;
        ++MarkerDialogs.Open;
    }
    Settings.ShowRotationMarker = true;
    RefreshAllViews();
}

void MarkerDialog::done(int result)
{
    // Closing runs done() again from inside QDialog::done; only the first call unloads.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void MarkerDialog::Form_Unload()
{
    if (counted_) {
        counted_ = false;
        --MarkerDialogs.Open;
    }
    // The other marker dialog may still be open and turning about the marker.
    Settings.ShowRotationMarker = MarkerDialogs.Open > 0;
    if (CoreServices.RefreshAll) {
        CoreServices.RefreshAll();
    }
}
