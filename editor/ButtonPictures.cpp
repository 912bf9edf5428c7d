/*
 * Paints the button pictures in code, so no image files are loaded here. DrawButtonPicture
 * prepares a transparent image and a painter, and Draw picks the picture by index, composing it
 * from the small shape helpers above it. DisabledPicture takes a finished picture and derives its
 * greyed form. The helpers share one painter and do not restore its pen or brush, so whatever is
 * drawn after a helper call inherits its last settings unless it sets its own. Coordinates are
 * written for a canvas 16 units a side and are not scaled.
 */
#include "editor/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

const QColor Ink(32, 32, 48);
const QColor Paper(250, 250, 240);
const QColor Folder(232, 192, 72);
const QColor Disk(56, 88, 168);
const QColor Accent(200, 40, 40);
const QColor Grid(96, 120, 200);
const QColor Brush(88, 160, 88);
const QColor Light(170, 210, 170);
const QColor Select(230, 60, 60);

// A sheet with its top right corner cut off 3 units in, plus two lines that close the fold. For
// the rectangle (3.5, 1.5, 9, 13) the cut runs from (9.5, 1.5) to (12.5, 4.5). Edges on half units
// matter here and in the other shapes: a pen one unit wide then covers exactly one pixel row
// instead of blurring over two.
void Page(QPainter& p, const QRectF& r)
{
    QPolygonF page;
    page << r.topLeft() << QPointF(r.right() - 3, r.top()) << QPointF(r.right(), r.top() + 3) << r.bottomRight()
         << r.bottomLeft();
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawPolygon(page);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

// The darker back goes down first and the front flap is painted over it; both end at y 12.5, so
// they share a bottom edge.
void OpenFolder(QPainter& p)
{
    p.setPen(Ink);
    p.setBrush(Folder.darker(115));
    p.drawRect(QRectF(1.5, 3.5, 11, 9));
    QPolygonF front;
    front << QPointF(3.5, 6.5) << QPointF(14.5, 6.5) << QPointF(12.5, 12.5) << QPointF(1.5, 12.5);
    p.setBrush(Folder);
    p.drawPolygon(front);
}

// The body comes first because the two lighter plates lie on it, one flush with its top at 1.5 and
// the other with its bottom at 13.5.
void FloppyDisk(QPainter& p)
{
    p.setPen(Ink);
    p.setBrush(Disk);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 1.5, 6, 4));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(3.5, 8.5, 8, 5));
}

// The head is a filled triangle whose two rear corners lie 4 units back from the tip, 0.6 radians
// either side of the shaft. From (6, 9) to (15, 9) the angle is 0 and the corners fall near (11.7,
// 11.3) and (11.7, 6.7). The head takes up about 3.3 units of the length, so a shorter arrow is
// nothing but head.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color)
{
    p.setPen(QPen(color, 1.6));
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF l = to - QPointF(std::cos(a - 0.6) * 4, std::sin(a - 0.6) * 4);
    const QPointF r = to - QPointF(std::cos(a + 0.6) * 4, std::sin(a + 0.6) * 4);
    p.setBrush(color);
    p.setPen(QPen(color, 1));
    p.drawPolygon(QPolygonF() << to << l << r);
}

// The size is set in pixels, not points, so the text keeps its proportion to the picture at any
// screen resolution. The pen is left in the text colour; an empty text draws nothing.
void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& color, int pixels = 9)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void Pane(QPainter& p, const QRectF& r, bool filled)
{
    p.setPen(Ink);
    p.setBrush(filled ? QColor(120, 170, 230) : Paper);
    p.drawRect(r);
}

// A regular polygon of n sides round the centre.
void Polygon(QPainter& p, int n)
{
    QPolygonF poly;
    for (int i = 0; i < n; ++i) {
        // Painter y grows downwards, so starting at minus a quarter turn puts the first corner at
        // the top. With n = 4 the corners are (8, 2), (14.5, 8.5), (8, 15) and (1.5, 8.5).
        const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / n;
        poly << QPointF(8 + 6.5 * std::cos(a), 8.5 + 6.5 * std::sin(a));
    }
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Light);
    p.drawPolygon(poly);
}

