// The menu bar of the main window: the menu tree as one table, built into QMenus and
// QActions named after their rows, and the ticks the handlers set.
#include "editor/frmMain.h"
#include "editor/frmMainCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

using F = frmMain;

// Depth, name, caption, handler, checkable, ticked in the design.
constexpr MenuRow Item(int depth, const char* name, const char* caption, CommandHandler click = nullptr)
{
    // A row with no handler is either a submenu title, a separator, or the recent files row, which
    // CreateMenus wires up by itself.
    return MenuRow{depth, name, caption, click, false, false};
}
// Handler and starting tick have no defaults here, so a checkable row has to state both.
constexpr MenuRow Tick(int depth, const char* name, const char* caption, CommandHandler click, bool ticked)
{
    return MenuRow{depth, name, caption, click, true, ticked};
}
// The "-" caption is what CreateMenus tests to add a separator. The row still has a name, so a
// separator can be looked up like any other item.
constexpr MenuRow Line(int depth, const char* name)
{
    return MenuRow{depth, name, "-", nullptr, false, false};
}

}  // namespace

// Rows stand in display order, a parent directly before its children, which are one level deeper.
// The first row is at depth 0, a row goes at most one level deeper than the row before it, and a
// depth 0 row needs at least one child, because only a row followed by a deeper one becomes a
// menu. Names are the lookup keys, so they must be unique.
constexpr std::array<MenuRow, MenuTreeRows> MenuTree = {{
    Item(0, "mnuFile", "&File"),
    Item(1, "mnuNew", "New Object...", &F::mnuNew_Click),
    Line(1, "mnuF1"),
    Item(1, "mnuOpen", "Open Object..", &F::mnuOpen_Click),
    Item(1, "mnuMerge", "Merge Object..", &F::mnuMerge_Click),
    Line(1, "mnuF2"),
    Item(1, "mnuSave", "Save Object", &F::mnuSave_Click),
    Item(1, "mnuSaveAs", "Save Object As...", &F::mnuSaveAs_Click),
    Line(1, "mnuF3"),
    Item(1, "mnuExport", "Export"),
    Item(2, "mnuExport3DS", "3DStudio Format (*.3DS)...", &F::mnuExport3DS_Click),
    Line(2, "mnuFE1"),
    Item(2, "mnuExportSourceCode", "Source Code (*.TXT)...", &F::mnuExportSourceCode_Click),
    Line(1, "mnuF4"),
    Item(1, "mnuRecent", "Recent Files"),
    Item(2, RecentFileItemName, "..."),
    Line(2, "mnuFR1"),
    Item(2, "mnuClearRecentFiles", "Clear Recent Files", &F::mnuClearRecentFiles_Click),
    Line(1, "mnuF5"),
    Item(1, "mnuExit", "Exit", &F::mnuExit_Click),

    Item(0, "mnuEdit", "&Edit"),
    Item(1, "mnuUndo", "Undo", &F::mnuUndo_Click),
    Line(1, "mnuE1"),
    Item(1, "mnuCopy", "Copy", &F::mnuCopy_Click),
    Item(1, "mnuPaste", "Paste", &F::mnuPaste_Click),
    Line(1, "mnuE2"),
    Item(1, "mnuSelect", "Select...", &F::mnuSelect_Click),
    Item(1, "mnuUnSelect", "UnSelect", &F::mnuUnSelect_Click),
    Line(1, "mnuE3"),
    Item(1, "mnuDelete", "Delete", &F::mnuDelete_Click),
    Line(1, "mnuE4"),
    Item(1, "mnuPreferences", "Preferences...", &F::mnuPreferences_Click),

    Item(0, "mnuView", "&View"),
    Tick(1, "mnuRulers", "Rulers", &F::mnuRulers_Click, true),
    Tick(1, "mnuShow3DGrid", "3D Grid", &F::mnuShow3DGrid_Click, true),
    Tick(1, "mnuSnap", "Snap to Grid", &F::mnuSnap_Click, true),
    Line(1, "mnuV1"),
    Tick(1, "mnuShowInvisible", "Show Invisible Faces", &F::mnuShowInvisible_Click, true),
    Line(1, "mnuV2"),
    Tick(1, "mnuView4Way", "4-Way Split", &F::mnuView4Way_Click, true),
    Tick(1, "mnuViewTop", "Top", &F::mnuViewTop_Click, false),
    Tick(1, "mnuViewLeft", "Left", &F::mnuViewLeft_Click, false),
    Tick(1, "mnuViewFront", "Front", &F::mnuViewFront_Click, false),
    Tick(1, "mnuView3D", "3D Preview", &F::mnuView3D_Click, false),
    Line(1, "mnuV3"),
    Item(1, "mnuResetAllViews", "Reset All Views", &F::mnuResetAllViews_Click),

    Item(0, "mnuCreate", "&Create"),
    Item(1, "mnuCreateBaseShape", "Base Shape"),
    Tick(2, "mnuCreateBox", "Box", &F::mnuCreateBox_Click, true),
    Tick(2, "mnuCreateCone", "Cone", &F::mnuCreateCone_Click, false),
    Tick(2, "mnuCreateSphere", "Sphere", &F::mnuCreateSphere_Click, false),
    Line(1, "mnuC0"),
    Tick(1, "mnuSizeArbitrary", "Arbitrarily Sided...", &F::mnuSizeArbitrary_Click, false),
    Line(1, "mnuC1"),
    Tick(1, "mnuSize3", "3-Sided", &F::mnuSize3_Click, false),
    Tick(1, "mnuSize4", "4-Sided", &F::mnuSize4_Click, true),
    Tick(1, "mnuSize5", "5-Sided", &F::mnuSize5_Click, false),
    Tick(1, "mnuSize6", "6-Sided", &F::mnuSize6_Click, false),
    Tick(1, "mnuSize7", "7-Sided", &F::mnuSize7_Click, false),
    Tick(1, "mnuSize8", "8-Sided", &F::mnuSize8_Click, false),

    Item(0, "mnuModify", "&Modify"),
    Tick(1, "mnuModeBrush", "Brush Move", &F::mnuModeBrush_Click, true),
    Tick(1, "mnuModeFace", "Face Edit", &F::mnuModeFace_Click, false),
    Tick(1, "mnuModeEdge", "Edge Move", &F::mnuModeEdge_Click, false),
    Tick(1, "mnuModeVertex", "Vertex Move", &F::mnuModeVertex_Click, false),
    Line(1, "mnuM1"),
    Item(1, "mnuRotate", "Rotate"),
    Item(2, "mnuFreeRotate", "Free Rotate...", &F::mnuFreeRotate_Click),
    Line(2, "mnuMR1"),
    Item(2, "mnuRotX", "X-Axis: 90\u00b0", &F::mnuRotX_Click),
    Item(2, "mnuRotXc", "X-Axis: -90\u00b0", &F::mnuRotXc_Click),
    Line(2, "mnuMR2"),
    Item(2, "mnuRotY", "Y-Axis: 90\u00b0", &F::mnuRotY_Click),
    Item(2, "mnuRotYc", "Y-Axis: -90\u00b0", &F::mnuRotYc_Click),
    Line(2, "mnuMR3"),
    Item(2, "mnuRotZ", "Z-Axis: 90\u00b0", &F::mnuRotZ_Click),
    Item(2, "mnuRotZc", "Z-Axis: -90\u00b0", &F::mnuRotZc_Click),
    Item(1, "mnuFlip", "Flip"),
    Item(2, "mnuFlipX", "X-Axis", &F::mnuFlipX_Click),
    Item(2, "mnuFlipY", "Y-Axis", &F::mnuFlipY_Click),
    Item(2, "mnuFlipZ", "Z-Axis", &F::mnuFlipZ_Click),
    Item(1, "mnuInvert", "Invert", &F::mnuInvert_Click),
    Line(1, "mnuM2"),
    Item(1, "mnuMultiply", "Multiply Brushes...", &F::mnuMultiply_Click),
    Line(1, "mnuM3"),
    Item(1, "mnuOptimize", "Optimize Object...", &F::mnuOptimize_Click),

    Item(0, "mnuInfo", "&Info"),
    Item(1, "mnuStatistics", "Object Statistics...", &F::mnuStatistics_Click),

    Item(0, "mnuHelp", "&Help"),
    Item(1, "mnuHelpContents", "Contents...", &F::mnuHelpContents_Click),
    Line(1, "mnuH1"),
    Item(1, "mnuHelpWeb", "On The Web..."),
    Item(2, "mnuWeb0", "Tindlebrook", &F::mnuWeb0_Click),
    Line(2, "mnuHW1"),
    Item(2, "mnuWeb1", "Tindlebrook: Quillform", &F::mnuWeb1_Click),
    Line(1, "mnuH2"),
    Item(1, "mnuAbout", "About Quillform...", &F::mnuAbout_Click),
}};
// Too many rows for MenuTreeRows fail to compile by themselves, but too few would leave
// value-initialized rows at the end. Looking at the last Name catches that case, so the count has
// to change together with the table.
static_assert(MenuTree.back().Name != nullptr, "every row of the menu tree is filled in");

