/*
 * Works out the window's opening rectangle from saved values, in twips, without touching a window.
 * RestoreWindowPlacement takes the special cases first (nothing stored, maximised, minimised,
 * unusable numbers); what remains is clamped and marked for storing back. DefaultPlacement gives
 * the fallbacks a centred rectangle of the design size.
 */
#include "editor/WindowPlacement.h"

#include <cmath>

namespace {

PlacementResult DefaultPlacement(std::string logText, double screenWidth, double screenHeight, double windowWidth,
                                 double windowHeight)
{
    PlacementResult r;
    r.Mode = PlacementMode::Default;
    r.LogText = std::move(logText);
    r.Width = windowWidth;
    r.Height = windowHeight;
    // Half the spare space goes on either side: screen 15360 and window 12000 give Left 1680.
    r.Left = (screenWidth - windowWidth) * 0.5;
    r.Top = (screenHeight - windowHeight) * 0.5;
    return r;
}

}  // namespace

PlacementResult RestoreWindowPlacement(const SavedPlacement& saved, double screenWidth, double screenHeight,
                                       double windowWidth, double windowHeight)
{
    if (!saved.Remember || saved.State < 0) {
        return DefaultPlacement("DEFAULT", screenWidth, screenHeight, windowWidth, windowHeight);
    }
    if (saved.State == 2) {
        // The rectangle stays all zero here, so the caller must not apply it.
        PlacementResult r;
        r.Mode = PlacementMode::Maximized;
        r.LogText = "MAXIMIZED";
        return r;
    }
    if (saved.State == 1) {
        return DefaultPlacement("MINIMIZED -> OVERRIDE_TO: DEFAULT", screenWidth, screenHeight, windowWidth,
                                windowHeight);
    }
    // A damaged file, or a window saved on a screen that has since gone, would open the
    // window out of sight.
    const bool finite = std::isfinite(saved.Left) && std::isfinite(saved.Top) && std::isfinite(saved.Width) &&
                        std::isfinite(saved.Height);
    // NaN compares false with everything and would slip through the range tests and the clamps
    // below.
    if (!finite || saved.Left >= screenWidth || saved.Top >= screenHeight) {
        return DefaultPlacement("DEFAULT", screenWidth, screenHeight, windowWidth, windowHeight);
    }
    PlacementResult r;
    r.Mode = PlacementMode::Normal;
    r.LogText = "NORMAL";
    r.StoreBack = true;
    r.Left = saved.Left < 0 ? 0 : saved.Left;
    r.Top = saved.Top < 0 ? 0 : saved.Top;
    // Minimum first, screen last, so a small screen wins: saved 5000 on a screen 9000 wide becomes
    // 9600, then 9000.
    r.Width = saved.Width < MinWindowWidth ? MinWindowWidth : saved.Width;
    r.Height = saved.Height < MinWindowHeight ? MinWindowHeight : saved.Height;
    if (r.Width > screenWidth) {
        r.Width = screenWidth;
    }
    if (r.Height > screenHeight) {
        r.Height = screenHeight;
    }
    return r;
}