// Three faces that share their edges, with the top lighter and the side darker than the front.
// With frontFilled false all three turn to paper colour, not just the front, which lets the
// caller's picked part stand out. The ink pen stays set afterwards.
void Cube(QPainter& p, const QColor& face, bool frontFilled = true)
{
    const QPolygonF front = QPolygonF() << QPointF(2.5, 5.5) << QPointF(10.5, 5.5) << QPointF(10.5, 13.5)
                                        << QPointF(2.5, 13.5);
    const QPolygonF top = QPolygonF() << QPointF(2.5, 5.5) << QPointF(5.5, 2.5) << QPointF(13.5, 2.5)
                                      << QPointF(10.5, 5.5);
    const QPolygonF side = QPolygonF() << QPointF(10.5, 5.5) << QPointF(13.5, 2.5) << QPointF(13.5, 10.5)
                                       << QPointF(10.5, 13.5);
    p.setPen(Ink);
    p.setBrush(frontFilled ? face : Paper);
    p.drawPolygon(front);
    p.setBrush(frontFilled ? face.lighter(130) : Paper);
    p.drawPolygon(top);
    p.setBrush(frontFilled ? face.darker(130) : Paper);
    p.drawPolygon(side);
}

// A turning arrow round an axis letter; clockwise or not.
void Rotation(QPainter& p, const QString& axis, bool clockwise)
{
    p.setPen(QPen(Brush.darker(140), 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(2, 2, 12, 12);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
    // starts at 120 degrees and runs 300 degrees clockwise to -180, leaving a gap of 60 degrees at
    // the upper left for the arrowhead.
    p.drawArc(ring, 120 * 16, -300 * 16);
    // The head at the arc's end that the turn runs towards.
    const double endDeg = clockwise ? 120 - 300 : 120;
    const double a = endDeg * std::numbers::pi / 180;
    // The sine is subtracted because the angle is measured with y upwards while the painter's y
    // runs down. Clockwise gives the tip (2, 8), anticlockwise about (5, 2.8).
    const QPointF tip(8 + 6 * std::cos(a), 8 - 6 * std::sin(a));
    // The direction of travel is a quarter turn from the radius, and its sign follows the turn.
    // Clockwise at (2, 8) this makes dir (0, -1), straight up the picture and into the gap.
    const double tangent = a + (clockwise ? -std::numbers::pi / 2 : std::numbers::pi / 2);
    const QPointF dir(std::cos(tangent), -std::sin(tangent));
    const QPointF normal(-dir.y(), dir.x());
    p.setBrush(Brush.darker(140));
    p.setPen(Qt::NoPen);
    // The point reaches 3 units ahead of the arc's end and the base lies 1 unit behind it, 6 units
    // wide, so the head covers the end of the line.
    p.drawPolygon(QPolygonF() << tip + dir * 3 << tip - dir * 1 + normal * 3 << tip - dir * 1 - normal * 3);
    Letter(p, QRectF(3, 3, 10, 10), axis, Ink, 8);
}

// A filled triangle and its paper-coloured mirror image either side of a dotted axis through 8: an
// x of 1.5 on one side answers to 14.5 on the other. Both layouts leave the upper left corner
// free, which is where the letter goes.
void Flip(QPainter& p, const QString& axis, bool horizontal)
{
    p.setPen(Ink);
    if (horizontal) {
        p.setBrush(Brush);
        p.drawPolygon(QPolygonF() << QPointF(7, 3) << QPointF(7, 13) << QPointF(1.5, 13));
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF() << QPointF(9, 3) << QPointF(9, 13) << QPointF(14.5, 13));
        p.setPen(QPen(Accent, 1, Qt::DotLine));
        p.drawLine(QPointF(8, 0), QPointF(8, 16));
    } else {
        p.setBrush(Brush);
        p.drawPolygon(QPolygonF() << QPointF(2, 7) << QPointF(13, 7) << QPointF(13, 1.5));
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF() << QPointF(2, 9) << QPointF(13, 9) << QPointF(13, 14.5));
        p.setPen(QPen(Accent, 1, Qt::DotLine));
        p.drawLine(QPointF(0, 8), QPointF(16, 8));
    }
    Letter(p, horizontal ? QRectF(0, 0, 8, 9) : QRectF(0, 0, 9, 8), axis, Ink, 7);
}

