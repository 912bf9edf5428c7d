// Each view: the camera D away from the brush's centre, a one-pixel pick region at the
// viewport's centre, the pair drawn whole, the record with the smallest minimum depth
// (the earlier one on a tie) taken. Nothing is decided on the CPU and nothing is kept
// from one view to the next.
#include "render/HiddenFaceLiteral.h"

#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"
#include "render/mRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

void LiteralHideFacesOccludedBy(int32_t b, int32_t o, float step, bool ZPass, bool PolarPasses)
{
    if (b < 0 || b >= BrushCount() || o < 0 || o >= BrushCount() || !(step > 0.0f)) {
        return;
    }
    Brush& brush = BrushAt(b);
    std::vector<bool> seen(brush.Faces.size(), false);
    Vec3 min;
    Vec3 max;
    GetBrushBounds(b, min, max);
    const Vec3 centre = VectorMidpoint(min, max);
    const double diagonal = VectorDistance(min, max);
    const double distance = 5.0 * diagonal;
    // The editor's far plane.
    const double farPlane = std::max(PreviewFarPlane, distance + 2.0 * diagonal + 1.0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<GLuint> buffer(HiddenFaceBufferWords, 0);
    for (const Vec3& rotation : HiddenFaceTestAngles(step, ZPass, PolarPasses)) {
        Render.Camera.Position = centre;
        Render.Camera.Rotation = rotation;
        MoveCamera(Vec3{0.0f, 0.0f, static_cast<float>(distance)});
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        BeginPickProjection(viewport[2] / 2.0, viewport[3] / 2.0, farPlane);
        DrawPairForPicking(b, o);
        EndPickProjection();
        const GLint records = glRenderMode(GL_RENDER);
        if (records <= 0) {
            continue;
        }
        size_t nearest = 0;
        for (size_t r = 1; r < static_cast<size_t>(records); ++r) {
            if (buffer[4 * r + 1] < buffer[4 * nearest + 1]) {
                nearest = r;
            }
        }
        const GLuint name = buffer[4 * nearest + 3];
        if (name != OtherBrushName && name < seen.size()) {
            seen[name] = true;
        }
    }
    std::vector<int32_t> seenPolygons;
    for (size_t t = 0; t < brush.Faces.size(); ++t) {
        if (seen[t]) {
            seenPolygons.push_back(brush.Faces[t].PolygonId);
        }
    }
    std::sort(seenPolygons.begin(), seenPolygons.end());
    for (Face& face : brush.Faces) {
        face.Invisible = !std::binary_search(seenPolygons.begin(), seenPolygons.end(), face.PolygonId);
    }
}

void LiteralHideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses)
{
    if (b < 0 || b >= BrushCount() || BrushCount() < 2) {
        return;
    }
    for (int32_t j = 0; j < BrushCount(); ++j) {
        if (j != b) {
            LiteralHideFacesOccludedBy(b, j, step, ZPass, PolarPasses);
        }
    }
}
