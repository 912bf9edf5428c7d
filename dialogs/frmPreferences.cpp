/*
 * Lets the user edit the general options, colour scheme, keyboard map and warnings on four tab
 * pages. The pages work on the widgets and on the lists ColorItems and KeyItems; Okay and Apply
 * gather and check them in ApplyPreferences, then store and save them and call the host. Reset
 * Defaults differs, as it changes the settings straight away and leaves done() to notify the host.
 * The list pages show ten rows through a scroll bar, row r standing for item value + r. A key is
 * captured through a focus box outside the visible area, with Capturing and CaptureIndex as the
 * shared state.
 */
#include "dialogs/frmPreferences.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"
#include "controls/mColorDialog.h"
#include "controls/mFileDialog.h"
#include "controls/ucContainer.h"
#include "controls/ucTabContainer.h"
#include "controls/ucTabHead.h"
#include "core/ProgramFolder.h"
#include "core/mNumbers.h"
#include "core/mSettingsFile.h"
#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <string>
#include <utility>

namespace {

struct PreferencesDialogState {
    // When set, it is asked for the colour in place of the colour dialog.
    PreferencesColorHook PickColor;
};

PreferencesDialogState State;

QRect Place(int left, int top, int width, int height) { return ToolDialog::TwipsRect(left, top, width, height); }

// A label that reports a left click released inside it: the rows of the two lists.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    // Qt keeps sending mouse events to the widget where the button went down, so a release can
    // come from outside the label. The rectangle test lets the user drag off a row to take the
    // click back. OnClick is tested because calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
            OnClick();
        }
    }
};

// The focus holder below the visible client area: it receives the key of a capture, Tab
// and Escape included, so that nothing else of the dialog sees them.
class FocusBox : public QWidget {
public:
    explicit FocusBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    std::function<void(QKeyEvent*)> OnKey;
    // Asked at each press of Tab or Backtab: true makes it an ordinary key, false or an unset
    // function lets it move the focus.
    std::function<bool()> TakesTab;

protected:
    // Overridden here and not in keyPressEvent, because QWidget::event turns Tab into a focus
    // change before keyPressEvent would see it.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            // Other keys are consumed whether or not a capture is running; pbFocus_KeyDown ignores
            // them when there is none.
            if (!tab || (TakesTab && TakesTab())) {
                if (OnKey) {
                    OnKey(key);
                }
                key->accept();
                return true;
            }
        }
        return QWidget::event(event);
    }
};

// One of the dialog's buttons, none of them a default; the place is in twips.
QPushButton* MakeButton(ToolDialog* dialog, QWidget* parent, const char* caption, const QString& name, int left,
                        int top, int width, int height)
{
    QPushButton* button = dialog->AddButton(parent, QString::fromUtf8(caption), left, top, width, height);
    button->setObjectName(name);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* caption, QRect place, Qt::Alignment alignment = Qt::AlignLeft,
                  bool bold = false)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// Changes the palette only. The background shows on labels that have autoFillBackground turned on,
