// What the property panel shows for the selection, and the faces its edits write to.
#pragma once

#include "core/mBrush.h"

#include <cstdint>
#include <functional>

// A check box's value: clear, ticked, or grayed where the faces disagree.
enum PanelCheck : int16_t { CheckClear = 0, CheckTicked = 1, CheckGrayed = 2 };

struct PanelFill {
    int32_t SelectedBrushes = 0;
    int32_t FirstBrush = -1;  // the selected brush of lowest index
    bool GroupsMixed = false;  // the selected brushes' groups differ, ignoring case

    int16_t Flipped = CheckClear;
    int16_t Mirrored = CheckClear;
    int16_t Rotated = CheckClear;  // ticked when the common rotation is above 0
    int16_t LocalCoords = CheckClear;
    int16_t Invisible = CheckClear;
    int16_t Smooth = CheckClear;
    int16_t Transparent = CheckClear;  // ticked when the common transparency is above 0
    int32_t TextureRotation = 0;  // the common values, meaningful when ticked
    int32_t Transparency = 0;
    // The common values, or 0 and 1 where the faces differ.
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float RepeatX = 1.0f;
    float RepeatY = 1.0f;
};

// The panel's states over the considered faces: the selected faces of the one selected
// brush when it has any, else every face of every selected brush.
PanelFill ReadPanelFill();

// Runs `write` on every face a panel edit writes to: the selected faces of the selected
// brushes when there is one, else every face of the selected brushes. Gives the count.
int32_t ForEachPanelTarget(const std::function<void(Face&)>& write);

// Runs a mapping edit of the panel (its writes and the recomputed coordinates) as a
// whole: when it turned a finite texture coordinate, offset or repeat of any brush into
// one that is not, every brush gets its faces back as they were and the result is false.
bool TryPanelMappingEdit(const std::function<void()>& edit);
