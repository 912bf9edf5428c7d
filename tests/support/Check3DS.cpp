/*
 * Parses the bytes of a 3DS file as nested chunks and fills a Checked3DS on the way. Chunk cuts a
 * child Cursor out of its parent and moves the parent past it, and Done insists that a cursor was
 * used up. A mismatch throws Failure through Fail; Check3DS catches it and puts the text in
 * Problem, keeping the materials and objects finished before it. Materials are read before
 * objects, because each object must name a known one. Numbering and grouping across objects are
 * checked last, when all of them are there.
 */
#include "support/Check3DS.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <system_error>

namespace {

// A type of its own, so Check3DS can tell a failed check from other exceptions, which it reports
// as "unreadable".
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) { throw Failure(what); }

std::string Hex(uint32_t v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", v);
    return buffer;
}

// A window on a string it does not own, which must outlive it. Pos never passes End, because each
// read goes through Need first, so Left cannot wrap below zero.
struct Cursor {
    const std::string* Bytes = nullptr;
    size_t Pos = 0;
    size_t End = 0;

    size_t Left() const { return End - Pos; }
    void Need(size_t n) const
    {
        if (Left() < n) {
            Fail("read past the end of a chunk at offset " + std::to_string(Pos));
        }
    }
    uint8_t U8()
    {
        Need(1);
        return static_cast<uint8_t>((*Bytes)[Pos++]);
    }
    uint16_t U16()
    {
        // The low byte is read in a statement of its own, since the operands of | have no fixed
        // order. The bytes 34 12 give 0x1234.
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32()
    {
        const uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string CStr()
    {
        // Without a terminating zero the loop runs to the end of the chunk, where U8 fails instead
        // of reading into the next one.
        std::string s;
        for (;;) {
            const char c = static_cast<char>(U8());
            if (c == '\0') {
                return s;
            }
            s.push_back(c);
        }
    }
    void Done(const char* what) const
    {
        if (Left() != 0) {
            Fail(std::string(what) + " has " + std::to_string(Left()) + " bytes left over");
        }
    }
};

// Reads a chunk head, checks its id and (when given) its length, and returns its payload.
Cursor Chunk(Cursor& parent, uint16_t id, uint32_t expectedLength = 0)
{
    const size_t at = parent.Pos;
    const uint16_t got = parent.U16();
    const uint32_t length = parent.U32();
    if (got != id) {
        Fail("chunk " + Hex(got) + " at offset " + std::to_string(at) + " where " + Hex(id) + " belongs");
    }
    // The length counts the 6-byte head itself, so a length of 10 means 4 bytes of payload.
    // Testing for less than 6 first keeps length - 6 from wrapping round.
    if (length < 6 || length - 6 > parent.Left()) {
        Fail("chunk " + Hex(id) + " has length " + std::to_string(length) + " beyond its parent");
    }
    if (expectedLength != 0 && length != expectedLength) {
        Fail("chunk " + Hex(id) + " has length " + std::to_string(length) + ", expected " +
             std::to_string(expectedLength));
    }
    Cursor payload{parent.Bytes, parent.Pos, parent.Pos + (length - 6)};
    // The parent steps over the whole child at once, so its own Done may be called before the
    // child is read.
    parent.Pos = payload.End;
    return payload;
}

bool NextIs(const Cursor& c, uint16_t id)
{
    // Only peeks: the position stays put, and fewer than two bytes left counts as no match.
    return c.Left() >= 2 && (static_cast<uint8_t>((*c.Bytes)[c.Pos]) | (static_cast<uint8_t>((*c.Bytes)[c.Pos + 1]) << 8)) == id;
}

void ExpectEq(uint32_t got, uint32_t want, const std::string& what)
{
    if (got != want) {
        Fail(what + " is " + std::to_string(got) + ", expected " + std::to_string(want));
    }
}

std::array<uint8_t, 3> ColorProperty(Cursor& parent, uint16_t id)
{
    // 15 is this head of 6 plus a colour chunk of 9, itself a head of 6 and three bytes.
    Cursor property = Chunk(parent, id, 15);
    Cursor color = Chunk(property, 0x0011, 9);
    // Braced initialisers run from left to right, which keeps the three reads in file order.
    std::array<uint8_t, 3> rgb{color.U8(), color.U8(), color.U8()};
    color.Done("colour");
    property.Done("colour property");
    return rgb;
}

int16_t Percent(Cursor& parent)
{
    Cursor percent = Chunk(parent, 0x0030, 8);
    const auto v = static_cast<int16_t>(percent.U16());
    percent.Done("percent");
    return v;
}

int16_t PercentProperty(Cursor& parent, uint16_t id)
{
    // 14 is a head of 6 plus the 8-byte percent chunk.
    Cursor property = Chunk(parent, id, 14);
    const int16_t v = Percent(property);
    property.Done("percent property");
    return v;
}

void ExpectFloat(Cursor& c, float want, const char* what)
{
    const float got = c.F32();
    // Compares bits, so -0.0 does not pass for 0.0 and no rounding is forgiven.
    if (std::bit_cast<uint32_t>(got) != std::bit_cast<uint32_t>(want)) {
        Fail(std::string(what) + " is " + std::to_string(got));
    }
}

Checked3DSMaterial Material(Cursor& editor, size_t index)
{
    Checked3DSMaterial m;
    Cursor entry = Chunk(editor, 0xAFFF);
    // Taken before any read, while Left still covers the whole payload; adding 6 gives back the
    // length in the chunk head.
    const uint32_t length = static_cast<uint32_t>(entry.Left() + 6);
    Cursor name = Chunk(entry, 0xA000);
    m.Name = name.CStr();
    name.Done("material name");
    char want[32];
    // The number is the material's position, padded to three digits: MATER000 comes first, and
    // position 1000 gives MATER1000.
    std::snprintf(want, sizeof want, "MATER%03zu", index);
    if (m.Name != want) {
        Fail("material " + std::to_string(index) + " is named " + m.Name);
    }
    m.Ambient = ColorProperty(entry, 0xA010);
    m.Diffuse = ColorProperty(entry, 0xA020);
    m.Specular = ColorProperty(entry, 0xA030);
    m.Shininess = PercentProperty(entry, 0xA040);
    m.ShinStrength = PercentProperty(entry, 0xA041);
    m.Transparency = PercentProperty(entry, 0xA050);
    ExpectEq(static_cast<uint16_t>(PercentProperty(entry, 0xA052)), 0, "transparency falloff");
    ExpectEq(static_cast<uint16_t>(PercentProperty(entry, 0xA053)), 0, "reflection blur");
    Cursor shading = Chunk(entry, 0xA100, 8);
    ExpectEq(shading.U16(), 3, "shading");
    ExpectEq(static_cast<uint16_t>(PercentProperty(entry, 0xA084)), 0, "self illumination");
    Cursor wire = Chunk(entry, 0xA087, 10);
    ExpectFloat(wire, 1.0f, "wire size");
    // The texture map is the one optional part and comes last, so bytes left here must be a map
    // chunk.
    if (entry.Left() > 0) {
        Cursor map = Chunk(entry, 0xA200);
        const auto mapLength = static_cast<uint32_t>(map.Left() + 6);
        ExpectEq(static_cast<uint16_t>(Percent(map)), 100, "texture map percent");
        Cursor file = Chunk(map, 0xA300);
        m.TextureFile = file.CStr();
        file.Done("map file name");
        if (m.TextureFile.empty()) {
            Fail("texture map chunk without a file name");
        }
        // 39 is the map's head of 6, percent 8, the file name's head and final zero 7, tiling 8
        // and blur 10.
        ExpectEq(mapLength, 39 + static_cast<uint32_t>(m.TextureFile.size()), "texture map length");
        Cursor tiling = Chunk(map, 0xA351, 8);
        ExpectEq(tiling.U16(), 0, "map tiling");
        Cursor blur = Chunk(map, 0xA353, 10);
        ExpectFloat(blur, 0.0f, "map blur");
        map.Done("texture map");
    }
    entry.Done("material entry");
    // 160 is the entry's head 6, the name's head and zero 7, three colours of 15, six percent
    // properties of 14, shading 8 and wire size 10.
    const uint32_t expected = 160 + static_cast<uint32_t>(m.Name.size()) +
                              (m.TextureFile.empty() ? 0 : 39 + static_cast<uint32_t>(m.TextureFile.size()));
    ExpectEq(length, expected, "material entry length");
    return m;
}

Checked3DSObject Object(Cursor& editor, const std::map<std::string, size_t>& materials)
{
    Checked3DSObject o;
    Cursor named = Chunk(editor, 0x4000);
    o.Name = named.CStr();
    Cursor mesh = Chunk(named, 0x4100);
    named.Done("named object");

    Cursor points = Chunk(mesh, 0x4110);
    const uint16_t v = points.U16();
    // The 8 bytes are the head and the count, so three vertices make a list of 44. Checking this
    // first means the loop reads exactly what the chunk holds.
    ExpectEq(static_cast<uint32_t>(points.Left() + 8), 8 + 12u * v, "vertex list length");
    for (uint16_t i = 0; i < v; ++i) {
        o.Vertices.push_back({points.F32(), points.F32(), points.F32()});
    }
    points.Done("vertex list");

    if (NextIs(mesh, 0x4140)) {
        Cursor coords = Chunk(mesh, 0x4140);
        const uint16_t u = coords.U16();
        // Coordinates are optional, but when present there is one pair for each vertex.
        ExpectEq(u, v, "texture coordinate count");
        ExpectEq(static_cast<uint32_t>(coords.Left() + 8), 8 + 8u * u, "texture coordinate length");
        for (uint16_t i = 0; i < u; ++i) {
            o.MapCoords.push_back({coords.F32(), coords.F32()});
        }
        coords.Done("texture coordinates");
        o.HasMapCoords = true;
    }

    Cursor axes = Chunk(mesh, 0x4160, 54);
    // Three rows of an identity matrix, then an origin of 0.001 on each axis: 12 floats, or 48
    // bytes plus the head of 6.
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.001f, 0.001f, 0.001f};
    for (float want : identity) {
        ExpectFloat(axes, want, "local axes");
    }

    Cursor faces = Chunk(mesh, 0x4120);
    // The face list's length also covers the material group and smoothing chunks nested after the
    // face records, so Done on faces has to wait until both are read.
    const uint32_t faceListLength = static_cast<uint32_t>(faces.Left() + 6);
    const uint16_t f = faces.U16();
    if (f == 0 || f > 10000) {
        Fail("object " + o.Name + " has " + std::to_string(f) + " faces");
    }
    for (uint16_t i = 0; i < f; ++i) {
        std::array<uint16_t, 3> face{faces.U16(), faces.U16(), faces.U16()};
        for (uint16_t index : face) {
            if (index >= v) {
                Fail("face " + std::to_string(i) + " uses vertex " + std::to_string(index) + " of " + std::to_string(v));
            }
        }
        ExpectEq(faces.U16(), 7, "face flags");
        o.Faces.push_back(face);
    }
    Cursor group = Chunk(faces, 0x4130);
    o.Material = group.CStr();
    // The group must list every face in order, so an object has a single material.
    ExpectEq(group.U16(), f, "material group count");
    for (uint16_t i = 0; i < f; ++i) {
        ExpectEq(group.U16(), i, "material group face");
    }
    group.Done("material group");
    // Checked here so that the lookups with at() in CheckObjectOrder always find the name.
    if (materials.count(o.Material) == 0) {
        Fail("object " + o.Name + " names the unknown material " + o.Material);
    }
    Cursor smoothing = Chunk(faces, 0x4150, 6 + 4u * f);
    for (uint16_t i = 0; i < f; ++i) {
        const uint32_t s = smoothing.U32();
        if (s > 1) {
            Fail("smoothing group " + std::to_string(s));
        }
        o.SmoothGroups.push_back(s);
    }
    faces.Done("face list");
    // Vertices are appended in face order: a corner is the next fresh vertex, or, on a
    // smooth face only, one buffered before the face began. None is left unused.
    uint32_t next = 0;
    // After face 0 1 2, a smooth face 2 1 3 passes: 2 and 1 are below before, which is 3, and 3 is
    // the next fresh one. A face 3 3 4 fails, as the second 3 is neither next nor older than the
    // face.
    for (size_t i = 0; i < o.Faces.size(); ++i) {
        const uint32_t before = next;
        for (uint16_t index : o.Faces[i]) {
            if (index == next) {
                ++next;
            } else if (o.SmoothGroups[i] == 0 || index >= before) {
                Fail("face " + std::to_string(i) + " of " + o.Name + " reuses vertex " + std::to_string(index));
            }
        }
    }
    ExpectEq(next, v, "vertices used by the faces of " + o.Name);
    const auto lg = static_cast<uint32_t>(o.Material.size());
    // The terms are the head, count and face records, then the material group, then the smoothing
    // chunk. Two faces and an 8-letter material give 24 + 21 + 14 = 59.
    ExpectEq(faceListLength, 8 + 8u * f + (9 + lg + 2u * f) + (6 + 4u * f), "face list length");
    mesh.Done("triangle mesh");
    if (v > 3u * f || v > 30000) {
        Fail("object " + o.Name + " has " + std::to_string(v) + " vertices for " + std::to_string(f) + " faces");
    }
    return o;
}

// Object names count up by one from the first; objects come grouped in material order;
// only the last object of a material may be short of 10000 faces.
void CheckObjectOrder(const Checked3DS& file, const std::map<std::string, size_t>& materials)
{
    uint64_t first = 0;
    for (size_t i = 0; i < file.Objects.size(); ++i) {
        const Checked3DSObject& o = file.Objects[i];
        // The prefix must be followed by at least four characters, all of them digits.
        if (o.Name.size() < 8 || o.Name.compare(0, 4, "QFEO") != 0 ||
            o.Name.find_first_not_of("0123456789", 4) != std::string::npos) {
            Fail("object name " + o.Name);
        }
        // Unsigned and checked: a damaged name may hold any number of digits.
        uint64_t counter = 0;
        const char* digits = o.Name.data() + 4;
        const char* end = o.Name.data() + o.Name.size();
        const std::from_chars_result read = std::from_chars(digits, end, counter);
        // from_chars reports a number too big for 64 bits through ec, so an overlong name fails
        // here instead of wrapping.
        if (read.ec != std::errc() || read.ptr != end) {
            Fail("object name " + o.Name);
        }
        if (i == 0) {
            first = counter;
        } else if (counter < first || counter - first != i) {
            Fail("object " + o.Name + " breaks the numbering");
        }
        if (i + 1 < file.Objects.size()) {
            const Checked3DSObject& next = file.Objects[i + 1];
            if (materials.at(next.Material) < materials.at(o.Material)) {
                Fail("objects are not in material order");
            }
            // A following object with the same material is allowed only when this one is full.
            if (next.Material == o.Material && o.Faces.size() != 10000) {
                Fail("object " + o.Name + " is cut short of 10000 faces");
            }
        }
    }
}

}  // namespace