// as the colour swatches and lblPressKey do.
void SetBackground(QLabel* label, const QColor& back, const QColor& text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

// Below 11 entries the list fits: the bar rests at 0, disabled.
void SetListScrollBar(QScrollBar* bar, int count)
{
    if (count < frmPreferences::VisibleRows + 1) {
        bar->setValue(0);
        bar->setEnabled(false);
    } else {
        // The maximum is the top item of the last full view: 25 entries give 15, so the ten rows
        // then show items 15 to 24.
        bar->setMaximum(count - frmPreferences::VisibleRows);
        bar->setEnabled(true);
    }
}

QScrollBar* MakeListScrollBar(QWidget* parent, const QString& name)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setGeometry(Place(6510, 600, 255, 3045));
    // Empty until SetListScrollBar gets the length of the list.
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(true);  // the rows follow the thumb while it is dragged
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// The frame around a list and its header cells, as both list pages have them.
void MakeListFrame(QWidget* page, const char* nameHeader, const char* valueHeader)
{
    auto* frame = new QLabel(page);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(Place(240, 300, 6555, 3375));
    // The widths are differences of left edges, so that neighbouring cells meet exactly; the last
    // cell sits above the scroll bar.
    const std::pair<const char*, QRect> cells[] = {{nameHeader, Place(270, 330, 3945 - 270, 255)},
                                                   {valueHeader, Place(3945, 330, 6510 - 3945, 255)},
                                                   {"", Place(6510, 330, 255, 255)}};
    for (const auto& [caption, place] : cells) {
        QLabel* cell = MakeLabel(page, caption, place, Qt::AlignHCenter, true);
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
}

// The ten rows of a list page: the entry's name right-aligned, its value beside it; a
// click on either reports the row.
using ListRow = std::array<QLabel*, frmPreferences::VisibleRows>;
// The two name patterns hold a %1 that takes the row number. The labels are only made here; their
// texts and colours come from the page's refresh method, which must run again whenever the list or
// the scroll position changes.
void MakeListRows(QWidget* page, const char* titleName, const char* valueName, ListRow& titles, ListRow& values,
                  const std::function<void(int)>& onClick)
{
    for (int r = 0; r < frmPreferences::VisibleRows; ++r) {
        auto* title = new ClickLabel(page);
        title->setObjectName(QString::fromUtf8(titleName).arg(r));
        // Rows are 300 twips apart: row 0 starts at 660 and row 9 at 3360, ending at 3555, within
        // the frame that ends at 3675.
        title->setGeometry(Place(300, 660 + 300 * r, 3615, 195));
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new ClickLabel(page);
        value->setObjectName(QString::fromUtf8(valueName).arg(r));
        value->setGeometry(Place(3960, 660 + 300 * r, 2475, 195));
        // Both labels of a row get the same handler. It holds copies of r and onClick, as it
        // outlives this loop and the caller's function object.
        title->OnClick = value->OnClick = [onClick, r] { onClick(r); };
        titles[static_cast<size_t>(r)] = title;
        values[static_cast<size_t>(r)] = value;
    }
}

// Gives -1 for a button that is not in the array, an index on which the click handlers do nothing.
template <size_t N>
int IndexOf(const std::array<QPushButton*, N>& buttons, const QObject* sender)
{
    for (size_t i = 0; i < N; ++i) {
        if (buttons[i] == sender) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* const ColorSchemeFilter = "Quillform Color Schemes (*.qfcs)|*.qfcs";
const char* const KeyMapFilter = "Quillform Keyboard Maps (*.qfkm)|*.qfkm";

// The callers use path only when this returns true. The file title, filter index and flags are
// needed for the call alone and go no further.
bool AskSavePath(QWidget* owner, const char* title, const char* filter, const char* extension, std::string& path)
{
    std::string fileTitle;
    int32_t filterIndex = 1;
    int32_t flags = 0;
    return ShowSaveDialog(path, fileTitle, /*bOverwritePrompt=*/true, filter, filterIndex, ProgramFolder(), title,
                          extension, owner, flags);
}

bool AskOpenPath(QWidget* owner, const char* title, const char* filter, const char* extension, std::string& path)
{
    std::string fileTitle;
    bool readOnly = false;
    int32_t filterIndex = 1;
    int32_t flags = 0;
    return ShowOpenDialog(path, fileTitle, /*bFileMustExist=*/true, readOnly, /*bHideReadOnly=*/true, filter,
                          filterIndex, ProgramFolder(), title, extension, owner, flags);
}

void ShowError(QWidget* owner, const char* text)
{
    ShowMessageBox(text, "Error!", MsgButtons::OK, MsgIcon::Exclamation, owner);
}

}  // namespace

// An empty hook brings the normal colour dialog back.
void SetPreferencesColorHook(PreferencesColorHook hook) { State.PickColor = std::move(hook); }

// Returns only when the dialog has closed; exec() runs its event loop here, so the dialog can live
// on the stack.
void ShowPreferences(QWidget* owner, PreferencesHost host)
{
    frmPreferences dialog(owner, std::move(host));
    dialog.exec();
}

// ---- Form --------------------------------------------------------------------------

frmPreferences::frmPreferences(QWidget* owner, PreferencesHost host)
    : ToolDialog(owner, QStringLiteral("Preferences..."), 7275, 5115), host_(std::move(host))
{
    setObjectName(QStringLiteral("frmPreferences"));
    setFont(ControlFont(false));
    // Form_Load fills the widgets through their member pointers, so they must all exist by then.
    BuildForm();
    Form_Load();
}

frmPreferences::~frmPreferences() = default;

void frmPreferences::BuildForm()
{
    // First in the tab order, so it holds the focus when the dialog opens.
    auto* focus = new FocusBox(this);
    focus->setObjectName(QStringLiteral("pbFocus"));
    // The client area is 5115 twips high, so a top of 5760 keeps the box out of sight while it can
    // still hold the focus.
    focus->setGeometry(Place(120, 5760, 375, 315));
    focus->OnKey = [this](QKeyEvent* event) {
        const int code = VirtualKeyFromQt(event->key(), static_cast<int>(event->modifiers()));
        if (code != VirtualKeyNone) {  // an unknown key is no key: the capture goes on
            pbFocus_KeyDown(static_cast<int16_t>(code), static_cast<int>(event->modifiers()));
        }
    };
    // Outside a capture Tab has to go on moving the focus, or the user could not leave this box by
    // keyboard.
    focus->TakesTab = [this] { return Capturing; };
    pbFocus = focus;

    tmrBlinker = new QTimer(this);
    tmrBlinker->setObjectName(QStringLiteral("tmrBlinker"));
    // One colour phase lasts 250 ms, so the prompt goes through a full blink twice a second.
    tmrBlinker->setInterval(250);
    connect(tmrBlinker, &QTimer::timeout, this, [this] { tmrBlinker_Timer(); });

    TabHeader = new ucTabHead(this);
    TabHeader->setObjectName(QStringLiteral("TabHeader"));
    TabHeader->setGeometry(Place(120, 120, 7035, 375));
    connect(TabHeader, &ucTabHead::TabClick, this, [this](int tab) { TabHeader_TabClick(tab); });
    // The pages share one rectangle; TabHeader_TabClick hides them all and shows the chosen one.
    for (size_t i = 0; i < ucTab.size(); ++i) {
        ucTab[i] = new ucTabContainer(this);
        ucTab[i]->setObjectName(QStringLiteral("ucTab_%1").arg(i));
        ucTab[i]->setGeometry(Place(120, 480, 7035, 4155));
    }
    BuildGeneralPage();
    BuildColorPage();
    BuildKeyPage();
    BuildWarningsPage();

    // The array index decides what a button does in btnMain_Click, while the order of creation
    // sets the tab order, which is why index 3 comes first.
    btnMain[3] = MakeButton(this, this, "Reset Defaults", QStringLiteral("btnMain_3"), 120, 4740, 1455, 315);
    btnMain[0] = MakeButton(this, this, "Okay", QStringLiteral("btnMain_0"), 4020, 4740, 975, 315);
    btnMain[1] = MakeButton(this, this, "Apply", QStringLiteral("btnMain_1"), 5040, 4740, 975, 315);
    btnMain[2] = MakeButton(this, this, "Cancel", QStringLiteral("btnMain_2"), 6120, 4740, 975, 315);
    for (QPushButton* button : btnMain) {
        connect(button, &QPushButton::clicked, this, [this, button] { btnMain_Click(IndexOf(btnMain, button)); });
    }
}

// The lists are built before the rows are refreshed, since the rows read them. The refresh calls
// are needed because a scroll bar that stays at 0 sends no valueChanged.
void frmPreferences::Form_Load()
{
    for (const char* title : {"General", "Color Scheme", "Keyboard Map", "Warnings"}) {
        TabHeader->AddTab(QString::fromUtf8(title));
    }
    LoadGeneralPreferences();
    LoadWarningPreferences();
    BuildColorSchemeList();
    BuildKeyMapList();
    TabHeader_TabClick(0);
    RefreshColorSchemeRows();
    RefreshKeyMapRows();
}

void frmPreferences::showEvent(QShowEvent* event)
{
    // The focus is set after the base class has handled the event, so that this choice is the last
    // one.
    ToolDialog::showEvent(event);
    pbFocus->setFocus(Qt::OtherFocusReason);
}

// Both accept() and reject() end here, so the host hears of a reset whether the dialog closes by
// Okay or Cancel. The flag is cleared before the call, so one reset is reported once.
void frmPreferences::done(int result)
{
    tmrBlinker->stop();
    if (resetDone_) {
        resetDone_ = false;
        if (host_.SyncAfterReset) {
            host_.SyncAfterReset();
        }
    }
    QDialog::done(result);
}

void frmPreferences::TabHeader_TabClick(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(ucTab.size())) {
        return;
    }
    for (ucTabContainer* page : ucTab) {
        page->hide();
    }
    ucTab[static_cast<size_t>(Index)]->show();
    currentPage_ = Index;
    // Leaving the page ends a capture; otherwise the next key would be assigned with no prompt in
    // sight.
    if (Capturing) {
        StopKeyCapture();
    }
}

void frmPreferences::btnMain_Click(int Index)
{
    bool ok = false;
    switch (Index) {
    case 0:
        ApplyPreferences(ok);
        // A refused value keeps the dialog open so that it can be corrected.
        if (ok) {
            accept();
        }
        break;
    case 1:
        ApplyPreferences(ok);
        break;
    case 2:
        reject();
        break;
    case 3: {
        // The rotation marker belongs to an open tool dialog, not to the preferences.
        const bool marker = Settings.ShowRotationMarker;
        // Acts on the live settings, not on the dialog's copies, and the dialog keeps no old
        // values for Cancel to put back. This branch does not call SaveSettings itself.
        InitGlobals();
        Settings.ShowRotationMarker = marker;
        resetDone_ = true;
        // The boxes and both lists are loaded anew, so edits not yet applied give way to the
        // defaults.
        LoadGeneralPreferences();
        LoadWarningPreferences();
        BuildColorSchemeList();
        BuildKeyMapList();
        RefreshColorSchemeRows();
        RefreshKeyMapRows();
        break;
    }
    default:
        break;
    }
}

// Ok becomes true only after everything has been stored. The range check comes before the first
// write, so a refused value leaves the settings as they were, the colour and key edits included.
void frmPreferences::ApplyPreferences(bool& Ok)
{
    Ok = false;
    const GeneralPreferences general = GatherGeneralPreferences();
    if (const std::optional<std::string> warning = FindRangeWarning(general)) {
        ShowMessageBox(*warning, "Warning!", MsgButtons::OK, MsgIcon::Exclamation, this);
        return;
    }
    StorePreferences(general, ColorItems, KeyItems);
    SaveSettings();
    // Called after StorePreferences, so that the host finds the new colours in place.
    if (host_.ApplyColorScheme) {
        host_.ApplyColorScheme();
    }
    Ok = true;
}

// ---- General and warnings pages ----------------------------------------------------

void frmPreferences::BuildGeneralPage()
{
    QWidget* page = ucTab[0];
    chkSetMarker = new QCheckBox(QStringLiteral("Automatically Set Rotation Marker Position"), page);
    chkSetMarker->setObjectName(QStringLiteral("chkSetMarker"));
    // Only the converted corner is used here; adjustSize then fits the box to its caption.
    chkSetMarker->move(Place(240, 300, 0, 0).topLeft());
    chkSetMarker->adjustSize();
    chkRememberWinPos = new QCheckBox(QStringLiteral("Remember Window Position on Exit"), page);
    chkRememberWinPos->setObjectName(QStringLiteral("chkRememberWinPos"));
    chkRememberWinPos->move(Place(240, 840, 0, 0).topLeft());
    chkRememberWinPos->adjustSize();

    // One row of the table below describes a titled panel with one edit box. Edit points at the
    // member that receives the finished box, and a null After means that no unit follows it.
    struct Box {
        const char* Title;
        QRect Place;
        const char* Before;
        const char* Name;
        int MaxLength;
        const char* After;
        QLineEdit** Edit;
    } boxes[] = {
        {"Snap to Grid", Place(240, 3240, 1575, 675), "Size:", "txtSnap2Grid", 5, nullptr, &txtSnap2Grid},
        {"Picker", Place(1920, 3240, 1575, 675), "Size:", "txtPickSize", 4, nullptr, &txtPickSize},
        {"Global Texture Scale", Place(4260, 3240, 2535, 675), "512 Pixels =", "txtGlobalSize", 6, "grid units",
         &txtGlobalSize},
    };
    for (const Box& box : boxes) {
        auto* panel = new ucContainer(page);
        panel->setGeometry(box.Place);
        panel->Title(QString::fromUtf8(box.Title));
        // From here on the positions are pixels inside the panel, not twips, and start below its
        // title.
        const int top = panel->TitleHeight() + 4;
        QLabel* before = MakeLabel(panel, box.Before, QRect(6, top, 0, 20));
        before->adjustSize();
        // adjustSize also changes the height; 20 is put back so that the text centres on the same
        // line as the edit box.
        before->resize(before->width(), 20);
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromUtf8(box.Name));
        edit->setMaxLength(box.MaxLength);
        // Six characters fit in 46 pixels, and then "grid units" fits inside the panel's border.
        edit->setGeometry(before->geometry().right() + 5, top, box.After ? 46 : 55, 20);
        if (box.After) {
            QLabel* after = MakeLabel(panel, box.After, QRect(edit->geometry().right() + 5, top, 0, 20));
            after->adjustSize();
            after->resize(after->width(), 20);
        }
        *box.Edit = edit;
    }
}

void frmPreferences::BuildWarningsPage()
{
    // Caption i belongs to Warnings[i], which the load and gather methods read and write by the
    // same index. The uneven tops set the boxes in three groups: deleting, unsaved changes and
    // exporting.
    const char* captions[] = {"Deleting a Single Brush",           "Deleting Multiple Brushes",
                              "Unsaved Changes when Creating New", "Unsaved Changes when Opening",
                              "Unsaved Changes when Exiting",      "Exporting 3DS with Long Filename Textures"};
    const int tops[] = {300, 600, 1140, 1440, 1740, 2400};
    for (size_t i = 0; i < chkWarning.size(); ++i) {
        chkWarning[i] = new QCheckBox(QString::fromUtf8(captions[i]), ucTab[3]);
        chkWarning[i]->setObjectName(QStringLiteral("chkWarning_%1").arg(i));
        chkWarning[i]->move(Place(240, tops[i], 0, 0).topLeft());
        chkWarning[i]->adjustSize();
    }
}

// Overwrites whatever the page shows. Besides the first load it runs after a reset, when the
// settings have changed beneath the dialog.
void frmPreferences::LoadGeneralPreferences()
{
    const GeneralPreferences general = CurrentGeneralPreferences();
    chkSetMarker->setChecked(general.AutoSetRotationMarker);
    // The stored floats as their shortest text, with "." whatever the locale.
    txtSnap2Grid->setText(QString::fromStdString(FormatNumber(Settings.GridSize)));
    txtPickSize->setText(QString::fromStdString(FormatNumber(Settings.PickTolerance)));
    txtGlobalSize->setText(QString::fromStdString(FormatNumber(Settings.GlobalScale)));
    chkRememberWinPos->setChecked(general.RememberWindowPos);
}

void frmPreferences::LoadWarningPreferences()
{
    const GeneralPreferences general = CurrentGeneralPreferences();
    for (size_t i = 0; i < chkWarning.size(); ++i) {
        chkWarning[i]->setChecked(general.Warnings[i]);
    }
}

// Only reads the widgets and judges nothing; ApplyPreferences passes the result to
// FindRangeWarning before any of it is stored.
GeneralPreferences frmPreferences::GatherGeneralPreferences() const
{
    const auto ticked = [](const QCheckBox* box) { return box->checkState() != Qt::Unchecked; };
    const auto number = [](const QLineEdit* edit) { return ReadLeadingNumber(edit->text().toStdString()); };
    // Designated initialisers must follow the order in which the members are declared. The
    // warnings are filled in by the loop below.
    GeneralPreferences general{
        .AutoSetRotationMarker = ticked(chkSetMarker),
        .GridSize = number(txtSnap2Grid),
        .PickTolerance = number(txtPickSize),
        .GlobalScale = number(txtGlobalSize),
        .RememberWindowPos = ticked(chkRememberWinPos),
    };
    for (size_t i = 0; i < chkWarning.size(); ++i) {
        general.Warnings[i] = ticked(chkWarning[i]);
    }
    return general;
}

// ---- Colour page -------------------------------------------------------------------

void frmPreferences::BuildColorPage()
{
    QWidget* page = ucTab[1];
    MakeListFrame(page, "Item Name", "Color");
    vsCSList = MakeListScrollBar(page, QStringLiteral("vsCSList"));
    connect(vsCSList, &QScrollBar::valueChanged, this, [this] { RefreshColorSchemeRows(); });
    // The scroll position is read at the time of the click: with the bar at 12, a click on row 3
    // edits item 15.
    MakeListRows(page, "lblCSTitle_%1", "lblCSColor_%1", lblCSTitle, lblCSColor,
                 [this](int r) { EditColorSchemeItem(vsCSList->value() + r); });
    for (QLabel* swatch : lblCSColor) {
        swatch->setAutoFillBackground(true);
    }
    btnColorScheme[0] = MakeButton(this, page, "Open", QStringLiteral("btnColorScheme_0"), 4800, 3720, 975, 315);
    btnColorScheme[1] = MakeButton(this, page, "Save", QStringLiteral("btnColorScheme_1"), 5820, 3720, 975, 315);
    for (QPushButton* button : btnColorScheme) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { btnColorScheme_Click(IndexOf(btnColorScheme, button)); });
    }
}

