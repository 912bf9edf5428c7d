/*
 * Gives tool dialogs their fixed size, placement and key handling. Sizes arrive in twips and pass
 * through EdgeToPixels, so the window and its controls round alike. Keys reach a text box's
 * NumericKeyFilter first, if one is installed there; what the box leaves unhandled can travel up
 * to keyPressEvent, which absorbs Enter and Escape.
 */
#include "dialogs/ToolDialog.h"

#include "core/mNumbers.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {

int EdgeToPixels(double twips) { return static_cast<int>(RoundHalfEven(TwipsToPixels(twips))); }

}  // namespace

ToolDialog::ToolDialog(QWidget* owner, const QString& caption, double clientWidth, double clientHeight)
    : QDialog(owner, Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFixedSize(EdgeToPixels(clientWidth), EdgeToPixels(clientHeight));
}

QRect ToolDialog::TwipsRect(double left, double top, double width, double height)
{
    const int l = EdgeToPixels(left);
    const int t = EdgeToPixels(top);
    // The width is the difference of two rounded edges, not a rounded width, so controls that
    // share an edge in twips also meet in pixels without a gap or overlap.
    return QRect(l, t, EdgeToPixels(left + width) - l, EdgeToPixels(top + height) - t);
}

QPushButton* ToolDialog::AddButton(QWidget* parent, const QString& text, double left, double top, double width,
                                   double height)
{
    auto* button = new QPushButton(text, parent);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press them.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(TwipsRect(left, top, width, height));
    return button;
}

void ToolDialog::showEvent(QShowEvent* event)
{
    // There may be no window manager to place the dialog, so centre it on the owner here.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        // move sets the top left corner, so half the dialog's size is taken off the owner's
        // centre.
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject and Enter would press a default button; neither exists here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

NumericKeyFilter::NumericKeyFilter(QObject* parent, bool allowMinus, bool allowPoint, std::function<void()> onEnter)
    : QObject(parent), allowMinus_(allowMinus), allowPoint_(allowPoint), onEnter_(std::move(onEnter))
{
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (onEnter_) {
            onEnter_();
        }
        // True stops the key here, so neither the box nor the dialog sees it.
        return true;
    }
    const QString text = key->text();
    // Backspace needs its own test because it can carry text, unlike the arrow keys.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace) {
        return false;
    }
    // Shortcuts such as Ctrl+V carry a control character, not a printable one.
    if (text.size() == 1 && !text[0].isPrint()) {
        return false;
    }
    for (const QChar c : text) {
        const bool allowed = c.isDigit() || (allowMinus_ && c == u'-') || (allowPoint_ && c == u'.');
        // isDigit also accepts digits of other scripts, so the limit of 127 keeps only ASCII ones.
        // One refused character drops the whole key event.
        if (!allowed || c.unicode() > 127) {
            return true;
        }
    }
    return false;
}