// Maps a button's index to its picture; the numbering has to match that of the buttons using it.
// Shapes are painted back to front, so the order of calls inside a case decides what covers what.
// An index without a case draws nothing, leaving the picture transparent.
void Draw(QPainter& p, int index)
{
    switch (index) {
    case 0:  // new: an empty page
        Page(p, QRectF(3.5, 1.5, 9, 13));
        break;
    case 1:  // open: a folder
        OpenFolder(p);
        break;
    case 2:  // merge: a folder and a plus
        OpenFolder(p);
        p.setPen(QPen(Accent, 2));
        p.drawLine(QPointF(12, 1), QPointF(12, 7));
        p.drawLine(QPointF(9, 4), QPointF(15, 4));
        break;
    case 3:  // save: a disk
        FloppyDisk(p);
        break;
    case 4:  // save as: a disk and a pen
        FloppyDisk(p);
        p.setPen(QPen(Accent, 2));
        p.drawLine(QPointF(9, 15), QPointF(15, 9));
        break;
    case 5:  // export: a page with an arrow leaving it
        Page(p, QRectF(1.5, 1.5, 8, 12));
        Arrow(p, QPointF(6, 9), QPointF(15, 9), Accent);
        break;
    case 6:  // four-way split
        Pane(p, QRectF(1.5, 1.5, 6, 6), true);
        Pane(p, QRectF(8.5, 1.5, 6, 6), false);
        Pane(p, QRectF(1.5, 8.5, 6, 6), false);
        Pane(p, QRectF(8.5, 8.5, 6, 6), false);
        break;
    case 7:
    case 8:
    case 9:  // one flat view: top, left, front
        Pane(p, QRectF(1.5, 1.5, 13, 13), false);
        // The index selects one letter of the string: 7 gives T, 8 gives L and 9 gives F.
        Letter(p, QRectF(1, 1, 14, 14), QStringLiteral("TLF").mid(index - 7, 1), Grid.darker(150), 11);
        break;
    case 10:  // the 3D preview alone
        Pane(p, QRectF(1.5, 1.5, 13, 13), true);
        Letter(p, QRectF(1, 1, 14, 14), QStringLiteral("3D"), Paper, 8);
        break;
    case 11:  // rulers
        p.setPen(Ink);
        p.setBrush(QColor(230, 210, 150));
        p.drawRect(QRectF(0.5, 5.5, 15, 6));
        for (int x = 2; x < 15; x += 2) {
            // Ticks stand at every second unit, and those at 4, 8 and 12 are drawn longer.
            p.drawLine(QPointF(x + 0.5, 5.5), QPointF(x + 0.5, x % 4 == 0 ? 9.5 : 7.5));
        }
        break;
    case 12:  // snap to grid: a point caught on the grid
        p.setPen(Grid);
        // Lines fall at 2.5, 6.5, 10.5 and 14.5 both ways, so the point drawn below at (10.5, 6.5)
        // sits on a crossing.
        for (int v = 2; v < 16; v += 4) {
            p.drawLine(QPointF(v + 0.5, 0), QPointF(v + 0.5, 16));
            p.drawLine(QPointF(0, v + 0.5), QPointF(16, v + 0.5));
        }
        p.setPen(Ink);
        p.setBrush(Accent);
        p.drawEllipse(QPointF(10.5, 6.5), 2.5, 2.5);
        break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:  // 3 to 8 sides
        // The side count is the index less 10: 13 draws a triangle and 18 an octagon.
        Polygon(p, index - 10);
        Letter(p, QRectF(0, 1, 16, 16), QString::number(index - 10), Ink, 7);
        break;
    case 19:  // more sides than 8
        Polygon(p, 14);
        Letter(p, QRectF(0, 1, 16, 16), QStringLiteral("n"), Ink, 9);
        break;
    case 20:  // brush move: a brush with arrows
        p.setPen(Ink);
        p.setBrush(Brush);
        p.drawRect(QRectF(5.5, 5.5, 5, 5));
        Arrow(p, QPointF(8, 5), QPointF(8, 0.5), Ink);
        Arrow(p, QPointF(8, 11), QPointF(8, 15.5), Ink);
        Arrow(p, QPointF(5, 8), QPointF(0.5, 8), Ink);
        Arrow(p, QPointF(11, 8), QPointF(15.5, 8), Ink);
        break;
    case 21:  // face edit: one face picked
        Cube(p, Brush, false);
        p.setBrush(Select);
        // Repeats the corners of Cube's front face, so the two must be changed together. The
        // outline uses the ink pen Cube left behind.
        p.drawPolygon(QPolygonF() << QPointF(2.5, 5.5) << QPointF(10.5, 5.5) << QPointF(10.5, 13.5)
                                  << QPointF(2.5, 13.5));
        break;
    case 22:  // edge move: one edge picked
        Cube(p, Brush, false);
        p.setPen(QPen(Select, 2));
        // The edge between the cube's front and side; the squares below are centred on its ends,
        // (10.5, 5.5) and (10.5, 13.5).
        p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 13.5));
        p.setBrush(Select);
        p.setPen(Ink);
        p.drawRect(QRectF(9, 4, 3, 3));
        p.drawRect(QRectF(9, 12, 3, 3));
        break;
    case 23:  // vertex move: one corner picked
        Cube(p, Brush, false);
        p.setPen(Ink);
        p.setBrush(Select);
        // Centred on (13.5, 2.5), the corner where Cube's top and side meet at the back.
        p.drawRect(QRectF(11.5, 0.5, 4, 4));
        break;
    // The braces limit the scope of path; without them the later case labels would jump over its
    // initialisation, which does not compile.
    case 24: {  // undo: an arrow turning back
        p.setPen(QPen(Disk, 2));
        // drawPath also fills with the current brush, closing an open curve to do so; with no
        // brush only the line is drawn.
        p.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(4, 7));
        path.cubicTo(QPointF(8, 2), QPointF(15, 5), QPointF(12, 13));
        p.drawPath(path);
        p.setBrush(Disk);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF() << QPointF(1, 4) << QPointF(7, 4) << QPointF(3, 10));
        break;
    }
    case 25:  // copy: two pages
        Page(p, QRectF(1.5, 1.5, 8, 10));
        Page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case 26:  // paste: a clipboard with a page
        p.setPen(Ink);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        Page(p, QRectF(7.5, 6.5, 7, 8));
        break;
    case 27:  // select by name: a list with a magnifier
        p.setPen(Ink);
        for (int y = 3; y < 12; y += 3) {
            p.drawLine(QPointF(1, y + 0.5), QPointF(8, y + 0.5));
        }
        p.setBrush(QColor(200, 230, 255));
        // Painted after the list lines, so the lens covers their right-hand ends.
        p.drawEllipse(QPointF(9.5, 8.5), 3.5, 3.5);
        p.setPen(QPen(Ink, 2));
        p.drawLine(QPointF(12, 11), QPointF(15, 14));
        break;
    case 28:  // unselect: a dashed selection struck through
        p.setPen(QPen(Ink, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Grid, 2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case 29:  // delete: a red cross
        p.setPen(QPen(Accent, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35: {  // 90 degrees about X, Y, Z; clockwise, then counter-clockwise
        // Pairs of indexes share an axis, the even one of each pair turning clockwise. Index 33
        // gives k = 3: letter 1, which is Y, turned counter-clockwise.
        const int k = index - 30;
        Rotation(p, QStringLiteral("XYZ").mid(k / 2, 1), k % 2 == 0);
        break;
    }
    case 36:  // free rotate: a turn about the rotation marker
        // The empty letter keeps the middle of the ring free for the cross, which is centred on
        // the same point, (8, 8).
        Rotation(p, QString(), true);
        p.setPen(QPen(QColor(128, 0, 255), 1.5));
        p.drawLine(QPointF(8, 5), QPointF(8, 11));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case 37:
        Flip(p, QStringLiteral("X"), true);
        break;
    case 38:
        Flip(p, QStringLiteral("Y"), false);
        break;
    case 39:
        Flip(p, QStringLiteral("Z"), true);
        p.setPen(QPen(Ink, 1));
        // Index 37 has the same left and right layout, so this line sets the picture apart by more
        // than its letter.
        p.drawLine(QPointF(2, 15.5), QPointF(14, 15.5));
        break;
    case 40:  // multiply: copies in a row
        p.setPen(Ink);
        for (int i = 0; i < 3; ++i) {
            // Each copy moves 4 right and 3 up and overlaps the one before; the factors 100, 125
            // and 150 leave the first unchanged and lighten the rest.
            p.setBrush(Brush.lighter(100 + 25 * i));
            p.drawRect(QRectF(1.5 + 4 * i, 7.5 - 3 * i, 6, 6));
        }
        Letter(p, QRectF(8, 8, 8, 8), QStringLiteral("x"), Accent, 9);
        break;
    case 41:  // the 3D grid: a floor in perspective
        p.setPen(Grid);
        for (int i = 0; i <= 4; ++i) {
            // Five lines fan out from a spacing of 1.5 at the far edge to 4 at the near one.
            p.drawLine(QPointF(5 + i * 1.5, 4), QPointF(i * 4, 15));
        }
        for (const double y : {4.5, 7.0, 10.5, 14.5}) {
            // The share of the way from the far edge (y 4) to the near one (y 15), used to end
            // each cross line on the outer fan lines. At y 10.5 it is about 0.59, so the line runs
            // from about 2.05 to 13.95. The rows lie further apart towards the viewer.
            const double t = (y - 4) / 11;
            p.drawLine(QPointF(5 - 5 * t, y), QPointF(11 + 5 * t, y));
        }
        break;
    case 42:  // box
        Cube(p, Brush);
        break;
    case 43: {  // cone
        p.setPen(Ink);
        p.setBrush(Brush);
        p.drawPolygon(QPolygonF() << QPointF(8, 1) << QPointF(14, 12) << QPointF(2, 12));
        p.setBrush(Brush.darker(130));
        // The ellipse is as wide as the triangle's base and centred on it, so painting it last
        // hides the straight base line.
        p.drawEllipse(QRectF(2, 10, 12, 4));
        break;
    }
    case 44: {  // sphere
        // The gradient's centre lies up and left of the sphere's own, (8, 8), which places the
        // highlight there; beyond its radius of 9 the darker end colour simply continues.
        QRadialGradient shade(QPointF(6, 5), 9);
        shade.setColorAt(0, Light.lighter(120));
        shade.setColorAt(1, Brush.darker(130));
        p.setPen(Ink);
        p.setBrush(shade);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 5.5, 13, 5));
        break;
    }
    default:
        break;
    }
}

}  // namespace

