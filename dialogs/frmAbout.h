// The about box: the program's name and version, the GL driver in use, and the web link.
#pragma once

#include "dialogs/ToolDialog.h"

#include <QPixmap>

#include <string>

class QLabel;
class QPushButton;
class ucContainer;

class frmAbout : public ToolDialog {
    Q_OBJECT
public:
    // The link shows `linkTarget` and opens it through the desktop.
    frmAbout(QWidget* owner, std::string linkTarget);

    void Form_Load();
    void btnOkay_Click();
    void lblUrl_Click();

    QLabel* picBanner = nullptr;
    QLabel* lblAppTitle = nullptr;
    QLabel* lblAppVersion = nullptr;
    QLabel* lblUrl = nullptr;
    ucContainer* ctrRenderer = nullptr;
    QLabel* lblVendor = nullptr;
    QLabel* lblRenderer = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnOkay = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string linkTarget_;
};

// The banner artwork, 460 x 150 pixels, drawn here rather than shipped as a file.
QPixmap DrawAboutBanner();
