// Redrawing every view in its fixed order, the shared zoom of the 2D views and the
// depth gauge, and fitting the depth range to the selection.
#pragma once

#include <cstdint>
#include <functional>

// The drawing steps RefreshAllViews runs, in order; tests may replace them.
struct ViewRefreshSteps {
    std::function<void(int16_t)> DrawView;
    std::function<void()> DrawDepthGauge;
    std::function<void()> Render3DView;
};

// The real steps.
ViewRefreshSteps DefaultViewRefreshSteps();

extern ViewRefreshSteps RefreshSteps;

// Top, Left and Front views, the depth gauge, then the 3D preview; hidden panes are skipped.
void RefreshAllViews();

void ZoomInViews();
void ZoomOutViews();
// Zoom back to its default in all four view records; nothing is re-centred or redrawn.
void ResetViewZoom();

// The depth range becomes the Y extent of the selected brushes; nothing changes without
// a selection.
void FitDepthGaugeToSelection();
