// What the free rotate and multiply dialogs compute: reading their boxes, the angle
// normalisation, the multiply boxes kept in step, and the two scene edits they end in.
#pragma once

#include "core/mMath3D.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// ---- Reading the boxes -------------------------------------------------------------

// The leading number of the text rounded to 6 decimals, halves to even; always finite.
double ReadDialogNumber(std::string_view text);

// The same as a 32-bit float, saturated to the float range.
float ReadDialogSingle(std::string_view text);

// ---- Free rotate -------------------------------------------------------------------

// The angle in degrees brought into (0, 360] when above 360 and into [0, 360) when below
// 0, with the very float results of subtracting (adding) 360 while it is above 360
// (below 0), 360 itself staying 360. Angles too large for that to end are reduced
// exactly; a value that is not finite gives 0.
float NormalizeRotateAngle(float angle);

// The boxes X, Y, Z read and normalised.
Vec3 ReadFreeRotateAngles(const std::array<std::string, 3>& texts);

// One undo snapshot, then the selection turned by X, Y and Z degrees, Z passed negated
// as the 90-degree Z rotations pass it. A turn that would leave a number that is not
// finite, or whose snapshot is refused, is refused whole: false, with nothing changed.
bool FreeRotateSelection(const Vec3& angles);

// ---- Multiply ----------------------------------------------------------------------

// The whole part of the count box's number, as the boxes are kept in step with it.
double MultiplyFieldCount(std::string_view countText);

// The count OK makes: the number rounded half to even and clamped to 16 bits.
int16_t ReadMultiplyCount(std::string_view countText);

// One row of the dialog: boxes 0 to 2 per copy, 3 to 5 the last copy's.
using MultiplyRowTexts = std::array<std::string, 6>;

// Rewrites the boxes the row derives for `count` copies: with `finalMode` the per-copy
// boxes from the final ones (all "0" for no copies), else the final boxes from the
// per-copy ones.
void UpdateMultiplyRow(MultiplyRowTexts& row, double count, bool finalMode);

// One undo snapshot, then `count` copies of the selection, copy i moved by i x `move`
// and then turned by i x `rotate` degrees (Z as it is) about the rotation marker. The
// copy buffer is used for the copies and left empty; the last copy stays selected.
// When a copy would hold a number that is not finite, or the snapshot is refused, no
// copy is made: false, with the object, the selection and the copy buffer as they were.
bool MultiplySelection(int16_t count, const Vec3& move, const Vec3& rotate);
