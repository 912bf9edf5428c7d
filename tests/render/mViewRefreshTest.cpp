/*
 * Checks the zoom, recentre, refresh and gauge-fitting functions by running them on the global
 * Render and Settings state and reading the results back. The fixture swaps RefreshSteps for
 * callbacks that append to calls_, so a test sees which redraws were asked for and in what order.
 * One full refresh leaves five entries: three views, the gauge and the preview. Since the state is
 * global, SetUp sets it up afresh before each test.
 */
#include "render/mViewRefresh.h"

#include "core/mBrush.h"
#include "core/mSettings.h"
#include "render/ViewPane.h"
#include "render/mRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ViewRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitBrushArrays();
        Settings = SettingsState{};
        for (size_t i = 0; i < 3; ++i) {
            panes_[i] = std::make_unique<ViewPane>();
            // The expected values rest on these sizes: a width of 400 puts the centre at 200, and
            // the gauge's odd height of 301 has its middle row at 150.
            panes_[i]->resize(400, 300);
            Render.pbView[i] = panes_[i].get();
        }
        depth_ = std::make_unique<ViewPane>();
        depth_->resize(40, 301);
        Render.pbDepth = depth_.get();
        ResetAllViews();
        // Set last, so nothing ResetAllViews may ask for is recorded and calls_ is empty when a
        // test starts.
        RefreshSteps = ViewRefreshSteps{[this](int16_t i) { calls_.push_back("view " + std::to_string(i)); },
                                        [this] { calls_.push_back("gauge"); },
                                        [this] { calls_.push_back("preview"); }};
    }
    void TearDown() override
    {
        // The recording steps capture this fixture, so they must not outlive it.
        RefreshSteps = DefaultViewRefreshSteps();
        InitBrushArrays();
    }

    std::array<std::unique_ptr<ViewPane>, 3> panes_;
    std::unique_ptr<ViewPane> depth_;
    std::vector<std::string> calls_;
};

TEST_F(ViewRefreshTest, RefreshDrawsInItsFixedOrder)
{
    RefreshAllViews();
    EXPECT_EQ(calls_, (std::vector<std::string>{"view 0", "view 1", "view 2", "gauge", "preview"}));
}

TEST_F(ViewRefreshTest, ZoomStopsAtItsLimitsWithoutRedrawing)
{
    // The steps here are 2 wide: 498 still moves to 500 and redraws, while 500 stays put and asks
    // for nothing.
    struct Case {
        int32_t From;
        bool In;
        int32_t To;
        bool Redrawn;
    } cases[] = {{500, true, 500, false}, {498, true, 500, true}, {10, false, 10, false},
                 {12, false, 10, true},   {80, true, 82, true},   {80, false, 78, true}};
    for (const Case& c : cases) {
        for (ViewState& v : Render.Views) {
            v.Zoom = c.From;
        }
        Render.DepthView.Zoom = c.From;
        calls_.clear();
        c.In ? ZoomInViews() : ZoomOutViews();
        SCOPED_TRACE(testing::Message() << c.From << (c.In ? " in" : " out"));
        for (const ViewState& v : Render.Views) {
            EXPECT_EQ(v.Zoom, c.To);
        }
        EXPECT_EQ(Render.DepthView.Zoom, c.To);
        EXPECT_EQ(calls_.size(), c.Redrawn ? 5u : 0u);
    }
}

TEST_F(ViewRefreshTest, ZoomCentresEachViewOnTheNearestWholeUnit)
{
    // Pan over zoom is the centre in units, rounded and then scaled by the new zoom of 82: 100 /
    // 80 = 1.25 gives 1 and 82, 120 / 80 = 1.5 gives 2 and 164.
    struct Case {
        int32_t PanX;
        int32_t NewPanX;
    } cases[] = {{100, 82}, {120, 164}, {-100, -82}, {0, 0}};
    for (const Case& c : cases) {
        Render.Views[OrthoTop] = ViewState{};
        Render.Views[OrthoTop].PanX = c.PanX;
        RecenterAllViews();
        ZoomInViews();
        EXPECT_EQ(Render.Views[OrthoTop].Zoom, 82);
        EXPECT_EQ(Render.Views[OrthoTop].PanX, c.NewPanX) << "pan " << c.PanX;
        EXPECT_EQ(Render.Views[OrthoTop].OriginX, 200 + c.NewPanX);
        for (ViewState& v : Render.Views) {
            v.Zoom = 80;
        }
    }
}

// A pixel lost to rounding in each step would add up over 100 steps, so the pan and the middle
// row's depth must both come back exactly.
TEST_F(ViewRefreshTest, TheGaugeKeepsItsPlaceOnAnOddPaneOverManySteps)
{
    Render.DepthView.PanY = 37;
    RecenterDepthGauge();
    const double centreValue = PaneYToDepth(Render.DepthView, 150);
    for (int i = 0; i < 50; ++i) {
        ZoomInViews();
    }
    for (int i = 0; i < 50; ++i) {
        ZoomOutViews();
    }
    EXPECT_EQ(Render.DepthView.Zoom, 80);
    EXPECT_EQ(Render.DepthView.PanY, 37);
    EXPECT_DOUBLE_EQ(PaneYToDepth(Render.DepthView, 150), centreValue);
}

TEST_F(ViewRefreshTest, ResetViewZoomKeepsPansAndRedrawsNothing)
{
    for (ViewState& v : Render.Views) {
        v.Zoom = 160;
        v.PanX = 200;
    }
    Render.DepthView.Zoom = 160;
    ResetViewZoom();
    EXPECT_EQ(Render.Views[OrthoTop].Zoom, 80);
    // The pan stays 200 pixels although the zoom halves; it is not rescaled as a zoom step would
    // do.
    EXPECT_EQ(Render.Views[OrthoTop].PanX, 200);
    EXPECT_EQ(Render.DepthView.Zoom, 80);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(ViewRefreshTest, TheGaugeFitsTheSelectionsHeightOnly)
{
    FitDepthGaugeToSelection();
    EXPECT_EQ(Settings.DepthLow, 0.0f);
    EXPECT_EQ(Settings.DepthHigh, 2.0f);
    EXPECT_TRUE(calls_.empty());

    const int32_t b = CreatePrismBrush(Vec3{0, 1.2f, 0}, Vec3{1, 3.0f, 1}, 4);
    CreatePrismBrush(Vec3{0, -7, 0}, Vec3{1, 9, 1}, 4);
    BrushAt(b).Selected = true;
    FitDepthGaugeToSelection();
    EXPECT_EQ(Settings.DepthLow, 1.2f);
    EXPECT_EQ(Settings.DepthHigh, 3.0f);
    EXPECT_EQ(calls_, std::vector<std::string>{"gauge"});

    // A selection starting at 901 must leave the earlier low of 1.2 in place.
    BrushAt(b).Selected = false;
    const int32_t high = CreatePrismBrush(Vec3{0, 901, 0}, Vec3{1, 902, 1}, 4);
    BrushAt(high).Selected = true;
    FitDepthGaugeToSelection();
    EXPECT_EQ(Settings.DepthLow, 1.2f);
}

}  // namespace
