// The preferences: four pages on a tab strip (general settings, colour scheme, keyboard
// map, warnings), Reset Defaults, Okay, Apply and Cancel. The pages edit working copies;
// only ApplyPreferences stores them, writes the settings file and applies the colours.
// What the dialog computes lives in core/mPreferences; the main window reaches in only
// through PreferencesHost.
//
// Map: the form and its buttons, then the general and warnings pages, then the colour
// page, then the key page, each under its banner in frmPreferences.cpp.
#pragma once

#include "core/mPreferences.h"
#include "dialogs/ToolDialog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class ucTabContainer;
class ucTabHead;

// What the dialog needs of the main window; an empty function does nothing.
struct PreferencesHost {
    // The colour scheme onto the views' backgrounds and the 3D colours, then a redraw.
    std::function<void()> ApplyColorScheme;
    // After Reset Defaults, once the dialog closes: the ticks, buttons, layout and
    // colours brought in line with the settings, then a full refresh.
    std::function<void()> SyncAfterReset;
};

// The colour dialog behind the colour page: the colour to start with in, the chosen one
// out; false for Cancel. Tests replace it; empty means the real dialog.
using PreferencesColorHook = std::function<bool(int32_t& color)>;
void SetPreferencesColorHook(PreferencesColorHook hook);

// Shows the preferences modal, owned by `owner`, until Okay, Cancel or the close box:
// what Edit > Preferences runs.
void ShowPreferences(QWidget* owner, PreferencesHost host);

class frmPreferences : public ToolDialog {
    Q_OBJECT
public:
    frmPreferences(QWidget* owner, PreferencesHost host);
    ~frmPreferences() override;

    // ---- Form ----------------------------------------------------------------------
    void TabHeader_TabClick(int Index);
    // 0 Okay, 1 Apply, 2 Cancel, 3 Reset Defaults.
    void btnMain_Click(int Index);
    void ApplyPreferences(bool& Ok);
    // The page shown, 0 to 3.
    int CurrentPage() const { return currentPage_; }

    // ---- Colour page ---------------------------------------------------------------
    void BuildColorSchemeList();
    void RefreshColorSchemeRows();
    void EditColorSchemeItem(int ItemIndex);
    void btnColorScheme_Click(int Index);  // 0 Open, 1 Save
    std::vector<ColorSchemeItem> ColorItems;

    // ---- Key page ------------------------------------------------------------------
    void BuildKeyMapList();
    void RefreshKeyMapRows();
    void StartKeyCapture(int ItemIndex);
    void StopKeyCapture();
    void tmrBlinker_Timer();
    // KeyCode: a virtual-key code; Shift is not used.
    void pbFocus_KeyDown(int16_t KeyCode, int Shift);
    void btnKeyMap_Click(int Index);  // 0 Open, 1 Save, 2 No Key, 3 Cancel
    std::vector<KeyMapItem> KeyItems;
    bool Capturing = false;
    int CaptureIndex = 0;

    static constexpr int VisibleRows = 10;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void LoadGeneralPreferences();
    void LoadWarningPreferences();
    GeneralPreferences GatherGeneralPreferences() const;

    void BuildForm();
    void BuildGeneralPage();
    void BuildColorPage();
    void BuildKeyPage();
    void BuildWarningsPage();

    PreferencesHost host_;
    bool resetDone_ = false;  // Reset Defaults ran: the main window re-syncs on close
    int currentPage_ = 0;

    ucTabHead* TabHeader = nullptr;
    std::array<ucTabContainer*, 4> ucTab{};
    std::array<QPushButton*, 4> btnMain{};
    QWidget* pbFocus = nullptr;
    QTimer* tmrBlinker = nullptr;

    QCheckBox* chkSetMarker = nullptr;
    QCheckBox* chkRememberWinPos = nullptr;
    QLineEdit* txtSnap2Grid = nullptr;
    QLineEdit* txtPickSize = nullptr;
    QLineEdit* txtGlobalSize = nullptr;
    std::array<QCheckBox*, 6> chkWarning{};

    QScrollBar* vsCSList = nullptr;
    std::array<QLabel*, VisibleRows> lblCSTitle{};
    std::array<QLabel*, VisibleRows> lblCSColor{};
    std::array<QPushButton*, 2> btnColorScheme{};

    QScrollBar* vsKMList = nullptr;
    std::array<QLabel*, VisibleRows> lblKMTitle{};
    std::array<QLabel*, VisibleRows> lblKMCode{};
    std::array<QPushButton*, 4> btnKeyMap{};
    QLabel* lblPressKey = nullptr;
};
