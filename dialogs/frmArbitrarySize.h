// The arbitrary side count dialog: asks for the side count of the brushes created next,
// 3 to 64. The close box leaves without a change.
#pragma once

#include "dialogs/ToolDialog.h"

class QLineEdit;
class QPushButton;

class frmArbitrarySize : public ToolDialog {
    Q_OBJECT
public:
    explicit frmArbitrarySize(QWidget* owner);

    void Form_Load();
    void btnOkay_Click();

    QLineEdit* txtSides = nullptr;
    QPushButton* btnOkay = nullptr;

private:
    void ShowLastAccepted();
};
