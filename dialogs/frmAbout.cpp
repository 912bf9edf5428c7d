/*
 * Builds the About box: a painted banner, the program name and version, a clickable address and
 * the OpenGL driver's details. The constructor creates and places the controls, then calls
 * Form_Load to fill in the texts that come from VersionInfo and OGLInfo. Clicks on the address
 * arrive through eventFilter, which hands them to lblUrl_Click and on to ShellOpen. The link
 * target is kept whole in linkTarget_, while the label shows a shortened form.
 */
#include "dialogs/frmAbout.h"

#include "controls/ucContainer.h"
#include "platform/ShellOpen.h"
#include "platform/Version.h"
#include "render/mOGLInfo.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QRegularExpression>

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

QFont ArialFont(double points, bool bold, bool italic, bool underline = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

}  // namespace

QPixmap DrawAboutBanner()
{
    // At 15 twips to the pixel this is exactly the 6900 x 2250 twips of picBanner, so the picture
    // fills the label.
    QPixmap banner(460, 150);
    QPainter p(&banner);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(24, 38, 74));
    sky.setColorAt(1, QColor(70, 110, 170));
    p.fillRect(banner.rect(), sky);

    // A floor grid in perspective, as the views show it.
    p.setPen(QPen(QColor(140, 170, 220, 110), 1));
    // The lines start 12 pixels apart on the horizon at y 100 and end 60 apart at the lower edge,
    // which makes them fan out. The outer ones run past the picture and are clipped: for i = 12
    // the line goes from x 374 to x 950.
    for (int i = -12; i <= 12; ++i) {
        p.drawLine(QPointF(230 + i * 12, 100), QPointF(230 + i * 60, 150));
    }
    for (int j = 0; j < 5; ++j) {
        // The squared step widens the gaps towards the viewer: y is 100, 103, 112, 127 and 148.
        const double y = 100 + j * j * 3.0;
        p.drawLine(QPointF(0, y), QPointF(460, y));
    }

    // The three kinds of brush: a box, a cone and a sphere.
    const QColor edge(255, 255, 255, 200);
    p.setPen(QPen(edge, 1.5));
    QPolygonF front({{60, 60}, {130, 60}, {130, 120}, {60, 120}});
    // The top and side faces reuse corners of the front face, and their far corners are shifted by
    // 25 right and 18 up. Changing the front means changing these points too.
    QPolygonF top({{60, 60}, {85, 42}, {155, 42}, {130, 60}});
    QPolygonF side({{130, 60}, {155, 42}, {155, 102}, {130, 120}});
    p.setBrush(QColor(200, 120, 60));
    p.drawPolygon(front);
    p.setBrush(QColor(235, 160, 95));
    p.drawPolygon(top);
    p.setBrush(QColor(160, 90, 45));
    p.drawPolygon(side);

    QPainterPath cone;
    cone.moveTo(230, 30);
    cone.lineTo(270, 118);
    // The control point at y 132 only pulls the curve; the rounded base reaches down to y 125,
    // halfway between 118 and 132.
    cone.quadTo(230, 132, 190, 118);
    cone.closeSubpath();
    QLinearGradient coneShade(190, 0, 270, 0);
    coneShade.setColorAt(0, QColor(90, 170, 90));
    coneShade.setColorAt(1, QColor(30, 90, 40));
    p.setBrush(coneShade);
    p.drawPath(cone);

    // The focal point lies up and to the left of the ball's centre at (350, 80), so the highlight
    // sits off-centre and the ball looks round.
    QRadialGradient ball(QPointF(340, 68), 50, QPointF(325, 55));
    ball.setColorAt(0, QColor(230, 230, 255));
    ball.setColorAt(1, QColor(70, 80, 170));
    p.setBrush(ball);
    p.drawEllipse(QPointF(350, 80), 42, 42);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // Two narrow ellipses with the ball's own centre and radius suggest its equator and a
    // meridian.
    p.drawEllipse(QPointF(350, 80), 42, 14);
    p.drawEllipse(QPointF(350, 80), 14, 42);
    return banner;
}

