/*
 * Turns a target string into a URL, parsed as it stands when it starts with a scheme and taken as
 * a local path otherwise, then passes it to the hook if one is set, else to the desktop.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QString>

namespace {

struct ShellState {
    std::function<void(const QUrl&)> Hook;
};

ShellState Shell;

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A letter, then letters, digits, "+", "-" or ".", then ":". One letter before the colon
// is a drive, not a scheme.
bool HasScheme(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Also covers a missing colon (-1). "C:/a.txt" has its colon at 1 and becomes a local file;
    // "http:" has it at 4 and goes on to the character check.
    if (colon < 2 || !IsAsciiLetter(text.front())) {
        return false;
    }
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = text[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!IsAsciiLetter(c) && !digit && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.')) {
            return false;
        }
    }
    return true;
}

}  // namespace

QUrl ShellTargetUrl(const std::string& target)
{
    // The bytes are read as UTF-8.
    const QString text = QString::fromStdString(target);
    if (HasScheme(text)) {
        return QUrl(text, QUrl::TolerantMode);
    }
    return QUrl::fromLocalFile(text);
}

void ShellOpen(const std::string& Target)
{
    const QUrl url = ShellTargetUrl(Target);
    if (Shell.Hook) {
        Shell.Hook(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

void SetShellOpenHook(std::function<void(const QUrl&)> hook)
{
    Shell.Hook = std::move(hook);
}
