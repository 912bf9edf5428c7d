// The frame every tool dialog shares: a fixed-size tool window owned by the main window,
// centred on it when shown, with no default and no cancel button, so Enter and Escape
// press nothing unless a box's own key handler acts on them.
#pragma once

#include <QDialog>
#include <QRect>

#include <functional>

class QPushButton;

class ToolDialog : public QDialog {
    Q_OBJECT
public:
    // `clientWidth` x `clientHeight` twips of client area.
    ToolDialog(QWidget* owner, const QString& caption, double clientWidth, double clientHeight);

    // A rectangle given in twips as pixels, each edge rounded on its own.
    static QRect TwipsRect(double left, double top, double width, double height);

    // A push button that is never the default, placed in twips.
    QPushButton* AddButton(QWidget* parent, const QString& text, double left, double top, double width,
                           double height);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A key filter for a numeric text box: digits and Backspace pass, "-" and "." where
// allowed, every other typed character is swallowed. Return and Enter are swallowed too
// and run `onEnter` once. Keys that type nothing (arrows, Delete, shortcuts) pass, and
// pasted text is not filtered.
class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    NumericKeyFilter(QObject* parent, bool allowMinus, bool allowPoint, std::function<void()> onEnter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowMinus_;
    bool allowPoint_;
    std::function<void()> onEnter_;
};
