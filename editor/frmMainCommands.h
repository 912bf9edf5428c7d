// The commands of the main window as data: the menu tree, the two bars' button rows and
// the rules that enable them. The menu builder, the bars, the click and hover dispatch and
// UpdateCommandStates all read these tables; frmMainCommands.cpp holds the handlers.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class frmMain;

using CommandHandler = void (frmMain::*)();

// ---- Menu tree -----------------------------------------------------------------------

// One menu item. Depth 0 is a menu of the bar; an item followed by deeper rows opens a
// submenu. A Caption of "-" is a separator. The recent-file row stands for the whole
// item array of File > Recent Files.
struct MenuRow {
    int Depth;
    const char* Name;
    const char* Caption;
    CommandHandler Click;
    bool Checkable;
    bool Ticked;  // as the window is designed
};

// The name of the recent-file item array; its items are "mnuRecentFile0" to "mnuRecentFile9".
inline constexpr const char* RecentFileItemName = "mnuRecentFile";

inline constexpr size_t MenuTreeRows = 97;
extern const std::array<MenuRow, MenuTreeRows> MenuTree;

// ---- Bars ----------------------------------------------------------------------------

struct BarButton {
    int Picture;  // index into the 45 button pictures
    const char* ToolTip;
    const char* HelpLine;  // status field 0 while the pointer is over the button
    CommandHandler Click;
    bool SeparatorAfter;
};

inline constexpr int ButtonPictureCount = 45;

extern const std::array<BarButton, 24> ToolBarButtons;
extern const std::array<BarButton, 21> EditBarButtons;

// Tool-bar buttons that mirror a setting.
inline constexpr int ToolButtonFirstLayout = 6;  // + CurrentViewLayout
inline constexpr int ToolButtonRulers = 11;
inline constexpr int ToolButton3DGrid = 12;
inline constexpr int ToolButtonSnap = 13;
inline constexpr int ToolButtonFirstSize = 14;  // 3 sides; + SideCount - 3
inline constexpr int ToolButtonArbitrarySize = 20;
inline constexpr int ToolButtonFirstShape = 21;  // + BaseShape

// The help line of a row, "" for -1 or any index without a row.
template <size_t N>
const char* HelpLineOf(const std::array<BarButton, N>& bar, int16_t button)
{
    return button >= 0 && static_cast<size_t>(button) < N ? bar[static_cast<size_t>(button)].HelpLine : "";
}

// ---- Command states ------------------------------------------------------------------

// What an item or edit-bar button needs to be enabled.
enum class EnableRule { Always, CanUndo, Selection, ClipboardHasBrushes, TwoBrushes };

struct SceneFacts {
    int32_t SelectedBrushes = 0;
    bool CanUndo = false;
    bool ClipboardHasBrushes = false;
    int32_t BrushCount = 0;
};

// The facts of the scene as it stands.
SceneFacts CurrentSceneFacts();
bool IsEnabled(EnableRule rule, const SceneFacts& facts);

struct MenuRuleRow {
    const char* Name;
    EnableRule Rule;
};
extern const std::array<MenuRuleRow, 18> MenuEnableRules;
// The rule of each edit-bar button; the modes and Select are always enabled.
extern const std::array<EnableRule, 21> EditBarEnableRules;

// ---- Title ---------------------------------------------------------------------------

// "Quillform - " and the file name without its last extension ("New_Object" for no
// file), with "*" while the scene has unsaved changes.
QString TitleFor(const std::string& path, bool modified);

// ---- Help ----------------------------------------------------------------------------

// The help page, below the program folder.
inline constexpr const char* HelpContentsPage = "Help/Quillform/index.htm";
inline constexpr const char* WebLinkAddress0 = "https://www.example.org/tindlebrook/";
inline constexpr const char* WebLinkAddress1 = "https://www.example.org/tindlebrook/quillform/";
