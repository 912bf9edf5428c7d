/*
 * Asks for a side count and stores it when it is accepted. The box opens with the last accepted
 * count; OK or Enter parses and checks the text, and a good value goes to Settings and closes the
 * dialog, while a refused one brings a notice and puts the old count back.
 */
#include "dialogs/frmArbitrarySize.h"

#include "controls/ControlPaint.h"

#include "core/mSettings.h"
#include "core/mSideCount.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmArbitrarySize::frmArbitrarySize(QWidget* owner) : ToolDialog(owner, QStringLiteral("Arbitrarily Sided..."), 1995, 915)
{
    setObjectName(QStringLiteral("frmArbitrarySize"));
    setFont(ControlFont(false));
    auto* label = new QLabel(QStringLiteral("Number of Sides:"), this);
    label->setGeometry(TwipsRect(120, 180, 1215, 195));
    // The designed place is narrow for this font; one pixel less keeps the colon.
    QFont small = font();
    small.setPixelSize(small.pixelSize() - 1);
    label->setFont(small);
    txtSides = new QLineEdit(this);
    txtSides->setObjectName(QStringLiteral("txtSides"));
    // Two characters are enough for the upper limit of 64, but 0 to 2 and 65 to 99 still fit, so
    // OK has to check the range.
    txtSides->setMaxLength(2);
    txtSides->setGeometry(TwipsRect(1380, 120, 495, 285));
    // Enter runs the same handler as the OK button.
    txtSides->installEventFilter(new NumericKeyFilter(txtSides, false, false, [this] { btnOkay_Click(); }));
    btnOkay = AddButton(this, QStringLiteral("OK"), 900, 540, 975, 315);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    connect(btnOkay, &QPushButton::clicked, this, &frmArbitrarySize::btnOkay_Click);
    Form_Load();
}

void frmArbitrarySize::Form_Load()
{
    ShowLastAccepted();
}

void frmArbitrarySize::ShowLastAccepted()
{
    txtSides->setText(QString::number(Settings.ArbitrarySides));
    // With everything selected, the next key typed replaces the old count.
    txtSides->selectAll();
}

void frmArbitrarySize::btnOkay_Click()
{
    const int32_t n = ReadSideCount(txtSides->text().toStdString());
    if (SideCountAccepted(n)) {
        // Both settings change together and only after the check, so a refused entry such as 70
        // leaves them untouched.
        Settings.ArbitrarySides = static_cast<int16_t>(n);
        Settings.SideCount = static_cast<int16_t>(n);
        accept();
        return;
    }
    ShowMessageBox("Notice: Number of Sides out of Range!\r\n"
                   "A brush can have a minimum of 3 Sides or a maximum of 64 Sides.",
                   "Notice!", MsgButtons::OK, MsgIcon::Information, this);
    ShowLastAccepted();
}
