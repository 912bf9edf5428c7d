// Opening a file or a web address with the desktop's handler for it. The target goes to
// the desktop services as a URL and never through a shell or a command line.
#pragma once

#include <QUrl>

#include <functional>
#include <string>

// The URL the desktop is asked to open: a target that starts with a scheme ("https:",
// "mailto:", "file:") as it is, anything else as a local file path.
QUrl ShellTargetUrl(const std::string& target);

// Opens the target; whether that worked is not looked at.
void ShellOpen(const std::string& Target);

// Replaces the desktop services by `hook` so that no test starts a browser (an empty hook
// puts them back).
void SetShellOpenHook(std::function<void(const QUrl&)> hook);