frmAbout::frmAbout(QWidget* owner, std::string linkTarget)
    : ToolDialog(owner, QStringLiteral("About Quillform..."), 7035, 6450), linkTarget_(std::move(linkTarget))
{
    setObjectName(QStringLiteral("frmAbout"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    picBanner = AddLabel(this, "picBanner", TwipsRect(60, 60, 6900, 2250));
    picBanner->setPixmap(DrawAboutBanner());

    lblAppTitle = AddLabel(this, "lblAppTitle", TwipsRect(300, 2340, 3975, 555));
    lblAppTitle->setFont(ArialFont(27.75, true, true));
    lblAppTitle->setText(QStringLiteral("Quillform"));

    lblAppVersion = AddLabel(this, "lblAppVersion", TwipsRect(3720, 2280, 1215, 255));
    lblAppVersion->setFont(ArialFont(12, true, true));
    lblAppVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);

    lblUrl = AddLabel(this, "lblUrl", TwipsRect(60, 3660, 6930, 255));
    lblUrl->setFont(ArialFont(9.75, true, false, true));
    lblUrl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The address without its scheme reads as a link.
    lblUrl->setText(QString::fromStdString(linkTarget_).remove(QRegularExpression(QStringLiteral("^[a-z]+://"))));
    QPalette blue = lblUrl->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblUrl->setPalette(blue);
    lblUrl->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's mouse events itself.
    lblUrl->installEventFilter(this);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The frame is 30 twips high and starts 15 above 4140, which centres the line on that
    // position.
    line->setGeometry(TwipsRect(0, 4140 - 15, 7020, 30));

    ctrRenderer = new ucContainer(this);
    ctrRenderer->setObjectName(QStringLiteral("ctrRenderer"));
    ctrRenderer->setGeometry(TwipsRect(60, 5280, 3855, 1095));
    ctrRenderer->Title(QStringLiteral("OpenGL Renderer"));
    // These three labels are children of the container, so their positions count from its corner,
    // not the dialog's.
    lblVendor = AddLabel(ctrRenderer, "lblVendor", TwipsRect(60, 300, 3735, 195));
    lblRenderer = AddLabel(ctrRenderer, "lblRenderer", TwipsRect(60, 540, 3735, 195));
    lblVersion = AddLabel(ctrRenderer, "lblVersion", TwipsRect(60, 780, 3735, 195));

    btnOkay = AddButton(this, QStringLiteral("OK"), 5940, 6060, 975, 315);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    connect(btnOkay, &QPushButton::clicked, this, &frmAbout::btnOkay_Click);
    // Must come last, since it writes to labels created above.
    Form_Load();
}

void frmAbout::Form_Load()
{
    lblAppVersion->setText(QStringLiteral("v%1.%2.%3").arg(VersionInfo::Major).arg(VersionInfo::Minor).arg(VersionInfo::Revision));
    // The driver texts are copied once, while the dialog is being built; a later change to OGLInfo
    // does not show in an open box.
    lblVendor->setText(QString::fromStdString(OGLInfo.GLVendor));
    lblRenderer->setText(QString::fromStdString(OGLInfo.GLRenderer));
    lblVersion->setText(QStringLiteral("OpenGL Version ") + QString::fromStdString(OGLInfo.GLVersion));
}

void frmAbout::btnOkay_Click()
{
    accept();
}

void frmAbout::lblUrl_Click()
{
    // Opens the full address, with the scheme that the label leaves out.
    ShellOpen(linkTarget_);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblUrl && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label still receives the release when the mouse was dragged off it with the button
        // down, so the position test lets the user cancel a click that way.
        if (mouse->button() == Qt::LeftButton && lblUrl->rect().contains(mouse->position().toPoint())) {
            lblUrl_Click();
            return true;
        }
    }
    // Everything else takes the normal route, including releases of other buttons.
    return ToolDialog::eventFilter(watched, event);
}
