// The property panel: the brush identification, texture mapping and special flagging
// panels, kept in line with the selection. Its handlers write the user's edits straight
// into the faces and brushes, without an undo snapshot.
//
// The check boxes' and scroll bars' handlers also run when the program sets a value, as
// a user's click does; UpdatePropertyPanel disables each check box before it sets its
// value, and every handler writes only while its check box is enabled.
#include "editor/frmMain.h"
#include "editor/PanelControls.h"

#include "controls/ControlPaint.h"
#include "controls/ucContainer.h"
#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mPropertyPanel.h"
#include "core/mSettings.h"
#include "render/mViewRefresh.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cfloat>

namespace {

// The carriage return's character code. The boxes' OnEnter callbacks pass it on, so the KeyPress
// handlers keep their own test of the key and ignore other keys.
constexpr int16_t KeyEnter = 13;

// The caption is read as UTF-8 because some captions hold a degree sign. `align` gives the
// horizontal part alone; vertical centring is added here. The panel becomes the label's Qt parent
// and so deletes it.
QLabel* MakeLabel(QWidget* panel, const char* caption, const TwipsRect& place, Qt::Alignment align, bool enabled)
{
    auto* label = new QLabel(QString::fromUtf8(caption), panel);
    label->setFont(ControlFont(false));
    label->setGeometry(TwipsRectToPixels(place));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setEnabled(enabled);
    return label;
}

PanelTextBox* MakeTextBox(QWidget* panel, const char* text, const TwipsRect& place, bool enabled)
{
    auto* box = new PanelTextBox(QString::fromUtf8(text), panel);
    box->setFont(ControlFont(false));
    box->setGeometry(TwipsRectToPixels(place));
    box->setEnabled(enabled);
    return box;
}

PanelCheckBox* MakeCheckBox(QWidget* panel, const char* caption, const TwipsRect& place)
{
    auto* box = new PanelCheckBox(QString::fromUtf8(caption), panel);
    box->setFont(ControlFont(false));
    box->setGeometry(TwipsRectToPixels(place));
    return box;
}

// Builds a horizontal bar from 0 to `maximum` that starts disabled; the click handler of the check
// box it belongs to enables it.
QScrollBar* MakeScrollBar(QWidget* panel, int maximum, int pageStep, const TwipsRect& place)
{
    auto* bar = new QScrollBar(Qt::Horizontal, panel);
    bar->setGeometry(TwipsRectToPixels(place));
    bar->setRange(0, maximum);
    bar->setPageStep(pageStep);
    bar->setSingleStep(1);
    // With tracking, valueChanged comes during a drag and not just when the thumb is released. The
    // Scroll handlers depend on that to write while the thumb is still held.
    bar->setTracking(true);
    // The keyboard never stays on the bar: it belongs to the views.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setEnabled(false);
    return bar;
}

// Offsets and repeats as the boxes show them: the general format, "." whatever the locale.
QString PanelNumber(float x)
{
    QString text = QString::fromStdString(FormatSingleGeneral(x));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

// The box's number as a 32-bit float; false when it is no finite one.
bool ReadPanelNumber(const PanelTextBox* box, float& value)
{
    const double x = ReadLeadingNumber(box->text().toStdString());
    // The range is tested on the double, before narrowing. For example 1e39 is a valid double but
    // lies beyond FLT_MAX (about 3.4e38), so it is refused and `value` keeps what the caller put
    // there.
    if (!InRange(x, -FLT_MAX, FLT_MAX)) {
        return false;
    }
    value = ToFloat32(x);
    return true;
}

// Goes through every brush of the scene, selected or not. The flip, mirror and rotation handlers
// use it, while the local coordinates, offset and repeat edits call RecalcTexCoordsOfSelected.
void ComputeAllTextureCoords()
{
    for (int32_t b = 0; b < BrushCount(); ++b) {
        ComputeTextureCoords(b);
    }
}

void RedrawPreview()
{
    // The step is a callable that may be unset; then there is no view to draw and the call is
    // skipped.
    if (RefreshSteps.Render3DView) {
        RefreshSteps.Render3DView();
    }
}

}  // namespace

// ---- Controls ------------------------------------------------------------------------------

void frmMain::CreatePropertyPanel()
{
    PropertyPanelControls& p = Panel;
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment left = Qt::AlignLeft;

    QWidget* ident = conProps[0];
    p.lblBrushName = MakeLabel(ident, "Name:", {60, 360, 495, 195}, right, true);
    p.txtBrushName = MakeTextBox(ident, "", {600, 300, 1455, 285}, true);
    p.lblBrushGroup = MakeLabel(ident, "Group:", {60, 720, 495, 195}, right, true);
    p.txtBrushGroup = MakeTextBox(ident, "", {600, 660, 1455, 285}, true);

    QWidget* mapping = conProps[1];
    p.chkFlipped = MakeCheckBox(mapping, "Flipped", {120, 300, 855, 195});
    p.chkMirrored = MakeCheckBox(mapping, "Mirrored", {120, 600, 915, 195});
    p.chkRotate = MakeCheckBox(mapping, "Rotated", {120, 900, 915, 195});
    // The bar's value is the rotation in whole degrees, 0 to 360, with a page step of 15. It goes
    // into the faces' TextureRotation as it is.
    p.hsRotate = MakeScrollBar(mapping, 360, 15, {420, 1140, 1635, 255});
    p.lblRotate = MakeLabel(mapping, "0°", {420, 1440, 1635, 195}, centre, false);
    p.chkTexLocal = MakeCheckBox(mapping, "Local Coordinates", {120, 1800, 1635, 195});
    const char* offsetCaptions[2] = {"Offset X:", "Offset Y:"};
    const char* repeatCaptions[2] = {"Repeat X:", "Repeat Y:"};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        // Each pair's rows lie 300 twips apart: the offset labels at 2160 and 2460, the repeat
        // labels at 2820 and 3120. Index 0 is X and index 1 is Y, as the key handlers expect.
        p.lblOffset[k] = MakeLabel(mapping, offsetCaptions[i], {480, 2160 + 300 * i, 615, 195}, left, false);
        p.txtTextureOffset[k] = MakeTextBox(mapping, "0", {1140, 2100 + 300 * i, 915, 285}, false);
        p.lblRepeat[k] = MakeLabel(mapping, repeatCaptions[i], {360, 2820 + 300 * i, 735, 195}, left, false);
        p.txtTextureRepeat[k] = MakeTextBox(mapping, "1", {1140, 2760 + 300 * i, 915, 285}, false);
    }