void frmPreferences::BuildColorSchemeList()
{
    // The list is replaced before the bar is set, because a change of the bar's value refreshes
    // the rows at once and they must read the new list.
    ColorItems = BuildColorSchemeItems();
    SetListScrollBar(vsCSList, static_cast<int>(ColorItems.size()));
}

void frmPreferences::RefreshColorSchemeRows()
{
    const int top = vsCSList->value();
    for (int r = 0; r < VisibleRows; ++r) {
        const size_t row = static_cast<size_t>(r);
        const size_t item = static_cast<size_t>(top + r);
        // With fewer than ten items the rows past the end are blanked, so nothing of a longer list
        // stays on show.
        if (item < ColorItems.size()) {
            lblCSTitle[row]->setText(QString::fromStdString(ColorItems[item].Name));
            // Only the low 24 bits are a colour; the value itself is kept as read.
            SetBackground(lblCSColor[row], ColorFromValue(static_cast<uint32_t>(ColorItems[item].Color)),
                          SystemColor(COLOR_BTNTEXT));
        } else {
            lblCSTitle[row]->clear();
            SetBackground(lblCSColor[row], SystemColor(COLOR_3DFACE), SystemColor(COLOR_BTNTEXT));
        }
    }
}

void frmPreferences::EditColorSchemeItem(int ItemIndex)
{
    // A blank row can be clicked too: with six items, row 8 asks for item 8 and is turned away
    // here.
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(ColorItems.size())) {
        return;
    }
    ColorSchemeItem& item = ColorItems[static_cast<size_t>(ItemIndex)];
    // The picker works on a copy, which goes into the list only when the choice is confirmed.
    int32_t color = item.Color;
    const bool ok = State.PickColor ? State.PickColor(color)
                                    : ShowColorDialog(color, /*bAnyColor=*/true, /*bFullOpen=*/true,
                                                      /*bPreventFullOpen=*/false, this);
    if (ok) {
        item.Color = color;
        RefreshColorSchemeRows();
    }
}

