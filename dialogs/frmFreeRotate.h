// The free rotate dialog: turns the selected brushes by any angles about X, Y and Z
// around the rotation marker. Modeless; the selection may change while it is open, and
// OK turns whatever is selected then.
#pragma once

#include "dialogs/MarkerDialog.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmFreeRotate : public MarkerDialog {
    Q_OBJECT
public:
    // Builds the form and runs Form_Load.
    explicit frmFreeRotate(QWidget* owner);

    void Form_Load();
    void btnOkay_Click();
    void btnCancel_Click();

    std::array<QLineEdit*, 3> txtRotate{};
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtRotate_GotFocus(int Index);
};
