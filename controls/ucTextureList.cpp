/*
 * Keeps a table of textures and shows it as a scrolling row of thumbnail widgets. AddTexture puts
 * the picture into the box at index n of thumbnails_ and the data into Entries, so box and entry
 * share an id. RefreshList shows, hides and moves the boxes and the highlight, based on the scroll
 * value and Entries.SelectedID; clicks, SelectTexture, scrolling and resizing all end there. A box
 * filled by AddTexture appears only once RefreshList has run again.
 */
#include "controls/ucTextureList.h"

#include "controls/mColorDialog.h"
#include "platform/StartUpLog.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace {

// One thumbnail: keeps its picture and reports a left click.
class ThumbnailBox : public QWidget {
public:
    explicit ThumbnailBox(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(ucTextureList::ThumbnailSize, ucTextureList::ThumbnailSize);
    }
    QImage Picture;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, Picture);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release goes to the box that took the press, so letting go outside it cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
            OnClick();
        }
    }
};

// The frame around the selected thumbnail; clicks go through it.
class HighlightFrame : public QWidget {
public:
    explicit HighlightFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(ucTextureList::HighlightSize, ucTextureList::HighlightSize);
    }
    QColor Color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int b = ucTextureList::BorderWidth;
        // For a 64 pixel thumbnail at x 3 the 69 pixel frame sits at 1: its side bars cover 1 to 2
        // and 68 to 69, and the picture at 3 to 66 stays uncovered.
        painter.fillRect(0, 0, width(), b, Color);
        painter.fillRect(0, height() - b, width(), b, Color);
        painter.fillRect(0, 0, b, height(), Color);
        painter.fillRect(width() - b, 0, b, height(), Color);
    }
};

}  // namespace

ucTextureList::ucTextureList(QWidget* parent) : QWidget(parent)
{
    backdrop_ = new QFrame(this);
    backdrop_->setObjectName(QStringLiteral("pbBackdrop"));
    backdrop_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    backdrop_->setLineWidth(BorderWidth);
    backdrop_->setFocusPolicy(Qt::ClickFocus);
    area_ = new QWidget(backdrop_);
    area_->setAutoFillBackground(true);

    scroll_ = new QScrollBar(Qt::Horizontal, area_);
    scroll_->setObjectName(QStringLiteral("hsViewOffset"));
    // The scroll bar never keeps the focus: the backdrop takes it.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setRange(0, 0);
    // The handler ends up in RefreshList, which uses highlight_, so the value must not change
    // until highlight_ is created below.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { hsViewOffset_Change(); });

    highlight_ = new HighlightFrame(area_);
    highlight_->setObjectName(QStringLiteral("shpHighlight"));
    static_cast<HighlightFrame*>(highlight_)->Color = palette().color(QPalette::Highlight);
    highlight_->hide();

    // Element 0 exists from the start.
    NewThumbnail(0);
    ColorBackdrop(0x404040);
    // 87 + 2 * 2 = 91. Inside the frame, the scroll bar at 70 with its height of 17 ends exactly
    // at 87.
    resize(width(), InnerHeight + 2 * BorderWidth);
}

void ucTextureList::ColorBackdrop(int32_t color)
{
    QPalette colours = area_->palette();
    colours.setColor(QPalette::Window, QColorFromValue(color));
    area_->setPalette(colours);
}

void ucTextureList::ColorHighlight(int32_t color)
{
    static_cast<HighlightFrame*>(highlight_)->Color = QColorFromValue(color);
    highlight_->update();
}

QWidget* ucTextureList::pbTexture(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= thumbnails_.size()) {
        return nullptr;
    }
    return thumbnails_[static_cast<size_t>(index)];
}

// index must equal the size of thumbnails_ at the call, because the box goes to the end while its
// click handler reports index. The explicit hide keeps Qt from showing the box along with its
// parent before RefreshList has placed it.
QWidget* ucTextureList::NewThumbnail(int32_t index)
{
    auto* box = new ThumbnailBox(area_);
    box->setObjectName(QStringLiteral("pbTexture%1").arg(index));
    box->hide();
    box->OnClick = [this, index] { Thumbnail_Click(index); };
    thumbnails_.push_back(box);
    return box;
}

