// The rubber band's brush corners and the gauge's nearest marker.
#include "core/DragRules.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// One drag with its gauge and the expected outcome. Made is the returned flag; the corners are
// compared even when it is false, since they are adjusted in that case as well.
struct CornerCase {
    const char* Name;
    int16_t View;
    Vec3 Start, Point;          // as the drag left them
    float High, Low;            // the gauge
    bool Made;
    Vec3 WantStart, WantPoint;  // the corners handed to CreateBrush
};

// Only the two axes a view shows come from the drag; the third holds leftovers that the
// gauge replaces.
const CornerCase CornerCases[] = {
    // name                  view        start            point            high low  made  corners
    {"TopDownRight",         OrthoTop,   {0, 7, 0},       {2, 9, 1},       2,   0,   true,  {0, 2, 0},   {2, 0, 1}},
    {"TopDownLeft",          OrthoTop,   {2, 0, 0},       {0, 0, 1},       2,   0,   true,  {0, 2, 0},   {2, 0, 1}},
    {"TopUpRight",           OrthoTop,   {0, 0, 1},       {2, 0, 0},       2,   0,   true,  {2, 2, 1},   {0, 0, 0}},
    {"TopUpLeft",            OrthoTop,   {2, 0, 1},       {0, 0, 0},       2,   0,   true,  {2, 2, 1},   {0, 0, 0}},
    {"LeftDepthOnX",         OrthoLeft,  {5, 1, 0},       {5, 0, 1},       2,   0,   true,  {0, 1, 0},   {2, 0, 1}},
    {"LeftDepthKeepsOrder",  OrthoLeft,  {5, 1, 1},       {5, 0, 0},       2,   0,   true,  {2, 1, 1},   {0, 0, 0}},
    {"FrontDepthOnZ",        OrthoFront, {0, 1, 5},       {2, 0, 5},       2,   0,   true,  {2, 1, 2},   {0, 0, 0}},
    {"FrontLowAboveHigh",    OrthoFront, {0, 1, 5},       {2, 0, 5},       0,   2,   true,  {0, 1, 0},   {2, 0, 2}},
    {"EqualMarkers",         OrthoTop,   {0, 0, 0},       {4, 0, 4},       1,   1,   false, {0, 1, 0},   {4, 1, 4}},
    {"EqualXNoExchange",     OrthoTop,   {1, 0, 0},       {1, 0, 1},       2,   0,   false, {1, 2, 0},   {1, 0, 1}},
    {"JustWideEnough",       OrthoTop,   {0, 0, 0},       {0.01f, 0, 1},   2,   0,   true,  {0, 2, 0},   {0.01f, 0, 1}},
    {"JustTooThin",          OrthoTop,   {0, 0, 0},       {0.009f, 0, 1},  2,   0,   false, {0, 2, 0},   {0.009f, 0, 1}},
};

// The start takes the high marker and the point the low one on the view's depth axis. X is then
// exchanged if it runs against Z. TopDownLeft drags X from 2 to 0 while Z grows from 0 to 1, so X
// becomes 0 to 2; Y stays 2 to 0. The flag is false if an extent is too small: 0.01 on X passes
// and 0.009 doesn't.
TEST(RubberBandCorners, TakeTheGaugeDepthAndKeepXAndZInStep)
{
    for (const CornerCase& c : CornerCases) {
        SCOPED_TRACE(c.Name);
        Vec3 start = c.Start;
        Vec3 point = c.Point;
        EXPECT_EQ(RubberBandCorners(c.View, c.High, c.Low, start, point), c.Made);
        ExpectVec3Eq(start, c.WantStart);
        ExpectVec3Eq(point, c.WantPoint);
    }
}

class RubberBandBrush : public SceneTest {};

// The exchange exists for CreateBrush's winding: every drag direction in every view gives
// faces that point out of the solid.
TEST_F(RubberBandBrush, EveryDirectionInEveryViewMakesOutwardFaces)
{
    for (int16_t shape : {int16_t(BrushKindBox), int16_t(BrushKindCone), int16_t(BrushKindSphere)}) {
        // CreateBrush takes the shape from the settings, not from an argument.
        Settings.BaseShape = shape;
        for (int16_t view : {int16_t(OrthoTop), int16_t(OrthoLeft), int16_t(OrthoFront)}) {
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of corner picks the starting end of the first plane axis and bit 1 that of
                // the second, so 0 to 3 cover the four drag directions. Corner 1 in the top view
                // runs from X = 2, Z = 0 to X = 0, Z = 1.5.
                const float a0 = (corner & 1) != 0 ? 2.0f : 0.0f;
                const float b0 = (corner & 2) != 0 ? 1.5f : 0.0f;
                Vec3 start{a0, a0, a0};
                Vec3 point{2.0f - a0, 2.0f - a0, 2.0f - a0};
                // The second plane axis of each view runs from b0 to 1.5 - b0.
                if (view == OrthoTop) {
                    start.Z = b0, point.Z = 1.5f - b0;
                } else if (view == OrthoLeft) {
                    start.Y = b0, point.Y = 1.5f - b0;
                } else {
                    start.Y = b0, point.Y = 1.5f - b0;
                }
                // With the low marker at 0.5, these put the high marker once above and once below
                // it, so depth runs both ways with the same size of 1.5.
                for (const float high : {2.0f, -1.0f}) {
                    // RubberBandCorners changes its arguments in place, so each gauge setting
                    // needs fresh copies.
                    Vec3 s = start;
                    Vec3 p = point;
                    ASSERT_TRUE(RubberBandCorners(view, high, 0.5f, s, p));
                    const int32_t b = CreateBrush(s, p, 6);
                    ASSERT_GE(b, 0);
                    SCOPED_TRACE(::testing::Message() << "shape " << shape << " view " << view << " corner " << corner
                                                      << " high " << high);
                    ExpectNormalsOutward(BrushAt(b));
                }
            }
        }
    }
}

// Plain distance decides, not which marker is larger: with high 0 and low 2, 0.5 is nearer to the
// high one. At 1.0 between 2 and 0 both distances are 1, and the low marker wins; equal markers
// tie everywhere.
TEST(NearestDepthMarker, TakesTheNearerMarkerAndTheLowOneOnATie)
{
    struct Case {
        float High, Low, D;
        int16_t Want;
    } cases[] = {
        {2, 0, 0.9f, DepthMarkerLow},  {2, 0, 1.1f, DepthMarkerHigh}, {2, 0, 1.0f, DepthMarkerLow},
        {2, 0, 1.98f, DepthMarkerHigh}, {2, 0, -5, DepthMarkerLow},    {2, 0, 9, DepthMarkerHigh},
        {1, 1, 3, DepthMarkerLow},     {1, 1, -3, DepthMarkerLow},    {0, 2, 0.5f, DepthMarkerHigh},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestDepthMarker(c.High, c.Low, c.D), c.Want) << c.High << " " << c.Low << " " << c.D;
    }
}

}  // namespace
