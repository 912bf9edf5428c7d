/*
 * Checks that changes to the recent files list reach a menu's actions through the
 * UpdateRecentFilesMenu hook, which the test points at ShowRecentFilesInMenu.
 */
#include "editor/RecentFilesMenu.h"

#include "core/CoreServices.h"
#include "core/mSettings.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

TEST(RecentFilesMenu, ShowsTheListAndHidesTheEmptyPlaces)
{
    Settings = SettingsState{};
    QMenu menu;
    RecentFileItems items{};
    for (QAction*& item : items) {
        item = menu.addAction(QStringLiteral("..."));
    }
    menu.addSeparator();
    QAction* clear = menu.addAction(QStringLiteral("Clear Recent Files"));
    CoreServices.UpdateRecentFilesMenu = [&items] { ShowRecentFilesInMenu(items); };

    InitRecentFiles();
    AddRecentFile("/m/Sail & Ship.qfobject");
    AddRecentFile("plain.qfobject");
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_EQ(items[0]->text(), "plain.qfobject");
    // Qt takes a single & in a menu text as a shortcut mark, so it is doubled to be displayed. The
    // older file has moved to second place.
    EXPECT_EQ(items[1]->text(), "Sail && Ship.qfobject");
    for (size_t i = 2; i < items.size(); ++i) {
        EXPECT_FALSE(items[i]->isVisible()) << i;
    }

    InitRecentFiles();
    int visible = 0;
    for (QAction* action : menu.actions()) {
        visible += action->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 2);  // the separator and "Clear Recent Files"
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(items[0]->text(), "");
    // The hook refers to the local items, so it is removed before they go.
    CoreServices = CoreServiceHooks{};
}

}  // namespace
