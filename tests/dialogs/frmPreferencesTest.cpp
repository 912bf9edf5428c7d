/*
 * Drives the preferences dialog through its child widgets and checks what it shows, what it stores
 * in the global Settings and what it writes to disk. The fixture resets Settings for each test and
 * replaces the file and colour dialogs with hooks that record the request and give a scripted
 * answer. A test changes Settings first and then calls Open, because the dialog picks the values
 * up as it opens. Colour and key edits sit in the dialog's own lists, ColorItems and KeyItems,
 * until Apply or Okay stores them, so many tests look at both sides. Two host callbacks only raise
 * the counters Applied and Synced, which show when the main window would be told to update.
 */
#include "dialogs/frmPreferences.h"

#include "controls/SystemColors.h"
#include "controls/mFileDialog.h"
#include "controls/ucTabHead.h"
#include "core/ProgramFolder.h"
#include "core/mNumbers.h"
#include "core/mPreferences.h"
#include "core/mSettings.h"
#include "core/mSettingsFile.h"
#include "core/modFileIO.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Everything the dialog may change, to be compared whole.
struct SettingsSnapshot {
    bool AutoSetRotationMarker, RememberWindowPos, ShowRotationMarker;
    float GridSize, PickTolerance, GlobalScale;
    // The index matches the number in the chkWarning_N check box names: 0 is WarnDeleteBrush, 2 is
    // WarnNew and 4 is WarnExit.
    bool Warnings[6];
    std::array<int32_t, ColorCount> Colors;
    std::array<int16_t, KeyFunctionCount> Keys;
    int16_t SideCount, BaseShape, CurrentViewLayout, CurrentEditMode;
    // Compares member by member and the arrays element by element. Floats must match exactly,
    // which is right here because an untouched setting keeps its exact value.
    bool operator==(const SettingsSnapshot&) const = default;
};

SettingsSnapshot TakeSnapshot()
{
    const SettingsState& s = Settings;
    // The values are matched to the members by position alone. Two neighbours of the same type,
    // such as GridSize and PickTolerance, could be swapped here without a compile error, so keep
    // this order in step with the struct.
    return {s.AutoSetRotationMarker, s.RememberWindowPos, s.ShowRotationMarker, s.GridSize, s.PickTolerance,
            s.GlobalScale, {s.WarnDeleteBrush, s.WarnDeleteBrushes, s.WarnNew, s.WarnOpen, s.WarnExit,
            s.WarnExport3DSLongNames}, s.Colors, s.Keys, s.SideCount, s.BaseShape, s.CurrentViewLayout,
            s.CurrentEditMode};
}

// The three texts are compared whole with what the message box receives, so the \r\n pairs and the
// limits are part of the expected result.
const std::string SnapWarning = "Warning: Snap to Grid size is Out of Range.\r\nIt must be between 0.01 and 10.";
const std::string PickWarning = "Warning: Picker size is Out of Range.\r\nIt must be between 0.01 and 1.";
const std::string ScaleWarning = "Warning: Global Scale size is Out of Range.\r\nIt must be between 1 and 200.";