QImage DrawButtonPicture(int index)
{
    QImage image(ButtonPictureSize, ButtonPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn with
    // partial cover.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, index);
    // Painting is finished before the image is handed to the caller.
    p.end();
    return image;
}

QImage DisabledPicture(const QImage& normal)
{
    // A light offset copy under a grey one, as greyed buttons are drawn on the 3D face.
    QImage shape(normal.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    // Without premultiplied alpha the colour channels can be set on their own; in the
    // premultiplied format a channel above its alpha would be invalid. The copies share pixel data
    // only until scanLine detaches them, so neither writing to one nor the other changes the
    // caller's picture.
    QImage grey = normal.convertToFormat(QImage::Format_ARGB32);
    QImage light = grey;
    for (int y = 0; y < grey.height(); ++y) {
        auto* g = reinterpret_cast<QRgb*>(grey.scanLine(y));
        auto* l = reinterpret_cast<QRgb*>(light.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Alpha and brightness are both read before the pixel is overwritten; keeping the
            // alpha preserves the soft edges of the shape.
            const int alpha = qAlpha(g[x]);
            const int level = qGray(g[x]);
            // Darker parts of the picture show as the darker grey.
            const int tone = 128 + (level * 64) / 255;
            g[x] = qRgba(tone, tone, tone, alpha);
            l[x] = qRgba(255, 255, 255, alpha);
        }
    }
    QPainter p(&shape);
    // Goes down first, one pixel right and down, so it shows as a light rim where the grey copy
    // does not cover it. The result keeps the original size, so whatever the shift pushes past the
    // right or bottom edge is cut off.
    p.drawImage(1, 1, light);
    p.drawImage(0, 0, grey);
    p.end();
    return shape;
}