// Builds the whole bar in one pass over the table, keeping the chain of open menus as a stack. It
// adds to the menu bar without clearing it, so a second call would add every menu again.
void frmMain::CreateMenus()
{
    // The menu open at each depth while the rows are walked.
    std::vector<QMenu*> open;
    for (size_t i = 0; i < MenuTree.size(); ++i) {
        const MenuRow& row = MenuTree[i];
        const auto depth = static_cast<size_t>(row.Depth);
        // Closes the menus at this depth or deeper, leaving the row's parent last. After
        // mnuClearRecentFiles (depth 2) the stack holds File and Recent Files; mnuF5 (depth 1)
        // cuts it to File, so the separator lands there.
        open.resize(depth);
        const QString name = QString::fromUtf8(row.Name);
        const QString caption = QString::fromUtf8(row.Caption);
        // The next row decides: mnuExport at depth 1 is followed by mnuExport3DS at depth 2, so it
        // opens a submenu. The last row has no next one and is always a plain item.
        const bool opensSubmenu = i + 1 < MenuTree.size() && MenuTree[i + 1].Depth > row.Depth;

        if (opensSubmenu) {
            QMenu* menu = depth == 0 ? menuBar()->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            // The map holds actions only, so a submenu is stored through its title's action and
            // MenuItem finds it like a plain item.
            menuItems_[row.Name] = menu->menuAction();
            open.push_back(menu);
            // Nothing below runs for a submenu title, so a handler or tick on such a row would
            // have no effect.
            continue;
        }
        QMenu* parent = open.back();
        // This one row becomes RecentMenuItems actions, named with the index appended from 0. The
        // bare row name itself is not entered in menuItems_.
        if (std::string(row.Name) == RecentFileItemName) {
            for (int k = 0; k < RecentMenuItems; ++k) {
                QAction* item = parent->addAction(caption);
                const std::string itemName = RecentFileItemName + std::to_string(k);
                item->setObjectName(QString::fromStdString(itemName));
                menuItems_[itemName] = item;
                mnuRecentFile[static_cast<size_t>(k)] = item;
                const auto index = static_cast<int16_t>(k);
                // The index is captured by value, since the loop is long over when the item is
                // triggered; it tells the shared handler which entry was chosen.
                connect(item, &QAction::triggered, this, [this, index] {
                    if (!CommandsWait()) {
                        mnuRecentFile_Click(index);
                    }
                });
            }
            continue;
        }
        QAction* item = row.Caption == std::string("-") ? parent->addSeparator() : parent->addAction(caption);
        item->setObjectName(name);
        // Qt flips a checkable item before it sends triggered, so the handler finds the tick
        // already changed.
        item->setCheckable(row.Checkable);
        item->setChecked(row.Ticked);
        menuItems_[row.Name] = item;
        if (row.Click != nullptr) {
            const CommandHandler click = row.Click;
            connect(item, &QAction::triggered, this, [this, click] {
                if (!CommandsWait()) {
                    (this->*click)();
                }
            });
        }
    }
}

// True while a modal dialog is open. The callers then drop the command; it is not queued for
// later.
bool frmMain::CommandsWait()
{
    // Mouse and keys cannot reach a blocked window, but an accessibility tool can
    // trigger its items all the same.
    return QApplication::activeModalWidget() != nullptr;
}

// Gives null for an unknown name, and the lookup adds no entry.
QAction* frmMain::MenuItem(const std::string& name) const
{
    const auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

// Ticks are independent: setting "Top" does not clear "4-Way Split", so whoever changes a choice
// sets each item concerned. An unknown name is ignored.
void frmMain::SetTick(const char* name, bool ticked)
{
    if (QAction* item = MenuItem(name)) {
        // setChecked does not send triggered, so a handler can set ticks without starting a
        // command again.
        item->setChecked(ticked);
    }
}