// SetUp and TearDown bracket state that is global to the process: Settings, FileIO, the two dialog
// hooks and the default QLocale. A test that changes one of these must leave it in a state that
// TearDown or the next SetUp puts right.
class PreferencesDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = SettingsState{};
        InitGlobals();
        FileIO.FailSaveAt = nullptr;
        // The call is recorded before the answer is filled in, so FileCalls holds the request as
        // the dialog made it. Each call uses up one answer from the front of the queue. An empty
        // queue, or an empty string in it, acts as Cancel.
        SetFileDialogHook([this](FileDialogCall& call) {
            FileCalls.push_back(call);
            if (FileAnswers.empty()) {
                return false;
            }
            call.FileName = FileAnswers.front();
            FileAnswers.pop_front();
            return !call.FileName.empty();
        });
        // Records the colour offered as the starting value, then answers. With no ColorAnswer the
        // hook acts as Cancel. Unlike the file answers, a ColorAnswer is not used up and serves
        // every later request in the test.
        SetPreferencesColorHook([this](int32_t& color) {
            ColorAsked.push_back(color);
            if (!ColorAnswer) {
                return false;
            }
            color = *ColorAnswer;
            return true;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, while the hooks and counters it may reach still exist. The hooks
        // are cleared next because they capture this fixture, and a later call would otherwise run
        // into a destroyed object.
        dialog_.reset();
        SetFileDialogHook({});
        SetPreferencesColorHook({});
        FileIO.FailSaveAt = nullptr;
        QLocale::setDefault(QLocale::c());
    }

    // Shows the dialog without blocking, so the test goes on and can click in it. A second call
    // builds the new dialog and then destroys the old one, which leaves a reference from the
    // earlier call dangling. Go through dialog_ or take the new reference.
    frmPreferences& Open()
    {
        dialog_ = std::make_unique<frmPreferences>(
            nullptr, PreferencesHost{.ApplyColorScheme = [this] { ++Applied; }, .SyncAfterReset = [this] { ++Synced; }});
        dialog_->show();
        return *dialog_;
    }

    template <class T>
    T* Child(const QString& name)
    {
        // The search covers nested children and accepts derived classes, so asking for QWidget
        // finds a widget of any class by its name. A wrong name is reported with its text, but
        // EXPECT does not leave the function and the caller still gets null.
        T* child = dialog_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(QString::fromUtf8(name)); }
    QPushButton* Button(const QString& name) { return Child<QPushButton>(name); }
    QLabel* Label(const QString& name) { return Child<QLabel>(name); }
    QWidget* Focus() { return Child<QWidget>(QStringLiteral("pbFocus")); }

    // QLineEdit cuts text set from code to its maxLength too. A pick size of "0.009" therefore
    // arrives as "0.00" in the field of four characters, and "0.5.5" arrives as "0.5.".
    void SetNumbers(const char* snap, const char* pick, const char* scale)
    {
        Edit("txtSnap2Grid")->setText(QString::fromUtf8(snap));
        Edit("txtPickSize")->setText(QString::fromUtf8(pick));
        Edit("txtGlobalSize")->setText(QString::fromUtf8(scale));
    }

    // A click on the tab's title in the strip.
    void ClickTab(int tab)
    {
        auto* strip = Child<ucTabHead>(QStringLiteral("TabHeader"));
        const TabPlace& place = strip->Layout().Tabs[static_cast<size_t>(tab)];
        // The layout position is divided by 15 to get a widget position, then moved 6 right and 4
        // down to fall inside the title. A title at x 300 is clicked at 300 / 15 + 6 = 26.
        const QPoint at(place.Title.x() / 15 + 6, place.Title.y() / 15 + 4);
        // Confirms that the point belongs to the wanted tab before clicking. On failure ASSERT
        // leaves only this helper, and the test itself runs on without the click.
        ASSERT_EQ(strip->TabAt(at), tab);
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Takes the number of the visible row. It equals the index in KeyItems only while the vsKMList
    // scroll bar stands at 0, which holds in the tests here.
    void ClickKeyRow(int row)
    {
        QTest::mouseClick(Label(QStringLiteral("lblKMTitle_%1").arg(row)), Qt::LeftButton);
    }

    bool SettingsFileExists() const { return std::filesystem::exists(SettingsFilePath()); }

    // Members are destroyed in reverse order, so the program folder, declared first, outlasts the
    // others.
    TempProgramFolder folder_;
    MessageBoxRecorder Boxes;
    std::vector<FileDialogCall> FileCalls;
    std::deque<std::string> FileAnswers;
    std::vector<int32_t> ColorAsked;
    std::optional<int32_t> ColorAnswer;
    // Counts calls of ApplyColorScheme, which follows a successful Apply or Okay. Synced below
    // counts SyncAfterReset, which is expected once when a dialog closes after a reset.
    int Applied = 0;
    int Synced = 0;
    std::unique_ptr<frmPreferences> dialog_;
};

// ---- Form and general page ---------------------------------------------------------

TEST_F(PreferencesDialogTest, OpensOnTheGeneralPageWithTheSettingsShown)
{
    // Both values differ from the defaults, so the checks below can tell shown settings from
    // preset widget states.
    Settings.AutoSetRotationMarker = false;
    Settings.GridSize = 0.25f;
    frmPreferences& dlg = Open();
    EXPECT_EQ(dlg.windowTitle(), "Preferences...");
    EXPECT_EQ(dlg.size(), QSize(485, 341));
    EXPECT_EQ(dlg.CurrentPage(), 0);
    EXPECT_TRUE(Child<QWidget>(QStringLiteral("ucTab_0"))->isVisible());
    EXPECT_FALSE(Child<QWidget>(QStringLiteral("ucTab_1"))->isVisible());
    EXPECT_FALSE(Child<QCheckBox>(QStringLiteral("chkSetMarker"))->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chkRememberWinPos"))->isChecked());
    EXPECT_EQ(Edit("txtSnap2Grid")->text(), "0.25");
    EXPECT_EQ(Edit("txtSnap2Grid")->maxLength(), 5);
    EXPECT_EQ(Edit("txtPickSize")->maxLength(), 4);
    EXPECT_EQ(Edit("txtGlobalSize")->maxLength(), 6);
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chkWarning_5"))->isChecked());
    // The maximum is the number of entries less the ten visible rows: 22 colours give 12, and 41
    // key functions give 31 on the next line.
    EXPECT_EQ(Child<QScrollBar>(QStringLiteral("vsCSList"))->maximum(), 12);
    EXPECT_EQ(Child<QScrollBar>(QStringLiteral("vsKMList"))->maximum(), 31);
    EXPECT_EQ(Label(QStringLiteral("lblCSTitle_0"))->text(), "2D View: Background:");
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_9"))->text(), "RIGHT ARROW");
    // The same widget receives the key presses during a key capture, so it must hold the focus.
    // The question is put to the dialog rather than the application, so the answer does not depend
    // on the window being active.
    EXPECT_EQ(dlg.focusWidget(), Focus());
}

TEST_F(PreferencesDialogTest, ShowsNumbersWithADotUnderAGermanLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // QLocale and the C library keep separate number formats, so both are switched. setlocale
    // returns null where the system lacks this locale. The test then still covers the Qt half, and
    // cLocale tells the end of the test whether there is anything to restore.
    const bool cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    Open();
    EXPECT_EQ(Edit("txtSnap2Grid")->text(), "0.1");
    EXPECT_EQ(Edit("txtPickSize")->text(), "0.05");
    EXPECT_EQ(Edit("txtGlobalSize")->text(), "4");
    // "0,5" is no number here either.
    SetNumbers("0,5", "0.05", "4");
    QTest::mouseClick(Button(QStringLiteral("btnMain_1")), Qt::LeftButton);
    ASSERT_EQ(Boxes.Requests.size(), 1u);
    // If the comma counted as a decimal point, 0.5 would lie within the limits and no warning
    // would come.
    EXPECT_EQ(Boxes.Requests[0].Text, SnapWarning);
    if (cLocale) {
        // The C locale belongs to the whole process and TearDown does not reset it, so it is put
        // back here.
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST_F(PreferencesDialogTest, ApplyValidatesTheThreeNumbersInOrder)
{
    // The cases pin down three rules. The limits themselves are accepted, as with 10, 1 and 200.
    // The fields are checked in the order snap, pick, scale and only the first bad one is
    // reported, so "99" with "999" gives the snap warning alone. Text after a leading number is
    // ignored, so "1.5x" is stored as 1.5, while text without a leading number is refused.
    struct Case {
        const char* Snap;
        const char* Pick;
        const char* Scale;
        std::string Warning;  // empty: stored
    } cases[] = {
        {"10", "1", "200", ""},        {"0.01", "0.01", "1", ""},    {"10.01", "1", "200", SnapWarning},
        {"0.009", "1", "200", SnapWarning}, {"10", "1.01", "200", PickWarning}, {"10", "0.009", "4", PickWarning},
        {"10", "1", "200.01", ScaleWarning}, {"10", "1", "0.01", ScaleWarning}, {"abc", "0.5", "4", SnapWarning},
        {"0,5", "0.5", "4", SnapWarning}, {"1", "abc", "4", PickWarning},  {"-1", "0.5", "4", SnapWarning},
        {"99", "0.5", "999", SnapWarning}, {"", "0.5", "4", SnapWarning},   {"1.5x", "0.5.5", "4", ""},
    };
    for (const Case& c : cases) {
        // A stored case leaves its numbers in Settings, so each round starts again from the
        // defaults and its result does not depend on the order of the table.
        Settings = SettingsState{};
        InitGlobals();
        Boxes.Requests.clear();
        Applied = 0;
        // The file of an earlier accepted case would make the existence checks below meaningless.
        std::filesystem::remove(SettingsFilePath());
        Open();
        SetNumbers(c.Snap, c.Pick, c.Scale);
        // Taken after the fields are filled and just before the click, so a difference can only
        // come from the click.
        const SettingsSnapshot before = TakeSnapshot();
        QTest::mouseClick(Button(QStringLiteral("btnMain_1")), Qt::LeftButton);
        const std::string name = std::string(c.Snap) + " " + c.Pick + " " + c.Scale;
        EXPECT_TRUE(dialog_->isVisible()) << name;
        if (c.Warning.empty()) {
            EXPECT_TRUE(Boxes.Requests.empty()) << name;
            // The expected value takes the same steps from text to single precision, so the exact
            // comparison also holds for numbers such as 0.01 that have no exact binary form.
            EXPECT_EQ(Settings.GridSize, ToSingle(ReadLeadingNumber(c.Snap))) << name;
            EXPECT_EQ(Settings.PickTolerance, ToSingle(ReadLeadingNumber(c.Pick))) << name;
            EXPECT_EQ(Settings.GlobalScale, ToSingle(ReadLeadingNumber(c.Scale))) << name;
            EXPECT_EQ(Applied, 1) << name;
            EXPECT_TRUE(SettingsFileExists()) << name;
        } else {
            // ASSERT rather than EXPECT, because the next lines index the first request and must
            // not run on an empty list.
            ASSERT_EQ(Boxes.Requests.size(), 1u) << name;
            EXPECT_EQ(Boxes.Requests[0].Text, c.Warning) << name;
            EXPECT_EQ(Boxes.Requests[0].Title, "Warning!");
            EXPECT_EQ(Boxes.Requests[0].Icon, MsgIcon::Exclamation);
            EXPECT_EQ(Boxes.Requests[0].Buttons, MsgButtons::OK);
            EXPECT_TRUE(TakeSnapshot() == before) << name;
            EXPECT_EQ(Applied, 0) << name;
            EXPECT_FALSE(SettingsFileExists()) << name;
        }
    }
}

TEST_F(PreferencesDialogTest, ARefusedApplyStoresNothingOfAnyPage)
{
    ColorAnswer = 0x123456;
    frmPreferences& dlg = Open();
    // The child widgets exist from the start, whichever page is visible, so a check box on a
    // hidden page can be changed without switching to it.
    Child<QCheckBox>(QStringLiteral("chkSetMarker"))->setChecked(false);
    Child<QCheckBox>(QStringLiteral("chkWarning_2"))->setChecked(false);
    dlg.TabHeader_TabClick(1);
    // The click asks the colour hook, which answers 0x123456. The new colour must reach the
    // working list at once but not Settings.
    QTest::mouseClick(Label(QStringLiteral("lblCSColor_0")), Qt::LeftButton);
    ASSERT_EQ(dlg.ColorItems[0].Color, 0x123456);
    dlg.TabHeader_TabClick(2);
    ClickKeyRow(0);
    QTest::keyClick(Focus(), Qt::Key_F9);
    ASSERT_EQ(dlg.KeyItems[0].KeyCode, 120);
    dlg.TabHeader_TabClick(0);
    SetNumbers("20", "0.5", "0");  // two bad numbers: only the first is reported
    // The four edits on the other pages are pending by now. The snapshot therefore also proves
    // that the refusal comes before any page is stored, not just before the three numbers are.
    const SettingsSnapshot before = TakeSnapshot();
    QTest::mouseClick(Button(QStringLiteral("btnMain_1")), Qt::LeftButton);
    ASSERT_EQ(Boxes.Requests.size(), 1u);
    EXPECT_EQ(Boxes.Requests[0].Text, SnapWarning);
    EXPECT_TRUE(TakeSnapshot() == before);
    // Once the numbers are right, everything goes in.
    SetNumbers("2", "0.5", "8");
    QTest::mouseClick(Button(QStringLiteral("btnMain_1")), Qt::LeftButton);
    // The count is still the one from the refused attempt, so the second click raised no box.
    EXPECT_EQ(Boxes.Requests.size(), 1u);
    EXPECT_FALSE(Settings.AutoSetRotationMarker);
    EXPECT_FALSE(Settings.WarnNew);
    EXPECT_EQ(Settings.Colors[Color2DBackground], 0x123456);
    EXPECT_EQ(Settings.Keys[KeyMoveFaster], 120);
    EXPECT_EQ(Settings.GridSize, 2.0f);
}

TEST_F(PreferencesDialogTest, TheRealWarningBoxAppearsOwnedByTheDialog)
{
    // Takes away the recorder, so the dialog opens a real QMessageBox.
    SetMessageBoxHook({});
    frmPreferences& dlg = Open();
    SetNumbers("0", "0.5", "4");
    QString shown;
    QWidget* parent = nullptr;
    // The box blocks inside its own event loop, so the code that inspects it has to be queued
    // beforehand and runs from that loop. It must also accept the box, or btnMain_Click below
    // would not return. If no box appears, shown stays empty and the text check fails.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            parent = box->parentWidget();
            box->accept();
        }
    });
    dlg.btnMain_Click(1);
    EXPECT_EQ(shown.toStdString(), SnapWarning);
    EXPECT_EQ(parent, &dlg);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(PreferencesDialogTest, ARefusedOkayKeepsTheDialogOnItsPage)
{
    frmPreferences& dlg = Open();
    // A pick size of 5 is above the limit of 1. The test then leaves the page with the bad field,
    // to show that the refusal neither switches back to that page nor alters the typed text.
    SetNumbers("0.1", "5", "4");
    ClickTab(3);
    ASSERT_EQ(dlg.CurrentPage(), 3);
    QTest::mouseClick(Button(QStringLiteral("btnMain_0")), Qt::LeftButton);
    ASSERT_EQ(Boxes.Requests.size(), 1u);
    EXPECT_EQ(Boxes.Requests[0].Text, PickWarning);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.CurrentPage(), 3);
    EXPECT_TRUE(Child<QWidget>(QStringLiteral("ucTab_3"))->isVisible());
    EXPECT_EQ(Edit("txtPickSize")->text(), "5");
    EXPECT_EQ(Applied, 0);
}

TEST_F(PreferencesDialogTest, OkayStoresWritesTheSettingsFileAndCloses)
{
    frmPreferences& dlg = Open();
    SetNumbers("0.5", "0.2", "16");
    Child<QCheckBox>(QStringLiteral("chkRememberWinPos"))->setChecked(false);
    Child<QCheckBox>(QStringLiteral("chkWarning_0"))->setChecked(false);
    QTest::mouseClick(Button(QStringLiteral("btnMain_0")), Qt::LeftButton);
    EXPECT_TRUE(Boxes.Requests.empty());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Synced, 0);
    // The next start reads what Okay wrote.
    Settings = SettingsState{};
    InitGlobals();
    // Settings was just set back to its defaults, so the values checked below can only come from
    // the file. None of them is a default.
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(Settings.GridSize, 0.5f);
    EXPECT_EQ(Settings.PickTolerance, 0.2f);
    EXPECT_EQ(Settings.GlobalScale, 16.0f);
    EXPECT_FALSE(Settings.RememberWindowPos);
    EXPECT_FALSE(Settings.WarnDeleteBrush);
}

