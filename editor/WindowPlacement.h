// Where the main window opens: the saved placement checked against the screen.
#pragma once

#include <string>

struct SavedPlacement {
    bool Remember = true;
    int State = -1;  // -1 none stored, 0 normal, 1 minimised, 2 maximised
    double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
};

enum class PlacementMode { Default, Maximized, Normal };

struct PlacementResult {
    PlacementMode Mode = PlacementMode::Default;
    std::string LogText;          // what the start-up log line gets
    double Left = 0, Top = 0;     // twips; for Normal and Default
    double Width = 0, Height = 0;
    bool StoreBack = false;       // the corrected values replace the saved ones
};

inline constexpr double MinWindowWidth = 9600;
inline constexpr double MinWindowHeight = 7200;

// `windowWidth` and `windowHeight` are the window's design size with its frame, in twips.
PlacementResult RestoreWindowPlacement(const SavedPlacement& saved, double screenWidth, double screenHeight,
                                       double windowWidth, double windowHeight);
