#include "render/mOGLPicking.h"

#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "core/mSettings.h"
#include "render/mOGL3D.h"
#include "render/mRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace {
constexpr double NearPlane = 0.1;
constexpr double PreviewFarPlane = 100.0;
constexpr double FieldOfView = 45.0;
}  // namespace

int64_t NearestHitName(const uint32_t* buffer, size_t bufferWords, int32_t records)
{
    if (buffer == nullptr || records <= 0) {
        return -1;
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
        if (names > bufferWords - at - 3) {
            break;
        }
        if (names > 0 && (!found || minDepth < nearestDepth)) {
            found = true;
            nearestDepth = minDepth;
            nearestName = buffer[at + 3 + names - 1];
        }
        at += 3 + names;
    }
    return found ? static_cast<int64_t>(nearestName) : -1;
}

void BeginPickProjection(double x, double y, double farPlane)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, y, 1.0, 1.0, viewport);
    const double w = viewport[2] - viewport[0];
    const double h = viewport[3] - viewport[1];
    gluPerspective(FieldOfView, h != 0.0 ? w / h : 1.0, NearPlane, farPlane);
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
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    BeginPickProjection(X, static_cast<double>(viewport[3]) - Y, PreviewFarPlane);
    Settings.Picking = true;
    Render3DView();
    Settings.Picking = false;
    EndPickProjection();
    const GLint records = glRenderMode(GL_RENDER);
    const int64_t name = NearestHitName(buffer.data(), buffer.size(), records);
    if (name < 0 || static_cast<uint32_t>(name) == NoFaceName) {
        return -1;
    }
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(name) & 0xFFFFu));
}

void HideOccludedFaces(int32_t b, float step, bool ZPass, bool PolarPasses)
{
    for (int32_t j = 0; j < BrushCount(); ++j) {
        if (j != b) {
            HideFacesOccludedBy(b, j, step, ZPass, PolarPasses);
        }
    }
}

namespace {

struct Pass {
    bool SweepsPitch;  // the angle goes to the pitch, else to the yaw
    float Fixed;       // the other angle
    bool Run;
};

}  // namespace

void HideFacesOccludedBy(int32_t b, int32_t o, float step, bool ZPass, bool PolarPasses)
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
    // The far plane must reach past the brush from the test position, or a long brush
    // would be out of sight from every direction and end up hidden as a whole.
    const double farPlane = std::max(PreviewFarPlane, distance + 2.0 * diagonal + 1.0);

    const Pass passes[] = {
        {false, 0.0f, true},     // yaw sweep (0, a)
        {true, 0.0f, true},      // pitch sweep (a, 0)
        {true, 90.0f, ZPass},    // Z-axis pass (a, 90)
        {false, 45.0f, PolarPasses},
        {false, -45.0f, PolarPasses},
    };

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<GLuint> buffer(HiddenFaceBufferWords, 0);
    CameraState& camera = Render.Camera;
    for (const Pass& pass : passes) {
        if (!pass.Run) {
            continue;
        }
        for (int k = 0;; ++k) {
            const double a = static_cast<double>(k) * step;
            if (a > 360.0) {
                break;
            }
            camera.Position = centre;
            if (pass.SweepsPitch) {
                camera.Rotation = Vec3{static_cast<float>(a), pass.Fixed, 0.0f};
            } else {
                camera.Rotation = Vec3{pass.Fixed, static_cast<float>(a), 0.0f};
            }
            MoveCamera(Vec3{0.0f, 0.0f, static_cast<float>(distance)});

            glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
            glRenderMode(GL_SELECT);
            glInitNames();
            glPushName(0);
            BeginPickProjection(viewport[2] / 2.0, viewport[3] / 2.0, farPlane);
            DrawPairForPicking(b, o);
            EndPickProjection();
            const GLint records = glRenderMode(GL_RENDER);
            const int64_t name = NearestHitName(buffer.data(), buffer.size(), records);
            if (name >= 0 && static_cast<uint32_t>(name) != OtherBrushName &&
                static_cast<size_t>(name) < seen.size()) {
                seen[static_cast<size_t>(name)] = true;
            }
        }
    }

    // A polygon is seen when any of its triangles is.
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

void DrawPairForPicking(int32_t b, int32_t o)
{
    const CameraState& camera = Render.Camera;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glRotatef(360.0f - camera.Rotation.X, 1.0f, 0.0f, 0.0f);
    glRotatef(360.0f - camera.Rotation.Y, 0.0f, 1.0f, 0.0f);
    glTranslatef(-camera.Position.X, -camera.Position.Y, -camera.Position.Z);

    auto drawTriangle = [](const Brush& brush, const Face& face) {
        glBegin(GL_TRIANGLES);
        for (int32_t v : face.V) {
            if (v >= 0 && v < brush.VertexCount()) {
                const Vec3& p = brush.Vertices[static_cast<size_t>(v)].Position;
                glVertex3f(p.X, p.Y, p.Z);
            }
        }
        glEnd();
    };
    const Brush& tested = BrushAt(b);
    for (size_t t = 0; t < tested.Faces.size(); ++t) {
        if (!tested.Faces[t].Invisible) {
            glLoadName(static_cast<GLuint>(t));
            drawTriangle(tested, tested.Faces[t]);
        }
    }
    glLoadName(OtherBrushName);
    const Brush& other = BrushAt(o);
    for (const Face& face : other.Faces) {
        drawTriangle(other, face);
    }
}
