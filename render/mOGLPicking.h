// Queries drawn into the GL selection buffer: which brush or triangle lies under a pixel
// of the preview, and which polygons of a brush can be seen from outside.
#pragma once

#include "core/mMath3D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The preview's perspective, repeated by the picking projections.
inline constexpr double PreviewNearPlane = 0.1;
inline constexpr double PreviewFarPlane = 100.0;
inline constexpr double PreviewFieldOfView = 45.0;

// The nearest hit of a selection pass: the name of the record with the smallest minimum
// depth (compared as unsigned 32-bit numbers, the earlier record winning ties), or -1 when
// there is no record, the count is negative (the buffer overflowed) or the records do not
// fit the buffer.
int64_t NearestHitName(const uint32_t* buffer, size_t bufferWords, int32_t records);

// The same, also giving the nearest record's minimum depth.
struct SelectionHit {
    int64_t Name = -1;
    uint32_t MinDepth = 0;
};
SelectionHit NearestHit(const uint32_t* buffer, size_t bufferWords, int32_t records);

// Replaces the projection by a 1 x 1 pixel pick region at (x, y) (GL window coordinates,
// origin bottom left) over the current viewport, times the preview's perspective; the
// model-view matrix is selected afterwards. EndPickProjection puts the old one back.
void BeginPickProjection(double x, double y, double farPlane);
void EndPickProjection();

// The brush (or, in face mode with one brush selected, the triangle of that brush) under
// pane pixel (X, Y), origin top left; -1 when nothing is hit.
int16_t Pick3D(int32_t X, int32_t Y);

inline constexpr size_t PickBufferWords = 512;

// ---- The hidden-face test (mOGLHiddenFaces.cpp) ------------------------------------

inline constexpr size_t HiddenFaceBufferWords = 2048;

// The camera rotations (pitch, yaw, 0) of the test at detail `step` degrees, in order:
// the yaw sweep (0, a), the pitch sweep (a, 0), then with ZPass (a, 90), then with
// PolarPasses (45, a) and (-45, a), each for a = 0, step, 2 step, ... up to 360.
// Empty unless step > 0.
std::vector<Vec3> HiddenFaceTestAngles(float step, bool ZPass, bool PolarPasses);

// Marks invisible the polygons of brush `b` that no ray towards its centre hits first,
// tested against every other brush in turn. The result is that of a GL selection pass
// per view and pair; a view is worked out on the CPU from the triangles clipped to its
// pick region, and drawn into the selection buffer only where the pass's float rounding
// could decide it (a ray through an edge or a corner, a back face not covering the
// region, a triangle seen nearly edge-on, depths within rounding, a record near the far
// plane) and the answer can change a flag.
void HideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses);
// Every brush's bounds, in index order.
struct BrushBox {
    Vec3 Min;
    Vec3 Max;
};
std::vector<BrushBox> AllBrushBounds();
// HideOccludedFaces with every brush's bounds taken beforehand (AllBrushBounds), for a
// run over many brushes: while it runs only flags change, never a shape. Does nothing
// when `bounds` does not hold one box per brush.
void HideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses, const std::vector<BrushBox>& bounds);
void HideFacesOccludedBy(int32_t b, int32_t o, float step, bool ZPass, bool PolarPasses);
// o = -1 draws the tested brush alone.
void DrawPairForPicking(int32_t b, int32_t o);
// The same without clearing; `cone`, when given, leaves out the triangles that cannot
// reach the pick region it holds (render/PickCone.h).
struct PickCone;
void DrawPairTriangles(int32_t b, int32_t o, const PickCone* cone);

// The picking name of the other brush's triangles in the hidden-face test.
inline constexpr uint32_t OtherBrushName = 0xFFFFFFFFu;
