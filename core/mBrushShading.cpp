// Face normals, smoothed corner normals, texture coordinates and texture assignment.
#include "core/mBrush.h"

#include "core/CoreServices.h"
#include "core/mMatrix3D.h"
#include "core/mNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

bool Smoothable(const Face& f)
{
    return f.PolygonId > PolygonBottomCap;
}

const Vec3 Origin{};

// A corner's position; an index outside the brush reads as the origin instead of
// reaching past the vertices.
const Vec3& CornerPosition(const Brush& b, int32_t v)
{
    return v >= 0 && v < b.VertexCount() ? b.Vertices[static_cast<size_t>(v)].Position : Origin;
}

// For every vertex, the smoothable faces that use it, in increasing face order, each
// face once (compressed rows: faces of vertex v at Faces[Start[v] .. Start[v + 1])).
struct VertexFaces {
    std::vector<int32_t> Start;
    std::vector<int32_t> Faces;
};

VertexFaces SmoothableFacesByVertex(const Brush& b)
{
    const size_t vertexCount = b.Vertices.size();
    VertexFaces adj;
    adj.Start.assign(vertexCount + 1, 0);
    const auto forEachCorner = [&](auto use) {
        for (size_t f = 0; f < b.Faces.size(); ++f) {
            const Face& face = b.Faces[f];
            if (!Smoothable(face)) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const int32_t v = face.V[static_cast<size_t>(k)];
                const bool repeated = (k > 0 && v == face.V[0]) || (k > 1 && v == face.V[1]);
                if (v >= 0 && static_cast<size_t>(v) < vertexCount && !repeated) {
                    use(static_cast<size_t>(v), static_cast<int32_t>(f));
                }
            }
        }
    };
    forEachCorner([&](size_t v, int32_t) { ++adj.Start[v + 1]; });
    for (size_t v = 0; v < vertexCount; ++v) {
        adj.Start[v + 1] += adj.Start[v];
    }
    adj.Faces.resize(static_cast<size_t>(adj.Start[vertexCount]));
    std::vector<int32_t> fill(adj.Start.begin(), adj.Start.end() - 1);
    forEachCorner([&](size_t v, int32_t f) { adj.Faces[static_cast<size_t>(fill[v]++)] = f; });
    return adj;
}

// Which coordinate of a position U or V follows, and with which sign.
struct Projection {
    int UAxis;
    double USign;
    int VAxis;
    double VSign;
};

Projection ProjectionFor(const Vec3& n)
{
    const float ax = std::fabs(n.X);
    const float ay = std::fabs(n.Y);
    const float az = std::fabs(n.Z);
    if (ax < ay && az < ay) {
        return {0, 1.0, 2, n.Y >= 0.0f ? -1.0 : 1.0};
    }
    if (az < ax) {
        return {2, n.X >= 0.0f ? -1.0 : 1.0, 1, 1.0};
    }
    return {0, n.Z >= 0.0f ? 1.0 : -1.0, 1, 1.0};
}

// a / b, or 0 where b is 0: a texture of no size or a brush of no extent must never put
// an infinity or NaN into the coordinates.
double SafeRatio(double a, double b)
{
    return b == 0.0 ? 0.0 : a / b;
}

}  // namespace

Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 e1 = VectorBetween(c, a);
    const Vec3 e2 = VectorBetween(c, b);
    Vec3 n{ToFloat32(double(e1.Y) * e2.Z - double(e1.Z) * e2.Y), ToFloat32(double(e1.Z) * e2.X - double(e1.X) * e2.Z),
           ToFloat32(double(e1.X) * e2.Y - double(e1.Y) * e2.X)};
    const double length = std::sqrt(double(n.Y) * n.Y + double(n.X) * n.X + double(n.Z) * n.Z);
    if (length != 0.0) {
        n = Vec3{ToFloat32(n.X / length), ToFloat32(n.Y / length), ToFloat32(n.Z / length)};
    }
    return n;
}