    QWidget* flags = conProps[2];
    p.chkFlagInvisible = MakeCheckBox(flags, "Invisible", {120, 360, 915, 195});
    p.chkFlagSmooth = MakeCheckBox(flags, "Smooth", {120, 660, 915, 195});
    p.chkFlagTransparent = MakeCheckBox(flags, "Transparent", {120, 960, 1215, 195});
    // The bar's value is a percentage, 0 to 100, and is stored in the faces' Transparency without
    // conversion.
    p.hsTransparent = MakeScrollBar(flags, 100, 5, {420, 1200, 1635, 255});
    p.lblTransparent = MakeLabel(flags, "0%", {420, 1500, 1635, 195}, centre, false);

    // ---- the handlers
    p.txtBrushGroup->OnEnter = [this] { return txtBrushGroup_KeyPress(KeyEnter); };
    p.txtBrushGroup->OnLostFocus = [this] { txtBrushGroup_LostFocus(); };
    for (int16_t i = 0; i < 2; ++i) {
        // `i` is captured by value because the callback runs long after the loop has ended; a
        // reference to it would dangle.
        p.txtTextureOffset[static_cast<size_t>(i)]->OnEnter = [this, i] {
            txtTextureOffset_KeyPress(i, KeyEnter);
            return false;
        };
        p.txtTextureRepeat[static_cast<size_t>(i)]->OnEnter = [this, i] {
            txtTextureRepeat_KeyPress(i, KeyEnter);
            return false;
        };
    }
    const auto onClick = [this](PanelCheckBox* box, void (frmMain::*handler)()) {
        // Qt sends stateChanged when the state really changes, whether by a click or from code.
        // The handlers therefore have to tell the two apart themselves, by the box's enabled
        // state.
        connect(box, &QCheckBox::stateChanged, this, [this, handler] { (this->*handler)(); });
    };
    onClick(p.chkFlipped, &frmMain::chkFlipped_Click);
    onClick(p.chkMirrored, &frmMain::chkMirrored_Click);
    onClick(p.chkRotate, &frmMain::chkRotate_Click);
    onClick(p.chkTexLocal, &frmMain::chkTexLocal_Click);
    onClick(p.chkFlagInvisible, &frmMain::chkFlagInvisible_Click);
    onClick(p.chkFlagSmooth, &frmMain::chkFlagSmooth_Click);
    onClick(p.chkFlagTransparent, &frmMain::chkFlagTransparent_Click);
    // A drag of the thumb is the bar's Scroll, every other change its Change.
    connect(p.hsRotate, &QScrollBar::valueChanged, this,
            [this] { Panel.hsRotate->isSliderDown() ? hsRotate_Scroll() : hsRotate_Change(); });
    connect(p.hsTransparent, &QScrollBar::valueChanged, this,
            [this] { Panel.hsTransparent->isSliderDown() ? hsTransparent_Scroll() : hsTransparent_Change(); });
}