TEST_F(PreferencesDialogTest, EnterAndEscapePressNothing)
{
    frmPreferences& dlg = Open();
    // QDialog closes on Escape by default and lets Enter press its default button. Here both keys
    // must stay free because a key capture can bind them. Each key goes to the dialog, the focus
    // widget, an edit field and a button, since each could handle it differently.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&dlg, key);
        QTest::keyClick(Focus(), key);
        QTest::keyClick(Edit("txtSnap2Grid"), key);
        QTest::keyClick(Button(QStringLiteral("btnMain_0")), key);
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(Boxes.Requests.empty());
    EXPECT_EQ(Applied, 0);
    // A push button inside a QDialog has autoDefault on unless it is turned off, and with it Enter
    // would press the button. The check covers the buttons of every page.
    for (QPushButton* button : dlg.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->objectName().toStdString();
    }
}

TEST_F(PreferencesDialogTest, ResetDefaultsThenCancelKeepsTheDefaultsAndResyncsTheWindow)
{
    // These values all differ from the defaults, so each one shows whether the reset reached it.
    // SideCount, BaseShape and CurrentViewLayout have no field in the dialog but are reset as
    // well.
    Settings.GridSize = 2.0f;
    Settings.SideCount = 6;
    Settings.BaseShape = BrushKindCone;
    Settings.CurrentViewLayout = Layout3D;
    Settings.Keys[KeyViewResetAll] = 99;
    Settings.Colors[Color2DBackground] = 0;
    Settings.WarnExit = false;
    Settings.ShowRotationMarker = true;  // a free rotate dialog is open
    frmPreferences& dlg = Open();
    QTest::mouseClick(Button(QStringLiteral("btnMain_3")), Qt::LeftButton);
    // Reset writes to Settings immediately, without waiting for Okay or Apply.
    EXPECT_EQ(Settings.GridSize, 0.1f);
    EXPECT_EQ(Settings.SideCount, 4);
    // This flag mirrors a window that is open right now and is no preference, so the reset must
    // leave it as it was.
    EXPECT_TRUE(Settings.ShowRotationMarker);
    EXPECT_EQ(Edit("txtSnap2Grid")->text(), "0.1");
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chkWarning_4"))->isChecked());
    // Position 35 in the list is KeyViewResetAll, which held 99 before and is back at its default
    // of 36.
    EXPECT_EQ(dlg.KeyItems[35].KeyCode, 36);
    EXPECT_EQ(dlg.ColorItems[0].Color, 16777215);
    EXPECT_EQ(Synced, 0);  // not while the dialog is open
    QTest::mouseClick(Button(QStringLiteral("btnMain_2")), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    // Cancel does not undo a reset. The main window still shows the old values then, so closing
    // has to report the change, once. Applied stays 0 because nothing was applied.
    EXPECT_EQ(Synced, 1);
    EXPECT_EQ(Applied, 0);
    EXPECT_EQ(Settings.GridSize, 0.1f);
    EXPECT_EQ(Settings.PickTolerance, 0.05f);
    EXPECT_EQ(Settings.GlobalScale, 4.0f);
    EXPECT_EQ(Settings.Keys[KeyViewResetAll], 36);
    EXPECT_EQ(Settings.SideCount, 4);
    EXPECT_EQ(Settings.BaseShape, BrushKindBox);
    EXPECT_EQ(Settings.CurrentViewLayout, LayoutFourWay);
    EXPECT_EQ(Settings.Colors[Color2DBackground], 16777215);
    EXPECT_TRUE(Settings.ShowRotationMarker);
    EXPECT_FALSE(SettingsFileExists());  // written later, by Okay, Apply or the exit
}

TEST_F(PreferencesDialogTest, TheCloseBoxAfterAResetResyncsToo)
{
    frmPreferences& dlg = Open();
    dlg.close();
    // Closing without a reset reports nothing, which makes the 1 at the end a result of the reset
    // alone.
    EXPECT_EQ(Synced, 0);
    Open();
    // Uses dialog_ because the second Open destroyed the dialog that dlg refers to.
    dialog_->btnMain_Click(3);
    dialog_->close();
    EXPECT_EQ(Synced, 1);
}

TEST_F(PreferencesDialogTest, ShowPreferencesRunsTheDialogModalUntilItCloses)
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    QString title;
    QWidget* parent = nullptr;
    // ShowPreferences does not return until the dialog closes, so the steps are queued first and
    // run inside its event loop. They press reset and then Okay, so both callbacks are expected
    // once. Okay is also what lets the call return.
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<frmPreferences*>(QApplication::activeModalWidget())) {
            title = dlg->windowTitle();
            parent = dlg->parentWidget();
            dlg->btnMain_Click(3);
            dlg->btnMain_Click(0);
        }
    });
    ShowPreferences(&owner, PreferencesHost{.ApplyColorScheme = [this] { ++Applied; },
                                            .SyncAfterReset = [this] { ++Synced; }});
    EXPECT_EQ(title, "Preferences...");
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Synced, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- Colour page -------------------------------------------------------------------

