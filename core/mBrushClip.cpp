// The copy buffer (in memory only; the system clipboard is not used) and brush groups.
#include "core/mBrush.h"

namespace {

// A copy of the brush with every Selected field false.
Brush UnselectedCopy(const Brush& b)
{
    Brush copy = b;
    copy.Selected = false;
    for (Vertex& v : copy.Vertices) {
        v.Selected = false;
    }
    for (Face& f : copy.Faces) {
        f.Selected = false;
    }
    return copy;
}

}  // namespace

bool ClipboardHasBrushes()
{
    return ClipBrushCount() >= 1;
}

void ClearClipboardBrushes()
{
    Scene.ClipBrushes.clear();
}

int32_t AddClipboardBrush()
{
    Scene.ClipBrushes.emplace_back();
    return ClipBrushCount() - 1;
}

void CopySelectedBrushes()
{
    ClearClipboardBrushes();
    ForEachSelectedBrush([](int32_t brush) {
        const int32_t clip = AddClipboardBrush();
        Scene.ClipBrushes[static_cast<size_t>(clip)] = UnselectedCopy(BrushAt(brush));
    });
}

void PasteBrushes()
{
    UnselectAllBrushes();
    Scene.Brushes.reserve(Scene.Brushes.size() + Scene.ClipBrushes.size());
    for (const Brush& clip : Scene.ClipBrushes) {
        const int32_t index = AddBrush();
        Brush& b = BrushAt(index);
        std::string name = std::move(b.Name);
        b = UnselectedCopy(clip);
        b.Name = std::move(name);
        b.Selected = true;
    }
}

void SetGroupOfSelected(const std::string& group)
{
    ForEachSelectedBrush([&](int32_t brush) { BrushAt(brush).Group = group; });
}
