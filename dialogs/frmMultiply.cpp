/*
 * Runs the dialog that multiplies the selected brushes with a move and a rotation per copy. Each
 * of its two rows has six boxes: elements 0 to 2 hold the change per copy, 3 to 5 the final
 * destination, and the row's toggle picks which half can be typed in. A text change in any box
 * leads to UpdateMultiplyFields, which recomputes both rows from the count while Updating blocks
 * the handlers. Form_Load fills the boxes from Settings; OK writes them back, multiplies and
 * closes.
 */
#include "dialogs/frmMultiply.h"

#include "controls/ControlPaint.h"
#include "core/mMath3D.h"
#include "core/mNumbers.h"
#include "core/mRotateMultiply.h"
#include "core/mSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {

// Layout values are in twips. Columns lie 960 apart, so boxes 915 wide leave a gap of 45.
constexpr double BoxWidth = 915;
constexpr double BoxHeight = 285;
constexpr double PerCopyLefts[3] = {780, 1740, 2700};
constexpr double FinalLefts[3] = {4800, 5760, 6720};
constexpr double MoveTop = 720;
constexpr double RotateTop = 1080;

// The parent widget owns the label and deletes it, so callers may drop the pointer.
QLabel* AddLabel(QWidget* parent, const char* text, const QRect& place)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(place);
    return label;
}

// The X, Y and Z headings centred over a group's columns.
void AddAxisHeadings(QWidget* parent, const double (&lefts)[3])
{
    const char* axes[3] = {"X", "Y", "Z"};
    for (size_t i = 0; i < 3; ++i) {
        AddLabel(parent, axes[i], ToolDialog::TwipsRect(lefts[i], 420, BoxWidth, 195))->setAlignment(Qt::AlignHCenter);
    }
}

}  // namespace

frmMultiply::frmMultiply(QWidget* owner) : MarkerDialog(owner, QStringLiteral("Multiply..."), 7755, 2595)
{
    setObjectName(QStringLiteral("frmMultiply"));
    AddLabel(this, "Change per Count...", TwipsRect(120, 120, 3255, 195))->setFont(ControlFont(true));
    AddLabel(this, "Final Destination...", TwipsRect(4020, 120, 3255, 195))->setFont(ControlFont(true));
    AddAxisHeadings(this, PerCopyLefts);
    AddAxisHeadings(this, FinalLefts);
    AddLabel(this, "Move", TwipsRect(120, MoveTop, 615, 195));
    AddLabel(this, "Rotate", TwipsRect(120, RotateTop, 615, 195));
    AddLabel(this, "Position", TwipsRect(4020, MoveTop, 735, 195));
    AddLabel(this, "Rotation", TwipsRect(4020, RotateTop, 735, 195));
    AddLabel(this, "Count", TwipsRect(6060, 1680, 615, 195));

    // Builds one row in element order: i = 1 lands at PerCopyLefts[1], 1740, and i = 4 at
    // FinalLefts[1], 5760. The code that reads and enables the boxes relies on this split at 3.
    const auto addRow = [this](std::array<QLineEdit*, 6>& row, const char* name, double top) {
        for (size_t i = 0; i < 6; ++i) {
            const double left = i < 3 ? PerCopyLefts[i] : FinalLefts[i - 3];
            QLineEdit* box = new QLineEdit(QStringLiteral("0"), this);
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            box->setGeometry(TwipsRect(left, top, BoxWidth, BoxHeight));
            // Matches the toggles, which start unchecked: the per-copy half is open, the final
            // half locked.
            box->setEnabled(i < 3);
            // The filter is a child of its box and is deleted with it.
            box->installEventFilter(new NumericKeyFilter(box, true, true, nullptr));
            // textChanged also fires for setText, not just for typing, so without the Updating
            // test the handler would call itself through UpdateRow.
            connect(box, &QLineEdit::textChanged, this, [this] {
                if (!Updating) {
                    UpdateMultiplyFields();
                }
            });
            row[i] = box;
        }
    };
    addRow(txtMove, "txtMove", MoveTop);
    addRow(txtRotate, "txtRotate", RotateTop);

    txtCount = new QLineEdit(QStringLiteral("0"), this);
    txtCount->setObjectName(QStringLiteral("txtCount"));
    txtCount->setGeometry(TwipsRect(6720, 1680, BoxWidth, BoxHeight));
    // The two-character limit also holds for pasted text, which the key filter lets through.
    txtCount->setMaxLength(2);
    txtCount->installEventFilter(new NumericKeyFilter(txtCount, false, false, nullptr));
    connect(txtCount, &QLineEdit::textChanged, this, [this] {
        if (!Updating) {
            UpdateMultiplyFields();
        }
    });

    btnOkay = AddButton(this, QStringLiteral("OK"), 5580, 2220, 975, 315);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    btnCancel = AddButton(this, QStringLiteral("Cancel"), 6600, 2220, 975, 315);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOkay, &QPushButton::clicked, this, &frmMultiply::btnOkay_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmMultiply::btnCancel_Click);
    for (int i = 0; i < 2; ++i) {
        QPushButton* toggle =
            AddButton(this, QStringLiteral(">"), 3660, i == 0 ? MoveTop : RotateTop, 315, BoxHeight);
        toggle->setObjectName(QStringLiteral("chkMode_%1").arg(i));
        toggle->setCheckable(true);
        // Captures i by value, since the handler runs long after the loop has ended.
        connect(toggle, &QPushButton::toggled, this, [this, i] { chkMode_Click(i); });
        chkMode[static_cast<size_t>(i)] = toggle;
    }

    // Tab visits the per-copy boxes of both rows before the final ones, unlike the creation order,
    // which goes row by row. Disabled boxes are skipped, so either mode gives a plain path to the
    // count.
    QWidget* order[] = {txtMove[0],   txtMove[1],   txtMove[2],   txtRotate[0], txtRotate[1], txtRotate[2],
                        txtMove[3],   txtMove[4],   txtMove[5],   txtRotate[3], txtRotate[4], txtRotate[5],
                        txtCount,     btnOkay,      btnCancel,    chkMode[0],   chkMode[1]};
    // Each call places one widget directly after the one before it, so the pairs must be chained
    // from the front.
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // Must come last: filling the boxes fires their handlers, and UpdateMultiplyFields reads both
    // rows, the count box and both toggles.
    Form_Load();
}

