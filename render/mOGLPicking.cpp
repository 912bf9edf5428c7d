// Picking under the pointer: the selection pass over the preview and its nearest hit.
#include "render/mOGLPicking.h"

#include "core/mSettings.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

int64_t NearestHitName(const uint32_t* buffer, size_t bufferWords, int32_t records)
{
    return NearestHit(buffer, bufferWords, records).Name;
}

// A record is a name count, the minimum depth, the maximum depth and then the names, so its length
// varies and the next one is found by walking.
SelectionHit NearestHit(const uint32_t* buffer, size_t bufferWords, int32_t records)
{
    if (buffer == nullptr || records <= 0) {
        return {};
    }
    size_t at = 0;
    bool found = false;
    uint32_t nearestDepth = 0;
    uint32_t nearestName = 0;
    for (int32_t r = 0; r < records; ++r) {
        if (at + 3 > bufferWords) {
            break;
        }
        const uint32_t names = buffer[at];
        const uint32_t minDepth = buffer[at + 1];
        // Subtracting on the buffer's side keeps a huge name count from wrapping the sum; the
        // check above ensures at + 3 fits.
        if (names > bufferWords - at - 3) {
            break;
        }
        if (names > 0 && (!found || minDepth < nearestDepth)) {
            found = true;
            nearestDepth = minDepth;
            // The last name is the top of the name stack, the innermost one when the hit was
            // recorded.
            nearestName = buffer[at + 3 + names - 1];
        }
        at += 3 + names;
    }
    if (!found) {
        return {};
    }
    return SelectionHit{static_cast<int64_t>(nearestName), nearestDepth};
}

void BeginPickProjection(double x, double y, double farPlane)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // GL multiplies on the right, so the pick region must be set before the perspective to act on
    // its result.
    gluPickMatrix(x, y, 1.0, 1.0, viewport);
    const double w = viewport[2] - viewport[0];
    const double h = viewport[3] - viewport[1];
    gluPerspective(PreviewFieldOfView, h != 0.0 ? w / h : 1.0, PreviewNearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void EndPickProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

int16_t Pick3D(int32_t X, int32_t Y)
{
    if (!OGL.GLReady) {
        return -1;
    }
    MakeGLCurrent();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<GLuint> buffer(PickBufferWords, 0);
    // GL needs the buffer before it enters selection mode, and the name stack calls are ignored
    // outside that mode.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    // GL counts rows from the bottom: in a viewport 600 high, Y = 10 becomes 590.
    BeginPickProjection(X, static_cast<double>(viewport[3]) - Y, PreviewFarPlane);
    OGL.Picking = true;
    Render3DView();
    OGL.Picking = false;
    EndPickProjection();
    // Leaving selection mode returns the record count, negative if the buffer overflowed.
    const GLint records = glRenderMode(GL_RENDER);
    const int64_t name = NearestHitName(buffer.data(), buffer.size(), records);
    if (name < 0 || static_cast<uint32_t>(name) == NoFaceName) {
        return -1;
    }
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(name) & 0xFFFFu));
}