// Both buttons work on the dialog's list alone. An opened scheme reaches the settings through Okay
// or Apply, and a saved one may hold edits that have not been applied.
void frmPreferences::btnColorScheme_Click(int Index)
{
    std::string path;
    if (Index == 1) {
        // The file is written only after a path was chosen, so backing out of the file dialog
        // shows no error.
        if (AskSavePath(this, "Save Color Scheme...", ColorSchemeFilter, "qfcs", path) &&
            !SaveColorSchemeFile(path, ColorItems)) {
            ShowError(this, "Error: Unable to save the Color Scheme File!");
        }
    } else if (Index == 0) {
        if (!AskOpenPath(this, "Open Color Scheme...", ColorSchemeFilter, "qfcs", path)) {
            return;
        }
        if (!LoadColorSchemeFile(path, ColorItems)) {
            ShowError(this, "Error: Invalid Quillform Color Scheme File!");
            return;
        }
        RefreshColorSchemeRows();
    }
}

// ---- Key page ----------------------------------------------------------------------

void frmPreferences::BuildKeyPage()
{
    QWidget* page = ucTab[2];
    MakeListFrame(page, "Function Name", "Key");
    vsKMList = MakeListScrollBar(page, QStringLiteral("vsKMList"));
    connect(vsKMList, &QScrollBar::valueChanged, this, [this] { RefreshKeyMapRows(); });
    MakeListRows(page, "lblKMTitle_%1", "lblKMCode_%1", lblKMTitle, lblKMCode, [this](int r) {
        const int item = vsKMList->value() + r;
        // A click during a capture is ignored, so the item waiting for a key cannot change under
        // the prompt.
        if (!Capturing && item < static_cast<int>(KeyItems.size())) {
            StartKeyCapture(item);
        }
    });
    for (QLabel* code : lblKMCode) {
        code->setFont(ControlFont(true));
    }
    const char* captions[] = {"Open", "Save", "No Key", "Cancel"};
    const int lefts[] = {4800, 5820, 4800, 5820};
    // Buttons 2 and 3 lie exactly over 0 and 1. Just one pair is visible at a time: Open and Save
    // normally, No Key and Cancel during a capture.
    for (size_t i = 0; i < btnKeyMap.size(); ++i) {
        btnKeyMap[i] = MakeButton(this, page, captions[i], QStringLiteral("btnKeyMap_%1").arg(i), lefts[i], 3720, 975,
                                  315);
        // The index is captured by value, so the handler needs no search through the array.
        connect(btnKeyMap[i], &QPushButton::clicked, this, [this, i] { btnKeyMap_Click(static_cast<int>(i)); });
    }
    btnKeyMap[2]->hide();
    btnKeyMap[3]->hide();
    lblPressKey = MakeLabel(page, "", Place(240, 3780, 4515, 195), Qt::AlignHCenter, true);
    lblPressKey->setObjectName(QStringLiteral("lblPressKey"));
    lblPressKey->setAutoFillBackground(true);
    // Starts in the highlight colours, one of the two states that tmrBlinker_Timer switches
    // between.
    SetBackground(lblPressKey, SystemColor(COLOR_HIGHLIGHT), SystemColor(COLOR_HIGHLIGHTTEXT));
    lblPressKey->hide();
}

