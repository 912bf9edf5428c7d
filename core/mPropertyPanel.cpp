#include "core/mPropertyPanel.h"

#include "core/CoreServices.h"

#include <vector>

namespace {

// One bit per field in which two considered faces differ.
enum DiffBit : uint32_t {
    DiffFlipped = 1u << 0,
    DiffMirrored = 1u << 1,
    DiffLocal = 1u << 2,
    DiffInvisible = 1u << 3,
    DiffSmooth = 1u << 4,
    DiffRotation = 1u << 5,
    DiffTransparency = 1u << 6,
    DiffOffsetX = 1u << 7,
    DiffOffsetY = 1u << 8,
    DiffRepeatX = 1u << 9,
    DiffRepeatY = 1u << 10,
    DiffAll = (1u << 11) - 1,
};

// The fields in which f differs from r; without branches, for it runs on every face.
uint32_t Differences(const Face& f, const Face& r)
{
    const auto bit = [](bool differs, DiffBit b) { return differs ? static_cast<uint32_t>(b) : 0u; };
    return bit(f.Flipped != r.Flipped, DiffFlipped) | bit(f.Mirrored != r.Mirrored, DiffMirrored) |
           bit(f.LocalCoords != r.LocalCoords, DiffLocal) | bit(f.Invisible != r.Invisible, DiffInvisible) |
           bit(f.Smooth != r.Smooth, DiffSmooth) | bit(f.TextureRotation != r.TextureRotation, DiffRotation) |
           bit(f.Transparency != r.Transparency, DiffTransparency) | bit(!(f.OffsetX == r.OffsetX), DiffOffsetX) |
           bit(!(f.OffsetY == r.OffsetY), DiffOffsetY) | bit(!(f.RepeatX == r.RepeatX), DiffRepeatX) |
           bit(!(f.RepeatY == r.RepeatY), DiffRepeatY);
}

int16_t Check(uint32_t differences, DiffBit b, bool ticked)
{
    return (differences & b) != 0 ? CheckGrayed : (ticked ? CheckTicked : CheckClear);
}

}  // namespace

PanelFill ReadPanelFill()
{
    PanelFill fill;
    fill.SelectedBrushes = CountSelectedBrushes();
    if (fill.SelectedBrushes == 0) {
        return fill;
    }
    // With one brush its own selected faces are all CountSelectedFaces would find; with
    // more the count does not matter, and counting would cost a pass over every face.
    const bool onlySelectedFaces = fill.SelectedBrushes == 1 && CountSelectedFaces() >= 1;

    const Brush* first = nullptr;
    const Face* reference = nullptr;  // the first considered face
    uint32_t differences = 0;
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
        if (differences == DiffAll) {
            continue;  // nothing left to learn from the faces
        }
        for (const Face& f : brush.Faces) {
            if (onlySelectedFaces && !f.Selected) {
                continue;
            }
            if (reference == nullptr) {
                reference = &f;
            }
            // Every face is compared with the same first one, so a wider set agrees with
            // it exactly when every pair agrees.
            differences |= Differences(f, *reference);
        }
    }
    if (reference == nullptr) {
        return fill;  // brushes without faces
    }
    const Face& r = *reference;
    fill.Flipped = Check(differences, DiffFlipped, r.Flipped);
    fill.Mirrored = Check(differences, DiffMirrored, r.Mirrored);
    fill.LocalCoords = Check(differences, DiffLocal, r.LocalCoords);
    fill.Invisible = Check(differences, DiffInvisible, r.Invisible);
    fill.Smooth = Check(differences, DiffSmooth, r.Smooth == 1);
    fill.Rotated = Check(differences, DiffRotation, r.TextureRotation > 0);
    fill.Transparent = Check(differences, DiffTransparency, r.Transparency > 0);
    fill.TextureRotation = r.TextureRotation;
    fill.Transparency = r.Transparency;
    fill.OffsetX = (differences & DiffOffsetX) != 0 ? 0.0f : r.OffsetX;
    fill.OffsetY = (differences & DiffOffsetY) != 0 ? 0.0f : r.OffsetY;
    fill.RepeatX = (differences & DiffRepeatX) != 0 ? 1.0f : r.RepeatX;
    fill.RepeatY = (differences & DiffRepeatY) != 0 ? 1.0f : r.RepeatY;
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

bool TryPanelMappingEdit(const std::function<void()>& edit)
{
    // Every brush: the flip, mirror and rotation edits recompute the coordinates of all of
    // them, and an unselected brush moved since its last mapping gets new ones there.
    std::vector<std::vector<Face>> before;
    before.reserve(Scene.Brushes.size());
    for (const Brush& b : Scene.Brushes) {
        before.push_back(b.Faces);
    }
    edit();
    // A number already damaged (read from a file) does not stop the edit; a new one does.
    bool spoilt = false;
    for (size_t b = 0; b < Scene.Brushes.size() && b < before.size() && !spoilt; ++b) {
        const std::vector<Face>& was = before[b];
        const std::vector<Face>& now = Scene.Brushes[b].Faces;
        for (size_t i = 0; i < now.size() && i < was.size() && !spoilt; ++i) {
            spoilt = (NonFiniteMappingValues(now[i]) & ~NonFiniteMappingValues(was[i])) != 0;
        }
    }
    if (!spoilt) {
        return true;
    }
    for (size_t b = 0; b < Scene.Brushes.size() && b < before.size(); ++b) {
        Scene.Brushes[b].Faces = std::move(before[b]);
    }
    return false;
}