void ComputeBrushNormals(int32_t brush)
{
    Brush& b = BrushAt(brush);
    for (Face& f : b.Faces) {
        f.Normal = TriangleNormal(CornerPosition(b, f.V[0]), CornerPosition(b, f.V[1]), CornerPosition(b, f.V[2]));
        f.VertexNormal = {f.Normal, f.Normal, f.Normal};
    }

    // Each smoothable corner takes the mean of the distinct normals of the smoothable
    // faces sharing its vertex index, its own face's first. The distinct normals around a
    // vertex, in order of first appearance, are the same for every face there: a face's
    // list is its own normal followed by them, less the one equal to its own.
    const VertexFaces adj = SmoothableFacesByVertex(b);
    std::vector<Vec3> distinct;
    std::vector<size_t> own;  // for each face around the vertex, its entry in `distinct`
    std::vector<Vec3> sums;  // for each face around the vertex, its running sum
    for (size_t v = 0; v < b.Vertices.size(); ++v) {
        const size_t first = static_cast<size_t>(adj.Start[v]);
        const size_t count = static_cast<size_t>(adj.Start[v + 1]) - first;
        if (count == 0) {
            continue;
        }
        const int32_t* faces = adj.Faces.data() + first;
        distinct.clear();
        own.clear();
        sums.clear();
        for (size_t i = 0; i < count; ++i) {
            const Vec3& n = b.Faces[static_cast<size_t>(faces[i])].Normal;
            const auto match = std::find_if(distinct.begin(), distinct.end(),
                                            [&](const Vec3& m) { return SameVector(m, n); });
            own.push_back(static_cast<size_t>(match - distinct.begin()));
            if (match == distinct.end()) {
                distinct.push_back(n);
            }
            sums.push_back(n);
        }
        // Each face's sum runs over the list in order; the faces' sums are independent,
        // so they advance side by side.
        for (size_t d = 0; d < distinct.size(); ++d) {
            const Vec3 n = distinct[d];
            for (size_t i = 0; i < count; ++i) {
                if (own[i] != d) {
                    sums[i] = Vec3{sums[i].X + n.X, sums[i].Y + n.Y, sums[i].Z + n.Z};
                }
            }
        }
        // Float division gives the same result as dividing in double and rounding: the
        // sum and the count are floats, and a double holds twice a float's digits.
        const float listSize = static_cast<float>(distinct.size());
        for (size_t i = 0; i < count; ++i) {
            Face& f = b.Faces[static_cast<size_t>(faces[i])];
            const Vec3 mean{sums[i].X / listSize, sums[i].Y / listSize, sums[i].Z / listSize};
            for (size_t k = 0; k < 3; ++k) {
                if (f.V[k] == static_cast<int32_t>(v)) {
                    f.VertexNormal[k] = mean;
                }
            }
        }
    }
}

void RecalcNormalsOfSelected()
{
    ForEachSelectedBrush(ComputeBrushNormals);
}

void ComputeTextureCoords(int32_t brush)
{
    Vec3 min;
    Vec3 max;
    GetBrushBounds(brush, min, max);
    const Vec3 extent = VectorBetween(min, max);
    const TextureCatalog& textures = Textures();
    // 512 texels cover GlobalScale world units.
    const double texelsPerUnit = 512.0 / double(Settings.GlobalScale);

    // Faces of a brush mostly share one texture: ask the texture list once per change.
    int32_t sizedTexture = 0;
    float su = 0.0f;
    float sv = 0.0f;
    const auto sizeFor = [&](int32_t texture) {
        sizedTexture = texture;
        su = ToFloat32(textures.TextureWidth(texture) / texelsPerUnit);
        sv = ToFloat32(textures.TextureHeight(texture) / texelsPerUnit);
    };
    Brush& b = BrushAt(brush);
    if (!b.Faces.empty()) {
        sizeFor(b.Faces.front().TextureIndex);
    }
    for (Face& f : b.Faces) {
        const Projection proj = ProjectionFor(f.Normal);
        if (f.TextureIndex != sizedTexture) {
            sizeFor(f.TextureIndex);
        }
        std::array<double, 3> u{};
        std::array<double, 3> v{};
        for (size_t k = 0; k < 3; ++k) {
            const Vec3& p = CornerPosition(b, f.V[k]);
            const double pu = VectorComponent(p, proj.UAxis);
            const double pv = VectorComponent(p, proj.VAxis);
            if (f.LocalCoords) {
                const double du = proj.USign * (pu - VectorComponent(min, proj.UAxis));
                const double dv = proj.VSign * (pv - VectorComponent(min, proj.VAxis));
                const double eu = VectorComponent(extent, proj.UAxis);
                const double ev = VectorComponent(extent, proj.VAxis);
                u[k] = eu == 0.0 ? 0.0 : du / eu * f.RepeatX + f.OffsetX;
                v[k] = ev == 0.0 ? 0.0 : dv / ev * f.RepeatY + f.OffsetY;
            } else {
                u[k] = SafeRatio(proj.USign * pu, su);
                v[k] = SafeRatio(proj.VSign * pv, sv);
            }
            if (f.Flipped) {
                v[k] = -v[k];
            }
            if (f.Mirrored) {
                u[k] = -u[k];
            }
            f.UV[k] = TexCoord{ToFloat32(u[k]), ToFloat32(v[k])};
        }
        if (f.TextureRotation > 0) {
            const Matrix4 r = MatrixRotateZ(ToFloat32(DegToRad(f.TextureRotation)));
            for (TexCoord& t : f.UV) {
                const Vec3 turned = MatrixTransformPoint(r, MakeVector(t.U, t.V, 0.0f));
                t = TexCoord{turned.X, turned.Y};
            }
        }
    }
}

void RecalcTexCoordsOfSelected()
{
    ForEachSelectedBrush(ComputeTextureCoords);
}

void SetBrushTexture(int32_t brush)
{
    const int32_t selected = Textures().Selected();
    for (Face& f : BrushAt(brush).Faces) {
        f.TextureIndex = selected;
    }
}

void ApplyTextureToSelectedBrushes()
{
    ForEachSelectedBrush(SetBrushTexture);
}

void ApplyTextureToSelectedFaces()
{
    const int32_t selected = Textures().Selected();
    ForEachSelectedBrush([&](int32_t brush) {
        // A brush counts as changed when it has a selected face, even one that already
        // had the texture.
        bool changed = false;
        for (Face& f : BrushAt(brush).Faces) {
            if (f.Selected) {
                f.TextureIndex = selected;
                changed = true;
            }
        }
        if (changed) {
            ComputeTextureCoords(brush);
        }
    });
}
