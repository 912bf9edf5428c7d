#include "dialogs/MarkerDialog.h"

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "core/mSettings.h"
#include "render/mViewRefresh.h"

#include <QFont>

MarkerDialogState MarkerDialogs;

MarkerDialog::MarkerDialog(QWidget* owner, const QString& caption, double clientWidth, double clientHeight)
    : ToolDialog(owner, caption, clientWidth, clientHeight)
{
    // The control sizes are laid out for this face and size.
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setPointSizeF(8.25);
    setFont(face);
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