// Entries.Add is the last step, so an exception before it leaves the table as it was, and the next
// call gets the same n and fills the same box.
int32_t ucTextureList::AddTexture(const QImage& picture, const std::string& fileName, const std::string& title)
{
    const int32_t n = ListCount();
    // An element left over from an entry that failed is used again.
    if (pbTexture(n) == nullptr) {
        try {
            NewThumbnail(n);
        } catch (const std::exception& failure) {
            LogErrorLine("ERROR_MOD(AddTexture)_SUB(Load)", failure);
        }
    }
    try {
        auto* box = static_cast<ThumbnailBox*>(pbTexture(n));
        if (box == nullptr) {
            throw RunError(ErrInternal, "Object required");
        }
        TextureEntry entry;
        entry.FileName = fileName;
        if (!title.empty()) {
            entry.Name = title;
        } else {
            // A name without a "." keeps all of it.
            const size_t dot = fileName.rfind('.');
            // Cuts at the last dot: "wall.old.bmp" becomes "wall.old".
            entry.Name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
        }
        entry.Width = picture.width();
        entry.Height = picture.height();
        // Stretched to a square whatever the proportions, while the entry keeps the real size.
        // RGB32 has no alpha, as the box's opaque painting needs.
        box->Picture = picture.scaled(ThumbnailSize, ThumbnailSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .convertToFormat(QImage::Format_RGB32);
        box->setToolTip(QString::fromStdString(entry.Name));
        box->update();
        Entries.Add(entry);
    } catch (const std::exception& failure) {
        LogErrorLine("ERROR_MOD(AddTexture)", failure);
    }
    return n;
}

void ucTextureList::SelectTexture(int32_t id)
{
    if (id < 0 || id >= ListCount()) {
        return;
    }
    Entries.SelectedID = id;
    RefreshList();
}

void ucTextureList::RefreshList()
{
    const int32_t count = ListCount();
    // With an area 360 wide and 12 entries, visible is 5 and hidden 7. At value 0 ids 0 to 5 are
    // shown, the sixth box cut off at the right edge; at the maximum of 7, ids 7 to 11.
    const int32_t visible = std::max(area_->width(), 0) / ThumbnailPitch;
    const int32_t hidden = count - visible;
    {
        // The layout below reads the value once; a change made here needs no second pass.
        const QSignalBlocker blocker(scroll_);
        if (hidden < 0) {
            scroll_->setEnabled(false);
            scroll_->setValue(0);
        } else {
            // This lowers a value beyond the new maximum, for example after the strip got wider,
            // so the value may be read only afterwards.
            scroll_->setMaximum(hidden);
            // No whole thumbnail fits a strip narrower than one pitch: page by one.
            scroll_->setPageStep(std::max(visible, 1));
            scroll_->setEnabled(true);
        }
    }
    const int32_t first = scroll_->value();
    const int32_t last = std::min(first + visible, count - 1);
    for (size_t k = 0; k < thumbnails_.size(); ++k) {
        const auto id = static_cast<int32_t>(k);
        QWidget* box = thumbnails_[k];
        if (id < first || id > last) {
            box->hide();
            continue;
        }
        box->move(ThumbnailTop + ThumbnailPitch * (id - first), ThumbnailTop);
        box->show();
    }
    const int32_t selected = Entries.SelectedID;
    if (selected < 0 || selected < first || selected > last) {
        highlight_->hide();
    } else {
        // The loop has just placed this box, so its position is current.
        const QWidget* box = thumbnails_[static_cast<size_t>(selected)];
        highlight_->move(box->x() - BorderWidth, box->y() - BorderWidth);
        highlight_->show();
    }
}

void ucTextureList::Thumbnail_Click(int32_t index)
{
    Entries.SelectedID = index;
    RefreshList();
    emit Click(index);
}

void ucTextureList::hsViewOffset_Change()
{
    RefreshList();
    backdrop_->setFocus();
}

void ucTextureList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Works from the outside in: the contents rectangle depends on the backdrop's new size, and
    // the scroll bar and RefreshList on area_'s new width.
    backdrop_->setGeometry(0, 0, width(), height());
    area_->setGeometry(backdrop_->contentsRect());
    scroll_->setGeometry(0, ScrollBarTop, area_->width(), ScrollBarHeight);
    RefreshList();
}
