// The shared benchmark scene: 1,000 brushes on a 10 x 10 x 10 lattice, cycling through a
// 4-sided box, an 8-sided cone and an 8-sided sphere. Benchmarks of saving, undo,
// drawing, picking and export all measure on it.
#pragma once

#include "core/mMath3D.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t ReferenceSceneSide = 10;  // brushes along each axis
inline constexpr float ReferenceSceneSpacing = 2.0f;  // from one lattice cell to the next
inline constexpr float ReferenceSceneBrushSize = 1.0f;  // each brush fills a cube of this side

// Replaces the object by the reference scene (the copy buffer is emptied too). Brush k
// sits in cell (k % 10, k / 10 % 10, k / 100) along X, Y and Z; k % 3 picks box, cone or
// sphere. Nothing is selected. Settings are left as they were.
void BuildReferenceScene();

// A point in the middle of the lattice, inside the column of brushes of cell (4, *, 4):
// a pick there in the Top view hits the ten brushes of that column.
Vec3 ReferenceScenePickPoint();

// Bytes the brush model holds in memory: brush records, vertex and face storage and
// the heap parts of names and groups.
size_t SceneBytesHeld();

// Triangles in the object.
size_t SceneTriangleCount();

// Replaces the object by one brush of `faces` smoothable triangles around one centre
// vertex, on a wavy ring, so that every triangle has a normal of its own: the worst case
// of the corner normals.
void BuildFanScene(int32_t faces);
