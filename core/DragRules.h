// What the mouse drags of the main window decide without a window: the corners a rubber
// band gives a new brush, and the depth marker a press in the gauge takes.
#pragma once

#include "core/mMath3D.h"

#include <cstdint>

// Below this extent on any axis a rubber band makes no brush.
inline constexpr float MinDragExtent = 0.01f;

// The gauge's drag targets.
enum DepthMarker : int16_t { DepthMarkerNone = 0, DepthMarkerHigh = 1, DepthMarkerLow = 2 };

// Turns the two corners of a rubber band drawn in view `view` into the corners of its
// brush: the view's depth axis spans the gauge (`start` takes the high value, `point`
// the low one), then the X values are exchanged when the X and Z extents run in opposite
// directions, as CreateBrush needs for outward faces. False when the box is thinner than
// MinDragExtent on any axis. An unknown view changes nothing and gives false.
bool RubberBandCorners(int16_t view, float depthHigh, float depthLow, Vec3& start, Vec3& point);

// The marker nearer to gauge value d, the distances compared as 32-bit floats; a tie
// takes the low marker.
int16_t NearestDepthMarker(float depthHigh, float depthLow, float d);