// Marks the scene as modified and then refreshes the command states, so that they are worked out
// with the flag already set. Handlers that end in RefreshAll set the flag directly instead.
void frmMain::MarkPanelEdit()
{
    Settings.SceneModified = true;
    UpdateCommandStates();
}

// ---- Brush identification ------------------------------------------------------------------

bool frmMain::txtBrushGroup_KeyPress(int16_t KeyAscii)
{
    if (KeyAscii != KeyEnter) {
        return false;
    }
    SetGroupOfSelected(Panel.txtBrushGroup->text().toStdString());
    if (CountSelectedBrushes() > 0) {
        MarkPanelEdit();
    }
    SetKeyboardFocus();
    return true;
}

// Writes nothing: a group name typed without Enter is not applied, and the keyboard just goes
// back.
void frmMain::txtBrushGroup_LostFocus()
{
    SetKeyboardFocus();
}

// ---- Flags ---------------------------------------------------------------------------------

void frmMain::chkFlagInvisible_Click()
{
    SetKeyboardFocus();
    if (!Panel.chkFlagInvisible->isEnabled()) {
        return;
    }
    const bool invisible = Panel.chkFlagInvisible->Value() != 0;
    // ForEachPanelTarget returns how many faces it wrote. With none written the scene is not
    // marked as modified, though the refresh still runs.
    if (ForEachPanelTarget([&](Face& f) { f.Invisible = invisible; }) > 0) {
        Settings.SceneModified = true;
    }
    RefreshAll();
}

void frmMain::chkFlagSmooth_Click()
{
    SetKeyboardFocus();
    if (!Panel.chkFlagSmooth->isEnabled()) {
        return;
    }
    // Keeps the check box's number itself, where the Invisible handler reduces it to true or
    // false.
    const auto smooth = static_cast<uint8_t>(Panel.chkFlagSmooth->Value());
    if (ForEachPanelTarget([&](Face& f) { f.Smooth = smooth; }) > 0) {
        Settings.SceneModified = true;
    }
    RefreshAll();
}

void frmMain::chkFlagTransparent_Click()
{
    SetKeyboardFocus();
    const bool on = Panel.chkFlagTransparent->Value() != 0;
    // Done before the enabled test, so that the bar and its label also follow a value set by
    // UpdatePropertyPanel.
    Panel.hsTransparent->setEnabled(on);
    Panel.lblTransparent->setEnabled(on);
    if (!on) {
        Panel.lblTransparent->clear();
    }
    // Ticking writes nothing: the bar writes once it moves.
    if (Panel.chkFlagTransparent->isEnabled() && !on) {
        if (ForEachPanelTarget([](Face& f) { f.Transparency = 0; }) > 0) {
            Settings.SceneModified = true;
        }
        RefreshAll();
    }
}