TEST_F(PreferencesDialogTest, ColorRowsFollowTheScrollBarAndEditTheirEntry)
{
    frmPreferences& dlg = Open();
    dlg.TabHeader_TabClick(1);
    auto* bar = Child<QScrollBar>(QStringLiteral("vsCSList"));
    // Scrolled to the end, visible row r shows entry 12 + r. Row 9 is entry 12 + 9 = 21, the last
    // of the 22, and that is the entry the clicks below must change.
    bar->setValue(12);
    EXPECT_EQ(Label(QStringLiteral("lblCSTitle_0"))->text(), "Depth Guage: Low:");
    EXPECT_EQ(Label(QStringLiteral("lblCSTitle_9"))->text(), "Rotation: Marker:");
    EXPECT_EQ(Label(QStringLiteral("lblCSColor_9"))->palette().color(QPalette::Window), ColorFromValue(16711808));
    // Cancel changes nothing.
    QTest::mouseClick(Label(QStringLiteral("lblCSTitle_9")), Qt::LeftButton);
    // The hook was offered the entry's current colour. The title was clicked here and the colour
    // field is clicked below, as both open the colour dialog.
    ASSERT_EQ(ColorAsked, std::vector<int32_t>{16711808});
    EXPECT_EQ(dlg.ColorItems[21].Color, 16711808);
    ColorAnswer = 0x00FF00;
    QTest::mouseClick(Label(QStringLiteral("lblCSColor_9")), Qt::LeftButton);
    EXPECT_EQ(dlg.ColorItems[21].Color, 0x00FF00);
    EXPECT_EQ(Label(QStringLiteral("lblCSColor_9"))->palette().color(QPalette::Window), ColorFromValue(0x00FF00));
    EXPECT_EQ(Settings.Colors[ColorRotationMarker], 16711808);  // until Apply
    EXPECT_TRUE(Child<QScrollBar>(QStringLiteral("vsCSList"))->focusPolicy() == Qt::NoFocus);
}

