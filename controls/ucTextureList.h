// The texture list: a strip of 64 x 64 thumbnails with a highlight and a scroll bar, and
// the table of textures of the run (ids are positions; id 0 is "NO Material"). The
// table is a plain TextureTable, which the scene core reads as its texture catalog.
#pragma once

#include "core/CoreServices.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QScrollBar;

class ucTextureList : public QWidget {
    Q_OBJECT
public:
    explicit ucTextureList(QWidget* parent = nullptr);

    static constexpr int ThumbnailSize = 64;
    static constexpr int ThumbnailPitch = 70;
    static constexpr int ThumbnailTop = 3;
    static constexpr int BorderWidth = 2;
    static constexpr int InnerHeight = 87;
    static constexpr int ScrollBarTop = 70;
    static constexpr int ScrollBarHeight = 17;
    static constexpr int HighlightSize = 69;

    int32_t TextureWidth(int32_t id) const { return Entries.TextureWidth(id); }
    int32_t TextureHeight(int32_t id) const { return Entries.TextureHeight(id); }
    std::string TextureFilename(int32_t id) const { return Entries.TextureFilename(id); }
    std::string TextureName(int32_t id) const { return Entries.TextureName(id); }
    int32_t IDByName(const std::string& title) const { return Entries.IDByName(title); }
    int32_t IDByFileName(const std::string& fileName) const { return Entries.IDByFileName(fileName); }
    int32_t Selected() const { return Entries.Selected(); }
    int32_t ListCount() const { return Entries.ListCount(); }
    // Colours as R + 256 * G + 65536 * B.
    void ColorBackdrop(int32_t color);
    void ColorHighlight(int32_t color);

    // Appends an entry for the picture and paints its thumbnail; returns the id it was
    // given (the old count, even when the entry could not be added). Does not lay out.
    int32_t AddTexture(const QImage& picture, const std::string& fileName, const std::string& title = "");
    // Selects an id in range and lays out; raises no Click.
    void SelectTexture(int32_t id);
    // Places the thumbnails shown from the scroll bar's value, the scroll bar and the highlight.
    void RefreshList();

    // The table read by the scene core and the exports.
    const TextureTable& Catalog() const { return Entries; }

    // The elements, for the layout and for tests.
    QFrame* pbBackdrop() const { return backdrop_; }
    // The backdrop's inner area, parent of the thumbnails, scroll bar and highlight.
    QWidget* BackdropArea() const { return area_; }
    // Thumbnail element k, or null when there is none.
    QWidget* pbTexture(int32_t index) const;
    QScrollBar* hsViewOffset() const { return scroll_; }
    QWidget* shpHighlight() const { return highlight_; }

signals:
    // A thumbnail was clicked, selected and the strip laid out.
    void Click(int32_t index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* NewThumbnail(int32_t index);
    void Thumbnail_Click(int32_t index);
    void hsViewOffset_Change();

    TextureTable Entries;
    QFrame* backdrop_ = nullptr;
    QWidget* area_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QWidget* highlight_ = nullptr;
    std::vector<QWidget*> thumbnails_;
};