void frmMain::hsTransparent_Change()
{
    // This also stops the change that UpdatePropertyPanel causes when it moves the bar, since the
    // check box is disabled at that moment. Without the test, merely selecting a face would write
    // to it and mark the scene as modified.
    if (!Panel.chkFlagTransparent->isEnabled() || Panel.chkFlagTransparent->Value() == 0) {
        return;
    }
    const int value = Panel.hsTransparent->value();
    Panel.lblTransparent->setText(QString::number(value) + QStringLiteral("%"));
    if (ForEachPanelTarget([&](Face& f) { f.Transparency = value; }) > 0) {
        Settings.SceneModified = true;
    }
    RefreshAll();
}

void frmMain::hsTransparent_Scroll()
{
    hsTransparent_Change();
}

// ---- Texture mapping -----------------------------------------------------------------------

void frmMain::chkTexLocal_Click()
{
    SetKeyboardFocus();
    const bool on = Panel.chkTexLocal->Value() != 0;
    // The four boxes and their labels follow the tick even when the program sets it, so this comes
    // before the enabled test.
    for (size_t i = 0; i < 2; ++i) {
        Panel.lblOffset[i]->setEnabled(on);
        Panel.lblRepeat[i]->setEnabled(on);
        Panel.txtTextureOffset[i]->setEnabled(on);
        Panel.txtTextureRepeat[i]->setEnabled(on);
    }
    if (!Panel.chkTexLocal->isEnabled()) {
        return;
    }
    int32_t written = 0;
    // The flag and the coordinates worked out from it go into one edit, so they are accepted or
    // refused together. On refusal the panel has already been refilled; if that turns the tick
    // back, this handler runs again with the box disabled and resets the text boxes' enabled
    // state.
    if (!TryMappingEdit([&] {
            written = ForEachPanelTarget([&](Face& f) { f.LocalCoords = on; });
            RecalcTexCoordsOfSelected();
        })) {
        return;
    }
    if (written > 0) {
        Settings.SceneModified = true;
    }
    RefreshAll();
}

void frmMain::txtTextureOffset_KeyPress(int16_t Index, int16_t KeyAscii)
{
    // The index is checked before it reaches the two-element arrays. It also picks the face's
    // member: 0 for X, 1 for Y.
    if (KeyAscii == KeyEnter && Index >= 0 && Index <= 1) {
        MappingBox_Enter(Panel.txtTextureOffset[static_cast<size_t>(Index)], Index == 0 ? &Face::OffsetX : &Face::OffsetY);
    }
}

void frmMain::txtTextureRepeat_KeyPress(int16_t Index, int16_t KeyAscii)
{
    if (KeyAscii == KeyEnter && Index >= 0 && Index <= 1) {
        MappingBox_Enter(Panel.txtTextureRepeat[static_cast<size_t>(Index)], Index == 0 ? &Face::RepeatX : &Face::RepeatY);
    }
}

// Shared by the offset and repeat boxes; `field` is the Face member to write. Typing 0.5 into the
// first repeat box and pressing Enter puts 0.5 into RepeatX of each target face and recalculates
// the selection. A refused number or edit leaves the faces alone and puts the values in force back
// into the boxes.
void frmMain::MappingBox_Enter(const PanelTextBox* box, float Face::*field)
{
    if (!Panel.chkTexLocal->isEnabled()) {
        return;
    }
    float value = 0.0f;
    int32_t written = 0;
    // A number beyond a 32-bit float is refused like one whose coordinates would be.
    if (!ReadPanelNumber(box, value)) {
        UpdatePropertyPanel();
    } else if (TryMappingEdit([&] {
                   written = ForEachPanelTarget([&](Face& f) { f.*field = value; });
                   RecalcTexCoordsOfSelected();
               })) {
        if (written > 0) {
            Settings.SceneModified = true;
        }
        RefreshAll();
    }
    SetKeyboardFocus();
}

// Runs `edit`, which must do both the writing and the recalculation, and returns whether it
// stands. After false the callers must not use what the edit counted, and the controls may have
// changed under them, because the refill runs click handlers.
bool frmMain::TryMappingEdit(const std::function<void()>& edit)
{
    if (TryPanelMappingEdit(edit)) {
        return true;
    }
    // Refused as a whole: the controls show the values still in force.
    UpdatePropertyPanel();
    return false;
}

