#include "core/mRotateMultiply.h"

#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mUndo.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Below 2^27 every subtraction of 360 from a float is exact, so fmod gives what the
// repeated subtraction gives. From 2^33 on a float less 360 rounds back to itself.
constexpr float ExactBelow = 0x1p27f;
constexpr float EndlessFrom = 0x1p33f;

// A positive angle below 2^33 taken below 2^27 as repeated float subtraction of 360
// takes it. Within one binade every step after the first subtracts the same amount, so
// the steps are taken in bulk, staying clear of the binade's lower edge, and only the
// steps near that edge one by one.
float StepDownLikeSubtraction(float a)
{
    while (a >= ExactBelow) {
        a = a - 360.0f;
        if (a < ExactBelow) {
            break;
        }
        int exponent = 0;
        std::frexp(a, &exponent);
        const double low = std::ldexp(1.0, exponent - 1);
        const double step = double(a) - double(a - 360.0f);
        const double bulk = std::floor((double(a) - low - 360.0) / step) - 1.0;
        if (bulk > 0) {
            a = static_cast<float>(double(a) - bulk * step);  // a multiple of the binade's spacing: exact
        }
    }
    return a;
}

}  // namespace

// ---- Reading the boxes -------------------------------------------------------------

double ReadDialogNumber(std::string_view text)
{
    const double x = ReadLeadingNumber(text);
    const double rounded = RoundHalfEven(x, 6);
    // Near the double's limit the scaling overflows; such a number has no decimals anyway.
    return std::isfinite(rounded) ? rounded : x;
}

float ReadDialogSingle(std::string_view text) { return ToSingle(ReadDialogNumber(text)); }

// ---- Free rotate -------------------------------------------------------------------

float NormalizeRotateAngle(float angle)
{
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    if (angle > 360.0f) {
        const float a = angle < EndlessFrom ? StepDownLikeSubtraction(angle) : angle;
        const float r = std::fmod(a, 360.0f);
        return r == 0.0f ? 360.0f : r;
    }
    if (angle < 0.0f) {
        // Adding 360 to a negative float rounds as subtracting it from its magnitude does.
        const float a = angle > -EndlessFrom ? -StepDownLikeSubtraction(-angle) : angle;
        const float r = std::fmod(a, 360.0f);
        return r < 0.0f ? r + 360.0f : 0.0f;
    }
    return angle;
}

Vec3 ReadFreeRotateAngles(const std::array<std::string, 3>& texts)
{
    return Vec3{NormalizeRotateAngle(ReadDialogSingle(texts[0])), NormalizeRotateAngle(ReadDialogSingle(texts[1])),
                NormalizeRotateAngle(ReadDialogSingle(texts[2]))};
}

bool FreeRotateSelection(const Vec3& angles)
{
    return EditSelectionWithUndo([&] { RotateSelection(angles.X, angles.Y, -angles.Z); });
}

// ---- Multiply ----------------------------------------------------------------------

double MultiplyFieldCount(std::string_view countText) { return std::trunc(ReadLeadingNumber(countText)); }

int16_t ReadMultiplyCount(std::string_view countText)
{
    return static_cast<int16_t>(ClampToInt(RoundHalfEven(ReadLeadingNumber(countText)), INT16_MIN, INT16_MAX));
}

void UpdateMultiplyRow(MultiplyRowTexts& row, double count, bool finalMode)
{
    // A product beyond the double's range is shown as the largest double, never "inf".
    const auto text = [](double x) {
        const double r = RoundHalfEven(x, 6);
        return FormatNumber(std::isfinite(r) ? r : std::clamp(x, -DBL_MAX, DBL_MAX));
    };
    for (size_t i = 0; i < 3; ++i) {
        if (finalMode) {
            row[i] = count == 0 ? "0" : text(ReadLeadingNumber(row[i + 3]) / count);
        } else {
            row[i + 3] = text(count * ReadLeadingNumber(row[i]));
        }
    }
}

bool MultiplySelection(int16_t count, const Vec3& move, const Vec3& rotate)
{
    // The copies are made first and the snapshot taken of the object without them, so
    // that a row that cannot be held leaves no trace.
    const size_t kept = Scene.Brushes.size();
    std::vector<char> selected(kept);
    for (size_t i = 0; i < kept; ++i) {
        selected[i] = Scene.Brushes[i].Selected;
    }
    std::vector<Brush> buffer = std::move(Scene.ClipBrushes);
    CopySelectedBrushes();
    const auto restoreSelection = [&] {
        for (size_t i = 0; i < kept; ++i) {
            Scene.Brushes[i].Selected = selected[i] != 0;
        }
    };
    bool held = true;
    for (int i = 1; i <= count && held; ++i) {
        const double n = i;
        const size_t first = Scene.Brushes.size();
        PasteBrushes();
        held = MoveSelectedBrushes(Vec3{ToSingle(-n * move.X), ToSingle(-n * move.Y), ToSingle(-n * move.Z)});
        if (held) {
            RotateSelection(ToSingle(n * rotate.X), ToSingle(n * rotate.Y), ToSingle(n * rotate.Z));
        }
        for (size_t k = first; k < Scene.Brushes.size() && held; ++k) {
            held = !GainsNonFinite(Scene.ClipBrushes[k - first], Scene.Brushes[k]);
        }
    }
    std::vector<Brush> made(std::make_move_iterator(Scene.Brushes.begin() + static_cast<ptrdiff_t>(kept)),
                            std::make_move_iterator(Scene.Brushes.end()));
    Scene.Brushes.resize(kept);
    restoreSelection();
    if (!held || !SaveUndoState()) {
        Scene.ClipBrushes = std::move(buffer);
        return false;
    }
    // Every paste unselected the brushes before it.
    if (count >= 1) {
        UnselectAllBrushes();
    }
    for (Brush& b : made) {
        Scene.Brushes.push_back(std::move(b));
    }
    ClearClipboardBrushes();
    return true;
}
