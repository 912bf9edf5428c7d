#include "editor/PanelControls.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

PanelCheckBox::PanelCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setTristate(true);
    // The keyboard stays with the views; the box is worked with the mouse.
    setFocusPolicy(Qt::NoFocus);
}

int16_t PanelCheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void PanelCheckBox::SetValue(int16_t value)
{
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void PanelCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

PanelTextBox::PanelTextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void PanelTextBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && OnEnter && OnEnter()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (enter) {
        event->accept();  // the box had it; no further up the window
    }
}

void PanelTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (OnLostFocus) {
        // Not from inside the focus change that is still running.
        QPointer<PanelTextBox> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->OnLostFocus) {
                self->OnLostFocus();
            }
        });
    }
}