void frmMain::chkFlipped_Click()
{
    SetKeyboardFocus();
    if (!Panel.chkFlipped->isEnabled()) {
        return;
    }
    const bool flipped = Panel.chkFlipped->Value() != 0;
    bool wrote = false;
    if (!TryMappingEdit([&] {
            wrote = ForEachPanelTarget([&](Face& f) { f.Flipped = flipped; }) > 0;
            // The coordinates are derived from the mapping fields, so the faces have to be written
            // first.
            ComputeAllTextureCoords();
        })) {
        return;
    }
    RedrawPreview();
    if (wrote) {
        MarkPanelEdit();
    }
}

void frmMain::chkMirrored_Click()
{
    SetKeyboardFocus();
    if (!Panel.chkMirrored->isEnabled()) {
        return;
    }
    const bool mirrored = Panel.chkMirrored->Value() != 0;
    bool wrote = false;
    if (!TryMappingEdit([&] {
            wrote = ForEachPanelTarget([&](Face& f) { f.Mirrored = mirrored; }) > 0;
            ComputeAllTextureCoords();
        })) {
        return;
    }
    RedrawPreview();
    if (wrote) {
        MarkPanelEdit();
    }
}

// Ticking writes the bar's present value at once, so with the bar at 90 the faces turn to 90
// degrees. Unticking moves the bar to 0 and writes that. When the program sets the box, just the
// bar's and label's state change.
void frmMain::chkRotate_Click()
{
    SetKeyboardFocus();
    const bool on = Panel.chkRotate->Value() != 0;
    Panel.hsRotate->setEnabled(on);
    Panel.lblRotate->setEnabled(on);
    if (!Panel.chkRotate->isEnabled()) {
        Panel.lblRotate->clear();
        return;
    }
    if (on) {
        hsRotate_Change();
    } else if (Panel.hsRotate->value() != 0) {
        {
            // Quiet, or the bar's own change would write a second time.
            const QSignalBlocker quiet(Panel.hsRotate);
            Panel.hsRotate->setValue(0);
        }
        hsRotate_Change();
    }
    // The bar can be enabled again here although the box was unticked. If unticking at 45 is
    // refused, the refill ticks the box, which enables the bar, and moves it back to 45;
    // hsRotate_Change then shows "45°", which must stay. If the edit was accepted the bar is
    // disabled and the "0°" is cleared.
    if (!Panel.hsRotate->isEnabled()) {
        Panel.lblRotate->clear();
    }
}

void frmMain::hsRotate_Change()
{
    if (!Panel.chkRotate->isEnabled()) {
        return;
    }
    const int value = Panel.hsRotate->value();
    Panel.lblRotate->setText(QString::number(value) + QStringLiteral("°"));
    bool wrote = false;
    if (!TryMappingEdit([&] {
            wrote = ForEachPanelTarget([&](Face& f) { f.TextureRotation = value; }) > 0;
            ComputeAllTextureCoords();
        })) {
        // The filling moves the bar only to a rotation above 0 that all faces share.
        const PanelFill fill = ReadPanelFill();
        // Example: the faces are at 0, and a move of the bar to 30 is refused. The refill unticks
        // the box but leaves the bar at 30, so it is set to 0 here. The blocker is needed because
        // the box is enabled again by now, and the move would start another edit.
        if (fill.Rotated == CheckClear) {
            const QSignalBlocker quiet(Panel.hsRotate);
            Panel.hsRotate->setValue(0);
        }
        // The label already shows the refused number and has to be set back to the bar's. With the
        // bar disabled it stays blank, as chkRotate_Click left it.
        if (Panel.hsRotate->isEnabled()) {
            Panel.lblRotate->setText(QString::number(Panel.hsRotate->value()) + QStringLiteral("°"));
        }
        return;
    }
    RedrawPreview();
    if (wrote) {
        MarkPanelEdit();
    }
}

void frmMain::hsRotate_Scroll()
{
    hsRotate_Change();
}

// ---- Filling -------------------------------------------------------------------------------