// The count is set first, so the rows are already worked out with the stored count when their
// values arrive. A box given the text it already holds emits nothing; a stored count of 0 matches
// the initial "0" and triggers no update.
void frmMultiply::Form_Load()
{
    // Each box that changes keeps the final boxes in step through its change handler.
    txtCount->setText(QString::number(Settings.MultiplyCount));
    const Vec3& move = Settings.MultiplyMove;
    const Vec3& rotate = Settings.MultiplyRotate;
    const float moves[3] = {move.X, move.Y, move.Z};
    const float rotates[3] = {rotate.X, rotate.Y, rotate.Z};
    for (size_t i = 0; i < 3; ++i) {
        txtMove[i]->setText(QString::fromStdString(FormatNumber(moves[i])));
    }
    for (size_t i = 0; i < 3; ++i) {
        txtRotate[i]->setText(QString::fromStdString(FormatNumber(rotates[i])));
    }
    ShowMarker();
}

void frmMultiply::chkMode_Click(int Index)
{
    std::array<QLineEdit*, 6>& row = Index == 0 ? txtMove : txtRotate;
    const bool finalMode = chkMode[static_cast<size_t>(Index)]->isChecked();
    for (size_t i = 0; i < 6; ++i) {
        // Enables the half that belongs to the mode: in final mode i = 4 gives true == true,
        // enabled, and i = 1 gives false == true, disabled. No text changes here, so switching
        // modes recomputes nothing.
        row[i]->setEnabled((i >= 3) == finalMode);
    }
}

// Copies the row's texts out, lets UpdateMultiplyRow work on them for the given count and mode,
// then writes the results back.
void frmMultiply::UpdateRow(std::array<QLineEdit*, 6>& row, double count, bool finalMode)
{
    MultiplyRowTexts texts;
    for (size_t i = 0; i < 6; ++i) {
        texts[i] = row[i]->text().toStdString();
    }
    UpdateMultiplyRow(texts, count, finalMode);
    for (size_t i = 0; i < 6; ++i) {
        const QString text = QString::fromStdString(texts[i]);
        // setText moves the cursor to the end and drops the box's edit history, so a box whose
        // text is unchanged, such as the one being typed in, is left alone.
        if (row[i]->text() != text) {
            row[i]->setText(text);
        }
    }
}

void frmMultiply::UpdateMultiplyFields()
{
    // Stays true across both rows, because each setText calls the handlers at once. It must be
    // cleared again at the end, or later typing would update nothing.
    Updating = true;
    const double n = MultiplyFieldCount(txtCount->text().toStdString());
    UpdateRow(txtMove, n, chkMode[0]->isChecked());
    UpdateRow(txtRotate, n, chkMode[1]->isChecked());
    Updating = false;
}

void frmMultiply::btnOkay_Click()
{
    // The per-copy boxes only: in final-destination mode they hold what was derived.
    const auto read = [](const std::array<QLineEdit*, 6>& row) {
        const auto value = [&row](size_t i) { return ReadDialogSingle(row[i]->text().toStdString()); };
        return MakeVector(value(0), value(1), value(2));
    };
    const int16_t count = ReadMultiplyCount(txtCount->text().toStdString());
    // Kept in Settings so that the next Form_Load shows the same values.
    Settings.MultiplyMove = read(txtMove);
    Settings.MultiplyRotate = read(txtRotate);
    Settings.MultiplyCount = count;
    // Comes before close(), whose unload may hide the rotation marker.
    MultiplySelection(count, Settings.MultiplyMove, Settings.MultiplyRotate);
    close();
}

// Leaves the stored move, rotation and count as they were; the marker is still dealt with, as
// close() ends in done().
void frmMultiply::btnCancel_Click()
{
    close();
}