size_t Checked3DS::FaceCount() const
{
    size_t n = 0;
    for (const Checked3DSObject& o : Objects) {
        n += o.Faces.size();
    }
    return n;
}

Checked3DS Check3DS(const std::string& bytes)
{
    Checked3DS file;
    try {
        Cursor all{&bytes, 0, bytes.size()};
        Cursor main = Chunk(all, 0x4D4D);
        // Valid before main is read, because Chunk has already moved past it; it proves the main
        // chunk spans the whole file.
        all.Done("file");
        Cursor version = Chunk(main, 0x0002, 10);
        ExpectEq(version.U32(), 3, "file version");
        // 16 is the main head of 6 and the version chunk of 10, so the editor chunk must reach the
        // last byte. Both have been read by now, so the subtraction cannot wrap.
        Cursor editor = Chunk(main, 0x3D3D, static_cast<uint32_t>(bytes.size() - 16));
        main.Done("main chunk");
        Cursor meshVersion = Chunk(editor, 0x3D3E, 10);
        ExpectEq(meshVersion.U32(), 3, "mesh version");
        std::map<std::string, size_t> materials;
        std::map<std::pair<std::string, int16_t>, size_t> seen;
        while (NextIs(editor, 0xAFFF)) {
            Checked3DSMaterial m = Material(editor, file.Materials.size());
            std::string lower = m.TextureFile;
            for (char& c : lower) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // Texture names are compared without regard to case. Two untextured materials with
            // equal transparency also count as a repeat, since both have an empty name.
            if (!seen.emplace(std::make_pair(lower, m.Transparency), file.Materials.size()).second) {
                Fail("material " + m.Name + " repeats a texture and transparency");
            }
            // Stored before the push, so the value is the index the material is about to get.
            materials[m.Name] = file.Materials.size();
            file.Materials.push_back(std::move(m));
        }
        Cursor scale = Chunk(editor, 0x0100, 10);
        ExpectEq(scale.U32(), 0x421D7AF6, "master scale bits");
        // Nothing but objects may follow the scale; another chunk id makes Object fail.
        while (editor.Left() > 0) {
            file.Objects.push_back(Object(editor, materials));
        }
        CheckObjectOrder(file, materials);
    } catch (const Failure& failure) {
        // Failure must be caught before std::exception, its base, or its text would get the
        // "unreadable" prefix.
        file.Problem = failure.what();
    } catch (const std::exception& e) {  // a damaged name or count the checks above did not foresee
        file.Problem = std::string("unreadable: ") + e.what();
    }
    return file;
}
