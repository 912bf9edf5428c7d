// The frame of the two modeless tool dialogs that show the rotation marker while they
// are open (free rotate and multiply). Loading one shows the marker, moved first to the
// centre of the selection when AutoSetRotationMarker is on; its unload runs once, on
// the first way the dialog is closed (OK, Cancel, the close box, the owner's shut-down),
// and hides the marker unless the other marker dialog is still open.
#pragma once

#include "dialogs/ToolDialog.h"

#include <cstdint>

// Marker dialogs loaded and not unloaded yet. Set by MarkerDialog only; tests reset it.
struct MarkerDialogState {
    int32_t Open = 0;
};

extern MarkerDialogState MarkerDialogs;

class MarkerDialog : public ToolDialog {
    Q_OBJECT
public:
    MarkerDialog(QWidget* owner, const QString& caption, double clientWidth, double clientHeight);
    // A dialog deleted with its owner is no longer counted open; its unload does not run.
    ~MarkerDialog() override;

    // True once the unload has run; such a dialog is on its way out and must not be
    // brought forward again.
    bool Unloaded() const { return unloaded_; }

    // Every way of closing ends here; the first runs Form_Unload.
    void done(int result) override;

protected:
    // The load steps both dialogs share: the marker placed and shown, the views redrawn.
    void ShowMarker();

private:
    // The marker hidden unless the other dialog is open, then RefreshAll.
    void Form_Unload();

    bool counted_ = false;
    bool unloaded_ = false;
};
