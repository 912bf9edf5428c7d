/*
 * Tests the list of recently used files, which is kept newest first in the global Recent as
 * parallel arrays of paths and names. There are six slots: List() returns the first five, and the
 * sixth receives the entry pushed out of them. Each change to the list calls the menu hook, which
 * the fixture replaces with a counter.
 */
#include "core/mRecentFiles.h"

#include "core/CoreServices.h"
#include "core/mSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = SettingsState{};
        CoreServices = CoreServiceHooks{};
        CoreServices.UpdateRecentFilesMenu = [this] { ++MenuUpdates; };
        // The hook must be in place first, because initialising calls it. The counter is then
        // reset so that tests count only their own updates.
        InitRecentFiles();
        MenuUpdates = 0;
    }
    // The hook captures the fixture, which is destroyed after each test, so it may not stay in the
    // global.
    void TearDown() override { CoreServices = CoreServiceHooks{}; }

    static void AddAll(const std::vector<std::string>& paths)
    {
        // Each added path goes to the top, so adding from the back leaves paths[0] as the newest.
        for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
            AddRecentFile(*it);
        }
    }
    static std::vector<std::string> List() { return {Recent.RecentFiles.begin(), Recent.RecentFiles.end() - 1}; }

    int MenuUpdates = 0;
};

TEST_F(RecentFilesTest, InitEmptiesTheSixSlotsAndUpdatesTheMenu)
{
    AddRecentFile("/m/a.qfobject");
    InitRecentFiles();
    EXPECT_EQ(Recent.RecentFiles, std::vector<std::string>(6));
    EXPECT_EQ(Recent.RecentNames, std::vector<std::string>(6));
    // One update for the added file and one for the second initialisation.
    EXPECT_EQ(MenuUpdates, 2);
}

TEST_F(RecentFilesTest, ListOperations)
{
    struct Case {
        const char* What;
        std::vector<std::string> Before;  // most recent first
        std::string Added;
        std::vector<std::string> After;
    };
    const Case cases[] = {
        {"new path on top", {"/a", "/b"}, "/c", {"/c", "/a", "/b", "", ""}},
        {"a sixth path pushes the oldest out", {"/1", "/2", "/3", "/4", "/5"}, "/6", {"/6", "/1", "/2", "/3", "/4"}},
        {"index 3 moves to the top", {"/1", "/2", "/3", "/4", "/5"}, "/4", {"/4", "/1", "/2", "/3", "/5"}},
        {"the top stays", {"/1", "/2"}, "/1", {"/1", "/2", "", "", ""}},
        {"case differs: another file", {"/m/ship.qfobject", "/A"}, "/m/Ship.qfobject",
         {"/m/Ship.qfobject", "/m/ship.qfobject", "/A", "", ""}},
    };
    // Initialising again for each case keeps entries from running over into the next.
    for (const Case& c : cases) {
        InitRecentFiles();
        AddAll(c.Before);
        AddRecentFile(c.Added);
        EXPECT_EQ(List(), c.After) << c.What;
    }
}

TEST_F(RecentFilesTest, TheSixthSlotTakesThePushedOutEntry)
{
    AddAll({"/1", "/2", "/3", "/4", "/5"});
    AddRecentFile("/6");
    // Adding /6 moves the five entries down by one, and /5 moves from index 4 to 5.
    EXPECT_EQ(Recent.RecentFiles[5], "/5");
    EXPECT_EQ(Recent.RecentNames[5], "5");
}

TEST_F(RecentFilesTest, AnEmptyPathChangesNothingNotEvenTheMenu)
{
    AddRecentFile("/a");
    MenuUpdates = 0;
    AddRecentFile("");
    EXPECT_EQ(List(), (std::vector<std::string>{"/a", "", "", "", ""}));
    EXPECT_EQ(MenuUpdates, 0);
}

TEST_F(RecentFilesTest, NamesAreTheTextAfterTheLastSlash)
{
    AddRecentFile("plain.qfobject");
    AddRecentFile("/home/u/Models/Ship & Sail.qfobject");
    EXPECT_EQ(Recent.RecentNames[0], "Ship & Sail.qfobject");
    // A path without a slash is its own name. It was added first and so sits at index 1.
    EXPECT_EQ(Recent.RecentNames[1], "plain.qfobject");
    EXPECT_EQ(MenuUpdates, 2);
}

}  // namespace