TEST_F(PreferencesDialogTest, SchemeSaveWritesTheWorkingListAndOpenReadsItBack)
{
    ColorAnswer = int32_t(0x00ABCDEF);
    frmPreferences& dlg = Open();
    dlg.TabHeader_TabClick(1);
    // Gives entry 1 a colour that is not yet in Settings. Finding it in the file shows that saving
    // takes the working list.
    QTest::mouseClick(Label(QStringLiteral("lblCSTitle_1")), Qt::LeftButton);
    const std::string path = folder_.Str() + "mine.qfcs";
    FileAnswers = {path};
    QTest::mouseClick(Button(QStringLiteral("btnColorScheme_1")), Qt::LeftButton);
    ASSERT_EQ(FileCalls.size(), 1u);
    EXPECT_TRUE(FileCalls[0].Save);
    EXPECT_EQ(FileCalls[0].Title, "Save Color Scheme...");
    EXPECT_EQ(FileCalls[0].Filter, "Quillform Color Schemes (*.qfcs)|*.qfcs");
    EXPECT_EQ(FileCalls[0].DefaultExt, "qfcs");
    EXPECT_EQ(FileCalls[0].InitialDir, ProgramFolder());
    EXPECT_EQ(FileCalls[0].Owner, &dlg);
    EXPECT_TRUE(FileCalls[0].Flags & OFN_OVERWRITEPROMPT);
    const std::string bytes = ReadFileBytes(path);
    // A tag of 4 bytes and 22 colours of 4 bytes each: 4 + 22 * 4 = 92.
    ASSERT_EQ(bytes.size(), 92u);
    // Entry 1 starts at 4 + 1 * 4 = 8. Values are stored with the low byte first, so 0x00ABCDEF
    // reads ef cd ab 00.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\xef\xcd\xab\x00", 4));

    // A value above 24 bits comes in as read and shows its low 24 bits.
    std::string edited = bytes;
    // Offset 7 is the high byte of entry 0. The entry holds 16777215, or 0x00FFFFFF, and turns
    // into 0x7FFFFFFF.
    edited[4 + 3] = '\x7f';
    WriteFileBytes(path, edited);
    FileAnswers = {path};
    QTest::mouseClick(Button(QStringLiteral("btnColorScheme_0")), Qt::LeftButton);
    ASSERT_EQ(FileCalls.size(), 2u);
    EXPECT_FALSE(FileCalls[1].Save);
    EXPECT_EQ(FileCalls[1].Title, "Open Color Scheme...");
    EXPECT_TRUE(FileCalls[1].Flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(FileCalls[1].Flags & OFN_HIDEREADONLY);
    EXPECT_TRUE(Boxes.Requests.empty());
    EXPECT_EQ(dlg.ColorItems[0].Color, int32_t(0x7FFFFFFF));
    EXPECT_EQ(Label(QStringLiteral("lblCSColor_0"))->palette().color(QPalette::Window), QColor(255, 255, 255));
    QTest::mouseClick(Button(QStringLiteral("btnMain_1")), Qt::LeftButton);
    // The high byte survives Apply too. Only the painting drops it.
    EXPECT_EQ(Settings.Colors[Color2DBackground], int32_t(0x7FFFFFFF));
    EXPECT_EQ(Settings.Colors[ColorBrushLines], int32_t(0x00ABCDEF));
}

TEST_F(PreferencesDialogTest, AnInvalidSchemeChangesNothingAndSaysSo)
{
    frmPreferences& dlg = Open();
    const std::vector<ColorSchemeItem> before = dlg.ColorItems;
    const std::string bad = folder_.Str() + "bad.qfcs";
    // The length is the valid 4 + 88 = 92 bytes, so the file can only be refused for its tag,
    // which is the one used by keyboard maps.
    WriteFileBytes(bad, std::string("QFKM") + std::string(88, '\x01'));
    // The second name does not exist on disk, and a file that cannot be read must give the same
    // message as one with a wrong tag.
    FileAnswers = {bad, folder_.Str() + "missing.qfcs"};
    for (int i = 0; i < 2; ++i) {
        dlg.btnColorScheme_Click(0);
        ASSERT_EQ(Boxes.Requests.size(), size_t(i + 1));
        EXPECT_EQ(Boxes.Requests[size_t(i)].Text, "Error: Invalid Quillform Color Scheme File!");
        EXPECT_EQ(Boxes.Requests[size_t(i)].Title, "Error!");
        EXPECT_EQ(Boxes.Requests[size_t(i)].Icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(dlg.ColorItems.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(dlg.ColorItems[i].Color, before[i].Color);
    }
    // Cancel in the file dialog: nothing at all.
    dlg.btnColorScheme_Click(0);
    // Both answers are used up, so the hook returns false for this save and for the open before
    // it. The count of boxes stays at 2.
    dlg.btnColorScheme_Click(1);
    EXPECT_EQ(Boxes.Requests.size(), 2u);
}

TEST_F(PreferencesDialogTest, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    frmPreferences& dlg = Open();
    const std::string scheme = folder_.Str() + "old.qfcs";
    const std::string map = folder_.Str() + "old.qfkm";
    WriteFileBytes(scheme, "old");
    WriteFileBytes(map, "old");
    // The simulated failure comes at the rename step. The target files must still hold their old
    // bytes then, so the new content may not have been written over them earlier.
    FileIO.FailSaveAt = [](SaveStep step) { return step == SaveStep::Rename; };
    // One queue serves both saves, so the order must match the two clicks below.
    FileAnswers = {scheme, map};
    dlg.btnColorScheme_Click(1);
    dlg.btnKeyMap_Click(1);
    ASSERT_EQ(Boxes.Requests.size(), 2u);
    EXPECT_EQ(Boxes.Requests[0].Text, "Error: Unable to save the Color Scheme File!");
    EXPECT_EQ(Boxes.Requests[1].Text, "Error: Unable to save the Keyboard Map File!");
    for (const MessageBoxRequest& box : Boxes.Requests) {
        EXPECT_EQ(box.Title, "Error!");
        EXPECT_EQ(box.Icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(ReadFileBytes(scheme), "old");
    EXPECT_EQ(ReadFileBytes(map), "old");
}

// ---- Key page ----------------------------------------------------------------------

TEST_F(PreferencesDialogTest, ARowClickStartsACaptureAndAKeyBindsIt)
{
    frmPreferences& dlg = Open();
    ClickTab(2);
    ClickKeyRow(8);
    EXPECT_TRUE(dlg.Capturing);
    EXPECT_EQ(dlg.CaptureIndex, 8);
    EXPECT_TRUE(Label(QStringLiteral("lblPressKey"))->isVisible());
    EXPECT_EQ(Label(QStringLiteral("lblPressKey"))->text(), "Press Key For :Turn: Left:");
    EXPECT_TRUE(Button(QStringLiteral("btnKeyMap_2"))->isVisible());
    // While a capture runs, the button that unbinds the key takes over from the open button. Both
    // swap back when the capture ends.
    EXPECT_FALSE(Button(QStringLiteral("btnKeyMap_0"))->isVisible());
    // Clicks on other rows are ignored while capturing.
    ClickKeyRow(3);
    EXPECT_EQ(dlg.CaptureIndex, 8);
    QTest::keyClick(Focus(), Qt::Key_F9);
    EXPECT_FALSE(dlg.Capturing);
    EXPECT_FALSE(Label(QStringLiteral("lblPressKey"))->isVisible());
    EXPECT_TRUE(Button(QStringLiteral("btnKeyMap_0"))->isVisible());
    EXPECT_EQ(dlg.KeyItems[8].KeyCode, 120);
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_8"))->text(), "F9");
    EXPECT_TRUE(Boxes.Requests.empty());
    EXPECT_EQ(Settings.Keys[KeyTurnLeft], 37);  // until Apply
}

TEST_F(PreferencesDialogTest, CapturedKeysAreTheirVirtualKeys)
{
    // Code is the Windows virtual key expected for the Qt key. Qt reports the shifted character
    // for Shift+1, so Key_Exclam has to lead back to the digit key, 49. The keypad modifier
    // separates keypad 5, which is 101, from the 5 in the digit row, which would be 53.
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int16_t Code;
    } cases[] = {
        {"Escape binds and does not cancel", Qt::Key_Escape, Qt::NoModifier, 27},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 9},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 13},
        {"Shift+A", Qt::Key_A, Qt::ShiftModifier, 65},
        {"Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {"Keypad 5", Qt::Key_5, Qt::KeypadModifier, 101},
        {"the same function's key", Qt::Key_Shift, Qt::ShiftModifier, 16},
    };
    for (const Case& c : cases) {
        // Only the first function bound, so that no key is used elsewhere.
        Settings.Keys.fill(0);
        // 16 is the code of Shift, which the last case presses again. Binding a function to the
        // key it already has must not raise the question about a key in use.
        Settings.Keys[KeyMoveFaster] = 16;
        Boxes.Requests.clear();
        frmPreferences& dlg = Open();
        dlg.TabHeader_TabClick(2);
        ClickKeyRow(0);
        if (c.Modifiers == Qt::NoModifier) {
            QTest::keyClick(Focus(), c.Key);
        } else {
            // The key event alone: QTest::keyClick would press Shift first, and that
            // key would be the one captured.
            QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers);
            QApplication::sendEvent(Focus(), &press);
        }
        EXPECT_TRUE(dlg.isVisible()) << c.Name;
        EXPECT_FALSE(dlg.Capturing) << c.Name;
        EXPECT_EQ(dlg.KeyItems[0].KeyCode, c.Code) << c.Name;
        EXPECT_TRUE(Boxes.Requests.empty()) << c.Name;
    }
}

TEST_F(PreferencesDialogTest, AnUnknownKeyIsIgnoredAndTheCaptureGoesOn)
{
    frmPreferences& dlg = Open();
    dlg.TabHeader_TabClick(2);
    ClickKeyRow(1);
    // Neither this key nor the next has a virtual key code in the dialog's mapping. The capture
    // must outlast both, and the entry keeps its code 17 until Q, code 81, arrives.
    QTest::keyClick(Focus(), Qt::Key_VolumeUp);
    QTest::keyClick(Focus(), Qt::Key_Adiaeresis);
    EXPECT_TRUE(dlg.Capturing);
    EXPECT_TRUE(Boxes.Requests.empty());  // no "{UnDefined} is already assigned" questions
    EXPECT_EQ(dlg.KeyItems[1].KeyCode, 17);
    QTest::keyClick(Focus(), Qt::Key_Q);
    EXPECT_FALSE(dlg.Capturing);
    EXPECT_EQ(dlg.KeyItems[1].KeyCode, 81);
}

TEST_F(PreferencesDialogTest, AKeyUsedElsewhereAsksBeforeItMoves)
{
    const std::string question =
        "The key pressed (W) is already assigned\r\nto the function :Move: Forward:\r\n\r\nReasign this key?";
    struct Case {
        const char* Name;
        std::vector<int> DuplicatesAt;  // positions bound to W before the capture
        std::vector<MsgResult> Answers;
        std::vector<int> ClearedAfter;  // positions unbound afterwards
        bool Bound;
    } cases[] = {
        {"Yes", {2}, {MsgResult::Yes}, {2}, true},
        {"No", {2}, {MsgResult::No}, {}, false},
        {"Cancel", {2}, {MsgResult::Cancel}, {}, false},
        {"twice Yes", {2, 5}, {MsgResult::Yes, MsgResult::Yes}, {2, 5}, true},
        {"Yes then No", {2, 5}, {MsgResult::Yes, MsgResult::No}, {2}, false},
    };
    for (const Case& c : cases) {
        Settings = SettingsState{};
        InitGlobals();
        for (const int p : c.DuplicatesAt) {
            // Settings.Keys is indexed by function while the list has its own order, so
            // KeyListOrder turns the list position into the function. 87 is the code of W.
            Settings.Keys[static_cast<size_t>(KeyListOrder[static_cast<size_t>(p)])] = 87;
        }
        Boxes.Requests.clear();
        // The recorder hands the answers out in this order, one for each question. The number of
        // questions must equal the number of answers, so one question is expected per duplicate
        // reached.
        Boxes.Answers.assign(c.Answers.begin(), c.Answers.end());
        frmPreferences& dlg = Open();
        dlg.TabHeader_TabClick(2);
        ClickKeyRow(0);
        QTest::keyClick(Focus(), Qt::Key_W);
        ASSERT_EQ(Boxes.Requests.size(), c.Answers.size()) << c.Name;
        EXPECT_EQ(Boxes.Requests[0].Text, question) << c.Name;
        EXPECT_EQ(Boxes.Requests[0].Title, "Key Already Used...");
        EXPECT_EQ(Boxes.Requests[0].Buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(Boxes.Requests[0].Icon, MsgIcon::Exclamation);
        for (const int p : c.DuplicatesAt) {
            const bool cleared = std::find(c.ClearedAfter.begin(), c.ClearedAfter.end(), p) != c.ClearedAfter.end();
            EXPECT_EQ(dlg.KeyItems[size_t(p)].KeyCode, cleared ? 0 : 87) << c.Name << " " << p;
            EXPECT_EQ(dlg.KeyItems[size_t(p)].KeyName, cleared ? "{UnDefined}" : "W") << c.Name << " " << p;
        }
        // Row 0 receives W only if every question got Yes. In "Yes then No" the first duplicate
        // has already lost its key and stays unbound, position 5 keeps W, and row 0 keeps its 16.
        EXPECT_EQ(dlg.KeyItems[0].KeyCode, c.Bound ? 87 : 16) << c.Name;
        EXPECT_EQ(Label(QStringLiteral("lblKMCode_2"))->text().toStdString(), dlg.KeyItems[2].KeyName) << c.Name;
    }
}

TEST_F(PreferencesDialogTest, NoKeyUnbindsAndCancelChangesNothing)
{
    frmPreferences& dlg = Open();
    dlg.TabHeader_TabClick(2);
    ClickKeyRow(4);
    // Button 3 abandons the capture and leaves the code at 65. Button 2, used in the second round,
    // also ends the capture but stores 0, which is shown as {UnDefined}.
    QTest::mouseClick(Button(QStringLiteral("btnKeyMap_3")), Qt::LeftButton);
    EXPECT_FALSE(dlg.Capturing);
    EXPECT_EQ(dlg.KeyItems[4].KeyCode, 65);
    ClickKeyRow(4);
    QTest::mouseClick(Button(QStringLiteral("btnKeyMap_2")), Qt::LeftButton);
    EXPECT_FALSE(dlg.Capturing);
    EXPECT_EQ(dlg.KeyItems[4].KeyCode, 0);
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_4"))->text(), "{UnDefined}");
}

TEST_F(PreferencesDialogTest, APageSwitchEndsTheCaptureWithNoKeyAssigned)
{
    frmPreferences& dlg = Open();
    ClickTab(2);
    ClickKeyRow(0);
    ASSERT_TRUE(dlg.Capturing);
    ClickTab(3);
    EXPECT_EQ(dlg.CurrentPage(), 3);
    EXPECT_FALSE(dlg.Capturing);
    EXPECT_FALSE(Child<QTimer>(QStringLiteral("tmrBlinker"))->isActive());
    EXPECT_FALSE(Label(QStringLiteral("lblPressKey"))->isVisible());
    // The focus widget still receives keys on another page. With the capture ended, Z must not be
    // bound and the row keeps 16.
    QTest::keyClick(Focus(), Qt::Key_Z);
    EXPECT_EQ(dlg.KeyItems[0].KeyCode, 16);
}

TEST_F(PreferencesDialogTest, ThePromptBlinksWhileCapturing)
{
    frmPreferences& dlg = Open();
    dlg.TabHeader_TabClick(2);
    auto* timer = Child<QTimer>(QStringLiteral("tmrBlinker"));
    EXPECT_EQ(timer->interval(), 250);
    EXPECT_FALSE(timer->isActive());
    ClickKeyRow(0);
    EXPECT_TRUE(timer->isActive());
    QLabel* prompt = Label(QStringLiteral("lblPressKey"));
    EXPECT_EQ(prompt->palette().color(QPalette::Window), SystemColor(COLOR_HIGHLIGHT));
    // Called by hand, each call flips the prompt between two colour pairs. No events are processed
    // between these lines, so the running timer cannot add a flip of its own.
    dlg.tmrBlinker_Timer();
    EXPECT_EQ(prompt->palette().color(QPalette::Window), SystemColor(COLOR_3DFACE));
    EXPECT_EQ(prompt->palette().color(QPalette::WindowText), SystemColor(COLOR_BTNTEXT));
    dlg.tmrBlinker_Timer();
    EXPECT_EQ(prompt->palette().color(QPalette::Window), SystemColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(prompt->palette().color(QPalette::WindowText), SystemColor(COLOR_HIGHLIGHTTEXT));
    // The running timer blinks it on its own.
    WaitUntil([&] { return prompt->palette().color(QPalette::Window) == SystemColor(COLOR_3DFACE); });
    // The prompt was in the highlight colour before the wait, so finding the face colour shows
    // that the timer itself fired. This check gives the verdict after the wait.
    EXPECT_EQ(prompt->palette().color(QPalette::Window), SystemColor(COLOR_3DFACE));
}

TEST_F(PreferencesDialogTest, KeyMapFilesKeepOddCodesAsRead)
{
    const std::string path = folder_.Str() + "odd.qfkm";
    std::string bytes = "QFKM";
    // Codes are kept in 16 bits. 65601 is 65536 + 65, so 65 remains and the row shows A. 1000 and
    // -1 fit but name no key, and 0 means unbound.
    for (const int32_t v : {1000, -1, 0, 65601}) {
        uint8_t b[4];
        StoreLong(b, v);
        bytes.append(reinterpret_cast<const char*>(b), 4);
    }
    // The two extra bytes are too few for another entry and must be ignored. The file holds four
    // entries, so the rows from 4 on keep their present keys.
    WriteFileBytes(path, bytes + "zz");
    frmPreferences& dlg = Open();
    dlg.TabHeader_TabClick(2);
    FileAnswers = {path};
    QTest::mouseClick(Button(QStringLiteral("btnKeyMap_0")), Qt::LeftButton);
    ASSERT_EQ(FileCalls.size(), 1u);
    EXPECT_EQ(FileCalls[0].Title, "Open Keyboard Map...");
    EXPECT_EQ(FileCalls[0].Filter, "Quillform Keyboard Maps (*.qfkm)|*.qfkm");
    EXPECT_EQ(FileCalls[0].DefaultExt, "qfkm");
    EXPECT_TRUE(Boxes.Requests.empty());
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_0"))->text(), "[KEY: 1000]");
    // The number is padded to three digits after the sign, so -1 appears as -001.
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_1"))->text(), "[KEY: -001]");
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_2"))->text(), "{UnDefined}");
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_3"))->text(), "A");
    EXPECT_EQ(Label(QStringLiteral("lblKMCode_4"))->text(), "A");  // kept: beyond the file
    QTest::mouseClick(Button(QStringLiteral("btnMain_1")), Qt::LeftButton);
    EXPECT_EQ(Settings.Keys[KeyMoveFaster], 1000);
    EXPECT_EQ(Settings.Keys[KeyMoveSlower], -1);
    EXPECT_EQ(Settings.Keys[KeyMoveForward], 0);

    const std::string saved = folder_.Str() + "saved.qfkm";
    FileAnswers = {saved};
    QTest::mouseClick(Button(QStringLiteral("btnKeyMap_1")), Qt::LeftButton);
    ASSERT_EQ(FileCalls.size(), 2u);
    EXPECT_EQ(FileCalls[1].Title, "Save Keyboard Map...");
    const std::string written = ReadFileBytes(saved);
    // A tag of 4 bytes and all 41 functions of 4 bytes each: 4 + 41 * 4 = 168, although the file
    // that was read held only four.
    ASSERT_EQ(written.size(), 168u);
    // The tag and the first three entries, 16 bytes, come back unchanged. The fourth was cut to 65
    // on reading, so it is written as 0x41 and not as 65601.
    EXPECT_EQ(written.substr(0, 20), bytes.substr(0, 16) + std::string("\x41\x00\x00\x00", 4));

    // Three bytes are too short even for the tag. The map must be refused, and entry 0 keeps the
    // 1000 from the earlier file.
    WriteFileBytes(path, "QFK");
    FileAnswers = {path};
    dlg.btnKeyMap_Click(0);
    ASSERT_EQ(Boxes.Requests.size(), 1u);
    EXPECT_EQ(Boxes.Requests[0].Text, "Error: Invalid Quillform Keyboard Map File!");
    EXPECT_EQ(dlg.KeyItems[0].KeyCode, 1000);
}

}  // namespace
