#include "render/mViewRefresh.h"

#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mSettings.h"
#include "render/ViewPane.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"

#include <cmath>
#include <limits>

ViewRefreshSteps DefaultViewRefreshSteps()
{
    return ViewRefreshSteps{[](int16_t index) { DrawView(index, /*NoBlit=*/false); }, [] { DrawDepthGauge(); },
                            [] { Render3DView(); }};
}

ViewRefreshSteps RefreshSteps = DefaultViewRefreshSteps();

void RefreshAllViews()
{
    for (int16_t i = 0; i < 3; ++i) {
        RefreshSteps.DrawView(i);
    }
    RefreshSteps.DrawDepthGauge();
    RefreshSteps.Render3DView();
}

namespace {

int32_t PanPixels(double pixels)
{
    return ClampToInt(pixels, std::numeric_limits<int32_t>::min() / 2, std::numeric_limits<int32_t>::max() / 2);
}

QSize PaneSizeOf(const ViewPane* pane)
{
    return pane != nullptr ? pane->size() : QSize(0, 0);
}

// The pan that centres the view on the whole unit nearest its centre value at the new zoom.
void ZoomView(ViewState& view, QSize pane, int32_t z)
{
    const double cx = std::nearbyint(pane.width() / 2.0);
    const double cy = std::nearbyint(pane.height() / 2.0);
    const double zoom = ValidZoom(view.Zoom);
    const double ux = std::nearbyint((view.OriginX - cx) / zoom);
    const double uy = std::nearbyint((view.OriginY - cy) / zoom);
    view.Zoom = z;
    view.PanX = PanPixels(ux * z);
    view.PanY = PanPixels(uy * z);
}

// The gauge keeps the exact value at its centre row. The centre is taken with the same
// floor halving the re-centring uses, so zooming in and out on a pane of odd height
// does not creep half a pixel a step.
void ZoomDepthGauge(ViewState& view, QSize pane, int32_t z)
{
    const double uy = (view.OriginY - std::floor(pane.height() / 2.0)) / ValidZoom(view.Zoom);
    view.Zoom = z;
    view.PanY = PanPixels(std::nearbyint(uy * z));
}

void ZoomAllViews(int32_t z)
{
    for (size_t i = 0; i < 3; ++i) {
        ZoomView(Render.Views[i], PaneSizeOf(Render.pbView[i]), z);
    }
    ZoomDepthGauge(Render.DepthView, PaneSizeOf(Render.pbDepth), z);
    RecenterAllViews();
    RefreshAllViews();
}

}  // namespace

void ZoomInViews()
{
    int32_t z = Render.Views[0].Zoom;
    if (z == MaxZoom) {
        return;
    }
    z = ValidZoom(z + 2);
    ZoomAllViews(z);
}

void ZoomOutViews()
{
    int32_t z = Render.Views[0].Zoom;
    if (z == MinZoom) {
        return;
    }
    z = ValidZoom(z - 2);
    ZoomAllViews(z);
}

void ResetViewZoom()
{
    for (ViewState& view : Render.Views) {
        view.Zoom = DefaultZoom;
    }
    Render.DepthView.Zoom = DefaultZoom;
}

void FitDepthGaugeToSelection()
{
    Vec3 min;
    Vec3 max;
    GetSelectionBounds(min, max);
    if (min.Y <= 900.0f && max.Y >= -900.0f) {
        Settings.DepthLow = min.Y;
        Settings.DepthHigh = max.Y;
        RefreshSteps.DrawDepthGauge();
    }
}
