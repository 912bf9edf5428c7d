// The about box: the program's name and version, the GL driver in use, and the web link.
#pragma once

#include "dialogs/ToolDialog.h"

#include <QPixmap>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class ucContainer;

// The link the about box shows, and the address it opens.
inline constexpr const char* AboutLinkText = "Quillform on the web";
inline constexpr const char* AboutLinkTarget = "https://www.example.org/quillform/";

class frmAbout : public ToolDialog {
    Q_OBJECT
public:
    // `openLink` opens an address through the desktop (the window's ShellOpen).
    frmAbout(QWidget* owner, std::function<void(const std::string&)> openLink);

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
    std::function<void(const std::string&)> openLink_;
};

// The banner artwork, 460 x 150 pixels, drawn here rather than shipped as a file.
QPixmap DrawAboutBanner();
