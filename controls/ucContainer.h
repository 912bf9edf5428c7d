// The titled panel: a container with a title band across its top and an etched frame
// along its left, bottom and right edges and under the title. The owner places its own
// widgets on it as children. Measures are pixels.
#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <array>

// ---- Geometry -------------------------------------------------------------------------

inline constexpr int ContainerTitleDesignHeight = 14;  // 210 twips

struct ContainerGeometry {
    QRect Title;
    std::array<QLine, 4> Border;  // under the title, left (light); bottom, right (dark)
};
ContainerGeometry LayoutContainer(int width, int height, int titleHeight);

// ---- Control --------------------------------------------------------------------------

class ucContainer : public QWidget {
    Q_OBJECT
public:
    explicit ucContainer(QWidget* parent = nullptr);

    void Title(const QString& sVal);
    QString Title() const { return title_; }
    // True: caption colours; False: highlight colours. Write only.
    void InBackground(bool bVal);
    // 0 left, 1 right, 2 centred.
    void Alignment(int aVal);
    int Alignment() const { return alignment_; }

    // The properties kept with the owner's design: "Title" (default empty) and
    // "Alignment" (default 2). A value equal to its default is not stored.
    void ReadProperties(const QVariantMap& PropBag);
    QVariantMap WriteProperties() const;

    // The title band as it is laid out now.
    QRect TitleRect() const;
    int TitleHeight() const;

signals:
    void MouseMoved();
    void TitleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString title_;
    int alignment_ = 2;
    bool inBackground_ = false;
    bool titlePressed_ = false;  // a left press went down on the title
};
