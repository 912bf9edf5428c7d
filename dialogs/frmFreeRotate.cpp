/*
 * Takes three angles from text boxes and turns the current selection by them. The boxes start with
 * the angles kept in Settings; OK parses them, stores them there and passes the stored values on,
 * so the next opening offers them again. The dialog also filters its own boxes' events, to select
 * a box's text when it gains the focus.
 */
#include "dialogs/frmFreeRotate.h"

#include "core/mNumbers.h"
#include "core/mRotateMultiply.h"
#include "core/mSettings.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmFreeRotate::frmFreeRotate(QWidget* owner) : MarkerDialog(owner, QStringLiteral("Free Rotate..."), 2610, 1755)
{
    setObjectName(QStringLiteral("frmFreeRotate"));
    const char* axes[3] = {"X - Axis:", "Y - Axis:", "Z - Axis:"};
    for (int i = 0; i < 3; ++i) {
        // Positions are in twips: the rows stand at 240, 600 and 960, and each box begins 60
        // higher than its labels so that the text lines up.
        const double top = 240 + 360 * i;
        auto* axis = new QLabel(QString::fromLatin1(axes[i]), this);
        axis->setGeometry(TwipsRect(240, top, 615, 195));
        auto* degrees = new QLabel(QStringLiteral("degrees"), this);
        degrees->setGeometry(TwipsRect(1860, top, 675, 195));

        QLineEdit* box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QStringLiteral("txtRotate_%1").arg(i));
        box->setGeometry(TwipsRect(900, top - 60, 915, 285));
        // Enter goes round the boxes and never reaches OK.
        const int next = (i + 1) % 3;
        // The wrap gives 0 to 1, 1 to 2 and 2 back to 0. The target is looked up when the key is
        // pressed, so it does not matter that the next box has yet to be created here.
        box->installEventFilter(new NumericKeyFilter(box, true, true, [this, next] { txtRotate[next]->setFocus(); }));
        // Qt calls the filter installed last first, so the dialog sees each event before the key
        // filter does.
        box->installEventFilter(this);
        txtRotate[static_cast<size_t>(i)] = box;
    }
    btnOkay = AddButton(this, QStringLiteral("OK"), 480, 1380, 975, 315);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    btnCancel = AddButton(this, QStringLiteral("Cancel"), 1500, 1380, 975, 315);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOkay, &QPushButton::clicked, this, &frmFreeRotate::btnOkay_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmFreeRotate::btnCancel_Click);
    setTabOrder(txtRotate[0], txtRotate[1]);
    setTabOrder(txtRotate[1], txtRotate[2]);
    setTabOrder(txtRotate[2], btnOkay);
    setTabOrder(btnOkay, btnCancel);
    // The boxes must exist by now, since Form_Load writes to all three.
    Form_Load();
}

void frmFreeRotate::Form_Load()
{
    const Vec3& a = Settings.FreeRotateAngles;
    const float angles[3] = {a.X, a.Y, a.Z};
    for (size_t i = 0; i < 3; ++i) {
        txtRotate[i]->setText(QString::fromStdString(FormatNumber(angles[i])));
    }
    ShowMarker();
}

bool frmFreeRotate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 3; ++i) {
            if (watched == txtRotate[static_cast<size_t>(i)]) {
                txtRotate_GotFocus(i);
            }
        }
    }
    // The event is passed on even after the text was selected, so the box still handles its own
    // focus change.
    return MarkerDialog::eventFilter(watched, event);
}

void frmFreeRotate::txtRotate_GotFocus(int Index)
{
    txtRotate[static_cast<size_t>(Index)]->selectAll();
}

void frmFreeRotate::btnOkay_Click()
{
    // The angles are stored before the turn, and the turn uses the stored values, so what is
    // remembered is what was applied.
    Settings.FreeRotateAngles = ReadFreeRotateAngles(
        {txtRotate[0]->text().toStdString(), txtRotate[1]->text().toStdString(), txtRotate[2]->text().toStdString()});
    FreeRotateSelection(Settings.FreeRotateAngles);
    close();
}

void frmFreeRotate::btnCancel_Click()
{
    // Settings is not written, so edited angles are dropped and the earlier ones return at the
    // next opening.
    close();
}
