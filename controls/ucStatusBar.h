// The status bar: text fields under a light top line, parted by etched lines. Every field
// but the first sits at its minimum width against the right edge; field 0 takes the rest,
// or, when that is below its minimum, all fields are packed from the left and the right
// edge cuts them. Painted by this one widget; measures are pixels.
#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// ---- Geometry -------------------------------------------------------------------------

inline constexpr int StatusFieldPadding = 6;  // a slot is the minimum width plus this
inline constexpr int StatusFieldTop = 4;
inline constexpr int StatusFieldDesignHeight = 13;
inline constexpr int StatusSeparatorTop = 3;
inline constexpr int StatusBarDesignHeight = 22;

struct StatusFieldSlot {
    int Left = 0;
    int Width = 0;  // the slot: the text gets Width - 6
};
std::vector<StatusFieldSlot> LayoutStatusFields(const std::vector<int>& minWidths, int width);

struct StatusFieldGeometry {
    QRect Text;
    bool Separated = false;  // every field but the last
    QLine Dark;              // COLOR_3DDKSHADOW
    QLine Light;             // COLOR_3DHIGHLIGHT
};
// The fields of a bar width x height whose text bands are textHeight high.
std::vector<StatusFieldGeometry> StatusFieldPlaces(const std::vector<int>& minWidths, int width, int height,
                                                   int textHeight);
// The light line along the top edge.
QLine StatusBarBorder(int width);

// ---- Control --------------------------------------------------------------------------

class ucStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit ucStatusBar(QWidget* parent = nullptr);

    // Alignment: 0 left, 1 right, 2 centred. The new field's text is empty.
    void CreateField(int MinWidth, int Alignment, bool Bold);
    // Out-of-range field numbers are ignored by both.
    void UpdateField(int iField, const QString& sMsg);
    void BoldField(int iField, bool Bold);

    // State, for the owner and the tests.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // Empty text, left alignment and not bold when out of range.
    QString FieldText(int iField) const;
    int FieldAlignment(int iField) const;
    bool FieldBold(int iField) const;
    // The fields as they are laid out now.
    std::vector<StatusFieldGeometry> FieldPlaces() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool InRange(int iField) const { return iField >= 0 && iField < FieldCount(); }
    int TextHeight() const;

    struct Field {
        int MinWidth = 0;
        int Alignment = 0;
        bool Bold = false;
        QString Text;
    };
    std::vector<Field> fields_;
};