void frmPreferences::BuildKeyMapList()
{
    // Assigned before the bar is set, for the same reason as the colour list.
    KeyItems = BuildKeyMapItems();
    SetListScrollBar(vsKMList, static_cast<int>(KeyItems.size()));
}

void frmPreferences::RefreshKeyMapRows()
{
    const int top = vsKMList->value();
    for (int r = 0; r < VisibleRows; ++r) {
        const size_t row = static_cast<size_t>(r);
        const size_t item = static_cast<size_t>(top + r);
        // False for rows past the end of a short list; they get empty texts.
        const bool shown = item < KeyItems.size();
        lblKMTitle[row]->setText(shown ? QString::fromStdString(KeyItems[item].Name) : QString());
        lblKMCode[row]->setText(shown ? QString::fromStdString(KeyItems[item].KeyName) : QString());
    }
}

// Swaps the buttons, shows the blinking prompt and hands the keyboard to pbFocus. The capture then
// ends by a key, by No Key or Cancel, or by a change of page, each of them through StopKeyCapture.
void frmPreferences::StartKeyCapture(int ItemIndex)
{
    if (Capturing || ItemIndex < 0 || ItemIndex >= static_cast<int>(KeyItems.size())) {
        return;
    }
    CaptureIndex = ItemIndex;
    btnKeyMap[0]->hide();
    btnKeyMap[1]->hide();
    btnKeyMap[2]->show();
    btnKeyMap[3]->show();
    lblPressKey->setText(QStringLiteral("Press Key For :") +
                         QString::fromStdString(KeyItems[static_cast<size_t>(ItemIndex)].Name));
    lblPressKey->show();
    tmrBlinker->start();
    // Set before the focus moves, so that pbFocus already treats Tab as a key to capture.
    Capturing = true;
    pbFocus->setFocus(Qt::OtherFocusReason);
}

