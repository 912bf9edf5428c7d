// The 3D preview: camera movement and the frame (grid and brushes), also drawn into the
// GL selection buffer for picking.
#include "core/mBrush.h"
#include "core/mMath3D.h"
#include "core/mMatrix3D.h"
#include "core/mSettings.h"
#include "render/mOGL3D.h"
#include "render/mOGLTextures.h"
#include "render/mRender.h"

#include <GL/gl.h>

#include <cmath>

std::array<float, 3> ColorToRGBFloats(int32_t color)
{
    return {static_cast<float>((color & 0xFF) / 255.0), static_cast<float>(((color & 0xFF00) / 256) / 255.0),
            static_cast<float>(((color & 0xFF0000) / 65536) / 255.0)};
}

void MoveCamera(const Vec3& delta)
{
    CameraState& camera = Render.Camera;
    const Matrix4 y = MatrixRotateY(static_cast<float>(DegToRad(camera.Rotation.Y)));
    const Matrix4 x = MatrixRotateX(static_cast<float>(DegToRad(camera.Rotation.X)));
    const Vec3 d = MatrixTransformPoint(MatrixMultiply(y, x), delta);
    camera.Position.X = static_cast<float>(double(camera.Position.X) + d.X);
    camera.Position.Y = static_cast<float>(double(camera.Position.Y) + d.Y);
    camera.Position.Z = static_cast<float>(double(camera.Position.Z) + d.Z);
}

void Render3DView()
{
    if (!OGL.GLReady) {
        return;
    }
    MakeGLCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LoadCameraMatrix(Render.Camera);
    glLightfv(GL_LIGHT0, GL_POSITION, OGL.LightPosition.data());
    if (Settings.Show3DGrid && !OGL.Picking) {
        Draw3DGrid();
    }
    DrawBrushes3D();
    if (!OGL.Picking) {
        SwapGLBuffers();
    }
}

void Draw3DGrid()
{
    const double cx = std::floor(Render.Camera.Position.X);
    const double cz = std::floor(Render.Camera.Position.Z);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(OGL.Grid3DRGB[0], OGL.Grid3DRGB[1], OGL.Grid3DRGB[2]);
    glBegin(GL_LINES);
    for (int i = -40; i <= 40; ++i) {
        const double x = cx + i;
        glVertex3d(x, 0.0, cz - 40);
        glVertex3d(x, 0.0, cz + 40);
    }
    for (int i = -40; i <= 40; ++i) {
        const double z = cz + i;
        glVertex3d(cx - 40, 0.0, z);
        glVertex3d(cx + 40, 0.0, z);
    }
    glEnd();
    glEnable(GL_LIGHTING);
}

namespace {

enum class ColorState { None, White, SelectedFace, SelectedBrush };

// One stream of triangles, one call per vertex, ended and begun again only where a state
// must change. Frames only: in selection mode Mesa keeps the immediate-mode vertex
// storage it fills for good, so the picking pass draws from the arrays.
class ImmediateStream {
public:
    ImmediateStream() { glBegin(GL_TRIANGLES); }
    ~ImmediateStream() { glEnd(); }
    ImmediateStream(const ImmediateStream&) = delete;
    ImmediateStream& operator=(const ImmediateStream&) = delete;

    // Runs `change` between an end and a begin.
    template <class Fn>
    void Cut(Fn change)
    {
        glEnd();
        change();
        glBegin(GL_TRIANGLES);
    }

    void Emit(const Brush& brush, const Face& face)
    {
        const bool smooth = face.Smooth == 1;
        if (!smooth) {
            glNormal3f(face.Normal.X, face.Normal.Y, face.Normal.Z);
        }
        for (size_t k = 0; k < 3; ++k) {
            if (smooth) {
                const Vec3& n = face.VertexNormal[k];
                glNormal3f(n.X, n.Y, n.Z);
            }
            glTexCoord2f(face.UV[k].U, face.UV[k].V);
            const Vec3& p = brush.Vertices[static_cast<size_t>(face.V[k])].Position;
            glVertex3f(p.X, p.Y, p.Z);
        }
    }
};

// A frame: the same triangles with the same values, gathered into one interleaved
// vertex array, each run between two state changes drawn with one glDrawArrays. The
// array keeps its storage from frame to frame.
class ArrayStream {
public:
    explicit ArrayStream(std::vector<PreviewVertex>& vertices) : vertices_(vertices)
    {
        vertices_.clear();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ~ArrayStream()
    {
        Flush();
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ArrayStream(const ArrayStream&) = delete;
    ArrayStream& operator=(const ArrayStream&) = delete;

    // Draws the run so far, then runs `change`.
    template <class Fn>
    void Cut(Fn change)
    {
        Flush();
        change();
    }

    void Emit(const Brush& brush, const Face& face)
    {
        const bool smooth = face.Smooth == 1;
        for (size_t k = 0; k < 3; ++k) {
            vertices_.push_back(PreviewVertex{face.UV[k], smooth ? face.VertexNormal[k] : face.Normal,
                                              brush.Vertices[static_cast<size_t>(face.V[k])].Position});
        }
    }

private:
    // The pointers are set for every run: the array may have moved as it grew.
    void Flush()
    {
        const size_t count = vertices_.size();
        if (count > first_) {
            constexpr GLsizei stride = sizeof(PreviewVertex);
            glVertexPointer(3, GL_FLOAT, stride, &vertices_.data()->Position);
            glNormalPointer(GL_FLOAT, stride, &vertices_.data()->Normal);
            glTexCoordPointer(2, GL_FLOAT, stride, &vertices_.data()->UV);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first_), static_cast<GLsizei>(count - first_));
        }
        first_ = count;
    }

