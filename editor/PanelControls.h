// The property panel's own kinds of control: a check box whose grayed state only the
// program sets, and a text box that reports Enter and its loss of focus.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

#include <cstdint>
#include <functional>

// Values 0 clear, 1 ticked, 2 grayed. A click leads to ticked from clear or grayed and
// to clear from ticked, never to grayed.
class PanelCheckBox : public QCheckBox {
    Q_OBJECT
public:
    PanelCheckBox(const QString& caption, QWidget* parent);

    int16_t Value() const;
    // Runs the value-changed signal only when the value really changes.
    void SetValue(int16_t value);

protected:
    void nextCheckState() override;
};

class PanelTextBox : public QLineEdit {
    Q_OBJECT
public:
    PanelTextBox(const QString& text, QWidget* parent);

    // Return or Enter; true swallows the key, false lets the box have it as well.
    std::function<bool()> OnEnter;
    // After the box lost the keyboard focus, run once the focus change is over.
    std::function<void()> OnLostFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