// Puts the page back to normal but leaves CaptureIndex alone, because pbFocus_KeyDown calls this
// first and still needs the index to assign the key.
void frmPreferences::StopKeyCapture()
{
    Capturing = false;
    btnKeyMap[0]->show();
    btnKeyMap[1]->show();
    btnKeyMap[2]->hide();
    btnKeyMap[3]->hide();
    tmrBlinker->stop();
    lblPressKey->hide();
    RefreshKeyMapRows();
}

void frmPreferences::tmrBlinker_Timer()
{
    // The label's own palette holds the blink state, so no separate flag has to be kept in step.
    if (lblPressKey->palette().color(QPalette::Window) == SystemColor(COLOR_HIGHLIGHT)) {
        SetBackground(lblPressKey, SystemColor(COLOR_3DFACE), SystemColor(COLOR_BTNTEXT));
    } else {
        SetBackground(lblPressKey, SystemColor(COLOR_HIGHLIGHT), SystemColor(COLOR_HIGHLIGHTTEXT));
    }
}

// Assigns the key to the captured item once no other item holds it. If item 4 is waiting and item
// 9 has the key, the loop passes over 4 and asks at 9; Yes clears 9 and gives the key to 4.
void frmPreferences::pbFocus_KeyDown(int16_t KeyCode, int /*Shift*/)
{
    if (!Capturing) {
        return;
    }
    // Ended before a question can appear, so the prompt does not blink behind the message box.
    StopKeyCapture();
    bool givenUp = false;
    for (size_t i = 0; i < KeyItems.size() && !givenUp; ++i) {
        // The captured item is left out, so pressing the key it already has raises no question.
        if (static_cast<int>(i) == CaptureIndex || KeyItems[i].KeyCode != KeyCode) {
            continue;
        }
        const std::string text = "The key pressed (" + GetKeyByValue(KeyCode) + ") is already assigned\r\n" +
                                 "to the function :" + KeyItems[i].Name + "\r\n\r\nReasign this key?";
        if (ShowMessageBox(text, "Key Already Used...", MsgButtons::YesNoCancel, MsgIcon::Exclamation, this) ==
            MsgResult::Yes) {
            // Code and name are changed together, since the rows show the name while the search
            // above compares the code.
            KeyItems[i].KeyCode = 0;
            KeyItems[i].KeyName = UndefinedKeyName;
        } else {
            // No and Cancel are treated alike: the search ends and the captured item keeps its old
            // key.
            givenUp = true;
        }
    }
    if (!givenUp) {
        KeyMapItem& item = KeyItems[static_cast<size_t>(CaptureIndex)];
        item.KeyCode = KeyCode;
        item.KeyName = GetKeyByValue(KeyCode);
    }
    // StopKeyCapture refreshed the rows before the keys changed, so they are drawn again here.
    RefreshKeyMapRows();
}

