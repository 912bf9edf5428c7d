/*
 * Checks how a stored window placement turns into the mode and rectangle the window opens with.
 * Each row pairs a saved state with the expected result, and one loop passes them all through
 * RestoreWindowPlacement with the same screen and design size, then compares mode, log text,
 * store-back flag and rectangle.
 */
#include "editor/WindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double ScreenW = 19200;
constexpr double ScreenH = 14400;
// Rows that fall back to the default expect this size centred: (19200 - 11880) / 2 = 3660 for Left
// and (14400 - 8190) / 2 = 3105 for Top.
constexpr double DesignW = 11880;
constexpr double DesignH = 8190;

TEST(RestoreWindowPlacement, FollowsTheSavedState)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the normal rows a size is held between half the screen and the full screen: width 5000
    // becomes 9600, height 20000 becomes 14400 and height 7000 becomes 7200.
    struct Case {
        const char* What;
        SavedPlacement Saved;
        PlacementMode Mode;
        const char* Log;
        double Left, Top, Width, Height;
    } cases[] = {
        {"nothing stored", {true, -1, 0, 0, 0, 0}, PlacementMode::Default, "DEFAULT", 3660, 3105, DesignW, DesignH},
        {"not remembered", {false, 0, 10, 10, 10000, 8000}, PlacementMode::Default, "DEFAULT", 3660, 3105, DesignW,
         DesignH},
        {"minimised", {true, 1, 10, 10, 10000, 8000}, PlacementMode::Default, "MINIMIZED -> OVERRIDE_TO: DEFAULT",
         3660, 3105, DesignW, DesignH},
        {"maximised", {true, 2, 10, 10, 10000, 8000}, PlacementMode::Maximized, "MAXIMIZED", 0, 0, 0, 0},
        {"clamped", {true, 0, -300, 200, 5000, 20000}, PlacementMode::Normal, "NORMAL", 0, 200, 9600, 14400},
        {"as saved", {true, 0, 1500, 900, 12000, 9000}, PlacementMode::Normal, "NORMAL", 1500, 900, 12000, 9000},
        {"wider than the screen", {true, 0, 0, -5, 30000, 7000}, PlacementMode::Normal, "NORMAL", 0, 0, ScreenW, 7200},
        {"left off screen", {true, 0, 19200, 100, 12000, 9000}, PlacementMode::Default, "DEFAULT", 3660, 3105,
         DesignW, DesignH},
        {"not a number", {true, 0, nan, 100, 12000, 9000}, PlacementMode::Default, "DEFAULT", 3660, 3105, DesignW,
         DesignH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const PlacementResult r = RestoreWindowPlacement(c.Saved, ScreenW, ScreenH, DesignW, DesignH);
        EXPECT_EQ(r.Mode, c.Mode);
        EXPECT_EQ(r.LogText, c.Log);
        EXPECT_EQ(r.StoreBack, c.Mode == PlacementMode::Normal);
        // The zeros in the maximised row are fillers, so its rectangle is not compared.
        if (c.Mode != PlacementMode::Maximized) {
            EXPECT_DOUBLE_EQ(r.Left, c.Left);
            EXPECT_DOUBLE_EQ(r.Top, c.Top);
            EXPECT_DOUBLE_EQ(r.Width, c.Width);
            EXPECT_DOUBLE_EQ(r.Height, c.Height);
        }
    }
}

}  // namespace