    std::vector<PreviewVertex>& vertices_;
    size_t first_ = 0;  // first vertex of the run not drawn yet
};

int32_t SelectedBrushCount()
{
    int32_t count = 0;
    ForEachSelectedBrush([&count](int32_t) { ++count; });
    return count;
}

// A corner index outside the brush (a damaged file) drops the whole triangle, so the
// stream stays in threes.
bool HasValidCorners(const Brush& brush, const Face& face)
{
    for (const int32_t v : face.V) {
        if (v < 0 || v >= brush.VertexCount()) {
            return false;
        }
    }
    return true;
}

// Every triangle in brush and index order, with the state changes between them.
template <class Stream>
void StreamBrushes(Stream& stream)
{
    ColorState colorState = ColorState::None;
    int32_t currentTexture = -1;
    const int32_t selCount = SelectedBrushCount();
    const bool faceMode = Settings.CurrentEditMode == EditModeFace;
    const bool picking = OGL.Picking;
    for (int32_t b = 0; b < BrushCount(); ++b) {
        const Brush& brush = Scene.Brushes[static_cast<size_t>(b)];
        if (!brush.Selected && colorState != ColorState::White) {
            stream.Cut([] {
                glColor3f(1.0f, 1.0f, 1.0f);
                glDisable(GL_COLOR_MATERIAL);
            });
            colorState = ColorState::White;
        }
        // In face mode only the triangles of the one selected brush are pickable; every
        // other brush carries the no-face name, never a stale triangle name.
        const bool faceNames = picking && faceMode && selCount == 1 && brush.Selected;
        if (picking && !(faceMode && selCount >= 1)) {
            stream.Cut([b] { glLoadName(static_cast<GLuint>(b)); });
        } else if (picking && !faceNames) {
            stream.Cut([] { glLoadName(NoFaceName); });
        }
        for (int32_t t = 0; t < brush.FaceCount(); ++t) {
            const Face& face = brush.Faces[static_cast<size_t>(t)];
            if (!Settings.ShowInvisible && face.Invisible) {
                continue;
            }
            if (face.TextureIndex != currentTexture) {
                const int32_t texture = face.TextureIndex;
                stream.Cut([texture] { glBindTexture(GL_TEXTURE_2D, GLTextureObject(texture)); });
                currentTexture = texture;
            }
            if (brush.Selected) {
                if (face.Selected && colorState != ColorState::SelectedFace) {
                    stream.Cut([] {
                        glEnable(GL_COLOR_MATERIAL);
                        glColor3f(OGL.SelFace3DRGB[0], OGL.SelFace3DRGB[1], OGL.SelFace3DRGB[2]);
                    });
                    colorState = ColorState::SelectedFace;
                } else if (!face.Selected && colorState != ColorState::SelectedBrush) {
                    stream.Cut([] {
                        glEnable(GL_COLOR_MATERIAL);
                        glColor3f(OGL.SelBrush3DRGB[0], OGL.SelBrush3DRGB[1], OGL.SelBrush3DRGB[2]);
                    });
                    colorState = ColorState::SelectedBrush;
                }
            }
            if (faceNames) {
                stream.Cut([t] { glLoadName(static_cast<GLuint>(t)); });
            }
            if (HasValidCorners(brush, face)) {
                stream.Emit(brush, face);
            }
        }
    }
}

}  // namespace

void DrawBrushes3D()
{
    glEnable(GL_TEXTURE_2D);
    if (OGL.ImmediateFrames && !OGL.Picking) {
        ImmediateStream stream;
        StreamBrushes(stream);
    } else {
        ArrayStream stream(OGL.PreviewVertices);
        StreamBrushes(stream);
    }
}