void frmPreferences::btnKeyMap_Click(int Index)
{
    std::string path;
    switch (Index) {
    case 0:
        if (!AskOpenPath(this, "Open Keyboard Map...", KeyMapFilter, "qfkm", path)) {
            return;
        }
        // The loaded map goes into the dialog's list and takes effect in the settings only with
        // Okay or Apply.
        if (!LoadKeyMapFile(path, KeyItems)) {
            ShowError(this, "Error: Invalid Quillform Keyboard Map File!");
            return;
        }
        RefreshKeyMapRows();
        break;
    case 1:
        if (AskSavePath(this, "Save Keyboard Map...", KeyMapFilter, "qfkm", path) && !SaveKeyMapFile(path, KeyItems)) {
            ShowError(this, "Error: Unable to save the Keyboard Map File!");
        }
        break;
    case 2: {
        // This button shows only during a capture, so CaptureIndex refers to the item named in the
        // prompt.
        KeyMapItem& item = KeyItems[static_cast<size_t>(CaptureIndex)];
        item.KeyCode = 0;
        item.KeyName = UndefinedKeyName;
        // Comes after the change, because its refresh of the rows is what shows the cleared key.
        StopKeyCapture();
        break;
    }
    case 3:
        // Nothing has been written to the item yet, so ending the capture is enough to keep its
        // old key.
        StopKeyCapture();
        break;
    default:
        break;
    }
}
