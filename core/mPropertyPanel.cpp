#include "core/mPropertyPanel.h"

#include "core/CoreServices.h"

namespace {

// One field's state over the faces seen so far.
template <class T>
struct Agreement {
    bool Seen = false;
    bool Differs = false;
    T Value{};

    void Add(T v)
    {
        if (!Seen) {
            Seen = true;
            Value = v;
        } else if (!(v == Value)) {
            Differs = true;
        }
    }
    int16_t Check(bool ticked) const { return Differs ? CheckGrayed : (ticked ? CheckTicked : CheckClear); }
};

}  // namespace

PanelFill ReadPanelFill()
{
    PanelFill fill;
    fill.SelectedBrushes = CountSelectedBrushes();
    fill.SelectedFaces = CountSelectedFaces();
    if (fill.SelectedBrushes == 0) {
        return fill;
    }
    const bool onlySelectedFaces = fill.SelectedBrushes == 1 && fill.SelectedFaces >= 1;

    Agreement<bool> flipped, mirrored, local, invisible;
    Agreement<uint8_t> smooth;
    Agreement<int32_t> rotation, transparency;
    Agreement<float> offsetX, offsetY, repeatX, repeatY;
    const Brush* first = nullptr;
    for (int32_t b = 0; b < BrushCount(); ++b) {
        const Brush& brush = Scene.Brushes[static_cast<size_t>(b)];
        if (!brush.Selected) {
            continue;
        }
        if (first == nullptr) {
            first = &brush;
            fill.FirstBrush = b;
        } else if (!EqualsIgnoreCase(brush.Group, first->Group)) {
            fill.GroupsMixed = true;
        }
        for (const Face& f : brush.Faces) {
            if (onlySelectedFaces && !f.Selected) {
                continue;
            }
            flipped.Add(f.Flipped);
            mirrored.Add(f.Mirrored);
            local.Add(f.LocalCoords);
            invisible.Add(f.Invisible);
            smooth.Add(f.Smooth);
            rotation.Add(f.TextureRotation);
            transparency.Add(f.Transparency);
            offsetX.Add(f.OffsetX);
            offsetY.Add(f.OffsetY);
            repeatX.Add(f.RepeatX);
            repeatY.Add(f.RepeatY);
        }
    }
    fill.Flipped = flipped.Check(flipped.Value);
    fill.Mirrored = mirrored.Check(mirrored.Value);
    fill.LocalCoords = local.Check(local.Value);
    fill.Invisible = invisible.Check(invisible.Value);
    fill.Smooth = smooth.Check(smooth.Value == 1);
    fill.Rotated = rotation.Check(rotation.Value > 0);
    fill.Transparent = transparency.Check(transparency.Value > 0);
    fill.TextureRotation = rotation.Value;
    fill.Transparency = transparency.Value;
    fill.OffsetX = offsetX.Differs ? 0.0f : offsetX.Value;
    fill.OffsetY = offsetY.Differs ? 0.0f : offsetY.Value;
    fill.RepeatX = repeatX.Differs || !repeatX.Seen ? 1.0f : repeatX.Value;
    fill.RepeatY = repeatY.Differs || !repeatY.Seen ? 1.0f : repeatY.Value;
    return fill;
}

int32_t ForEachPanelTarget(const std::function<void(Face&)>& write)
{
    const bool onlySelectedFaces = CountSelectedFaces() >= 1;
    int32_t count = 0;
    for (Brush& brush : Scene.Brushes) {
        if (!brush.Selected) {
            continue;
        }
        for (Face& f : brush.Faces) {
            if (!onlySelectedFaces || f.Selected) {
                write(f);
                ++count;
            }
        }
    }
    return count;
}
