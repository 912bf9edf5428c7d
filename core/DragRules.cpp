/*
 * Settles two mouse-drag decisions from plain numbers, with no state kept between calls.
 */
#include "core/DragRules.h"

#include "core/mNumbers.h"
#include "core/mSettings.h"

#include <cmath>
#include <utility>

bool RubberBandCorners(int16_t view, float depthHigh, float depthLow, Vec3& start, Vec3& point)
{
    // The depth values are written before the size test, so both corners stay changed even when a
    // thin box gives false.
    switch (view) {
    case OrthoTop:
        start.Y = depthHigh;
        point.Y = depthLow;
        break;
    case OrthoLeft:
        start.X = depthHigh;
        point.X = depthLow;
        break;
    case OrthoFront:
        start.Z = depthHigh;
        point.Z = depthLow;
        break;
    default:
        return false;
    }
    // In the Left and Front views one of the two is the depth axis.
    if ((start.X > point.X && start.Z < point.Z) || (start.X < point.X && start.Z > point.Z)) {
        // With start (X 0, Z 10) and point (X 5, Z 2), X rises while Z falls; after the exchange X
        // runs from 5 to 0 and both fall.
        std::swap(start.X, point.X);
    }
    const Vec3 extent = VectorAbs(VectorBetween(start, point));
    return extent.X >= MinDragExtent && extent.Y >= MinDragExtent && extent.Z >= MinDragExtent;
}

int16_t NearestDepthMarker(float depthHigh, float depthLow, float d)
{
    const float toLow = ToFloat32(std::fabs(double(depthLow) - double(d)));
    const float toHigh = ToFloat32(std::fabs(double(depthHigh) - double(d)));
    return toLow <= toHigh ? DepthMarkerLow : DepthMarkerHigh;
}