void frmMain::UpdatePropertyPanel()
{
    PropertyPanelControls& p = Panel;
    const PanelFill fill = ReadPanelFill();
    const std::array<PanelCheckBox*, 7> boxes = {p.chkFlipped,       p.chkMirrored,   p.chkRotate,
                                                 p.chkTexLocal,      p.chkFlagInvisible, p.chkFlagSmooth,
                                                 p.chkFlagTransparent};

    if (fill.SelectedBrushes == 0) {
        p.txtBrushName->clear();
        p.txtBrushName->setEnabled(false);
        p.txtBrushGroup->clear();
        p.txtBrushGroup->setEnabled(false);
        p.lblBrushName->setEnabled(false);
        p.lblBrushGroup->setEnabled(false);
        for (PanelCheckBox* box : boxes) {
            // Disabling has to come before clearing; the other way round, the handlers would take
            // the clearing for a user's edit.
            box->setEnabled(false);
            box->SetValue(CheckClear);
        }
        return;
    }

    p.txtBrushGroup->setEnabled(true);
    p.lblBrushGroup->setEnabled(true);
    // FirstBrush is used as an index only after the empty selection has returned above.
    const Brush& first = Scene.Brushes[static_cast<size_t>(fill.FirstBrush)];
    if (fill.SelectedBrushes == 1) {
        // The name is shown but cannot be edited here, for one brush or several. The group box
        // stays enabled in both cases, as a group can be given to many brushes at once.
        p.txtBrushName->setEnabled(false);
        p.lblBrushName->setEnabled(true);
        p.txtBrushName->setText(QString::fromStdString(first.Name));
        p.txtBrushGroup->setText(QString::fromStdString(first.Group));
    } else {
        p.txtBrushName->setEnabled(false);
        p.lblBrushName->setEnabled(false);
        p.txtBrushName->setText(QStringLiteral("*Multiple Brushes*"));
        p.txtBrushGroup->setText(fill.GroupsMixed ? QStringLiteral("*Multiple Groups*")
                                                  : QString::fromStdString(first.Group));
    }

    p.chkFlipped->setEnabled(false);
    p.chkMirrored->setEnabled(false);
    p.chkRotate->setEnabled(false);
    p.chkFlipped->SetValue(fill.Flipped);
    p.chkMirrored->SetValue(fill.Mirrored);
    p.chkRotate->SetValue(fill.Rotated);
    // The bar is moved while chkRotate is still disabled, so hsRotate_Change returns without
    // writing. If the faces share no rotation above 0 the bar stays where it is.
    if (fill.Rotated == CheckTicked) {
        p.hsRotate->setValue(fill.TextureRotation);
    }
    // Enabling a box changes no state and so runs no click handler. From here on, changes count as
    // the user's.
    p.chkFlipped->setEnabled(true);
    p.chkMirrored->setEnabled(true);
    p.chkRotate->setEnabled(true);

    p.chkTexLocal->setEnabled(false);
    p.chkTexLocal->SetValue(fill.LocalCoords);
    // Setting these texts writes no faces, because the boxes act on Enter.
    p.txtTextureOffset[0]->setText(PanelNumber(fill.OffsetX));
    p.txtTextureOffset[1]->setText(PanelNumber(fill.OffsetY));
    p.txtTextureRepeat[0]->setText(PanelNumber(fill.RepeatX));
    p.txtTextureRepeat[1]->setText(PanelNumber(fill.RepeatY));
    p.chkTexLocal->setEnabled(true);

    p.chkFlagInvisible->setEnabled(false);
    p.chkFlagSmooth->setEnabled(false);
    p.chkFlagTransparent->setEnabled(false);
    p.chkFlagInvisible->SetValue(fill.Invisible);
    p.chkFlagSmooth->SetValue(fill.Smooth);
    p.chkFlagTransparent->SetValue(fill.Transparent);
    // As with the rotation, the bar has to move before its check box is enabled again; otherwise
    // hsTransparent_Change would write the value back to the faces and mark the scene as modified.
    if (fill.Transparent == CheckTicked) {
        p.hsTransparent->setValue(fill.Transparency);
    }
    p.chkFlagInvisible->setEnabled(true);
    p.chkFlagSmooth->setEnabled(true);
    p.chkFlagTransparent->setEnabled(true);
}
