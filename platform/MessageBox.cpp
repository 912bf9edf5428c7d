/*
 * Translates the program's own button, icon and result values to Qt's, runs a modal QMessageBox
 * and translates the pressed button back. When the hook in State is set, it answers the request
 * instead and no Qt box is built. Text and title reach Qt through the local 8-bit encoding, while
 * the hook gets the strings unconverted.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QString>

namespace {

struct MessageBoxState {
    MessageBoxHook Hook;
};

MessageBoxState State;

QMessageBox::StandardButtons ToQt(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
        return QMessageBox::Ok;
    case MsgButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(MsgResult result)
{
    switch (result) {
    case MsgResult::OK:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

}  // namespace

MsgResult ShowMessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon,
                         QWidget* owner, std::optional<MsgResult> defaultButton)
{
    // The request carries no owner, so a hook cannot tell which window asked.
    if (State.Hook) {
        return State.Hook(MessageBoxRequest{text, title, buttons, icon, defaultButton});
    }
    QMessageBox box(ToQt(icon), QString::fromLocal8Bit(title), QString::fromLocal8Bit(text), ToQt(buttons), owner);
    // Makes Escape or closing the box count as Cancel, which the switch below turns into
    // MsgResult::Cancel.
    if (buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::OKCancel) {
        box.setEscapeButton(QMessageBox::Cancel);
    }
    if (defaultButton) {
        box.setDefaultButton(ToQt(*defaultButton));
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Ok:
        return MsgResult::OK;
    default:
        break;
    }
    // Reached when exec() reports none of the four buttons. A YesNo box has no Cancel to return,
    // so the answer is No.
    if (buttons == MsgButtons::YesNo) {
        return MsgResult::No;
    }
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    State.Hook = std::move(hook);
}
