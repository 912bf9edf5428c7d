// The multiply dialog: makes copies of the selected brushes, copy i moved by i times a
// per-copy offset and then turned by i times a per-copy angle about the rotation marker.
// The change is given per copy or as the last copy's destination; the two triples of
// boxes of each row are kept in step. Modeless, like the free rotate dialog.
#pragma once

#include "dialogs/MarkerDialog.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmMultiply : public MarkerDialog {
    Q_OBJECT
public:
    // Builds the form and runs Form_Load.
    explicit frmMultiply(QWidget* owner);

    void Form_Load();
    void btnOkay_Click();
    void btnCancel_Click();
    void chkMode_Click(int Index);

    // Boxes 0 to 2 per copy, 3 to 5 the last copy's.
    std::array<QLineEdit*, 6> txtMove{};
    std::array<QLineEdit*, 6> txtRotate{};
    QLineEdit* txtCount = nullptr;
    // Down: that row is given by its final boxes.
    std::array<QPushButton*, 2> chkMode{};
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateMultiplyFields();
    void UpdateRow(std::array<QLineEdit*, 6>& row, double count, bool finalMode);

    // Set while the dialog rewrites its own boxes, so that their change handlers wait.
    bool Updating = false;
};
