// The open and save dialogs: one call each, plain values back. Cancel and failure look
// the same to the caller: false and an empty file name. Tests replace the dialog through
// SetFileDialogHook and see every argument it was given.
#pragma once

#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// The flag values the callers pass and get back.
inline constexpr int32_t OFN_READONLY = 0x1;
inline constexpr int32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr int32_t OFN_HIDEREADONLY = 0x4;
inline constexpr int32_t OFN_ENABLEHOOK = 0x20;
inline constexpr int32_t OFN_ENABLETEMPLATE = 0x40;
inline constexpr int32_t OFN_FILEMUSTEXIST = 0x1000;

int32_t OpenDialogFlags(bool fileMustExist, bool readOnly, bool hideReadOnly, int32_t flags);
int32_t SaveDialogFlags(bool overwritePrompt, int32_t flags);

// "Description|pattern|Description|pattern" as the dialog's name filters. Every "|" and
// every ":" separates; ";" between patterns becomes a space; a description that does not
// already end in its patterns in brackets gets them appended; a last description without
// a pattern is dropped.
QStringList ConvertFilter(const std::string& filter);

// One dialog as the wrappers ask for it.
struct FileDialogCall {
    bool Save = false;
    std::string FileName;  // in: initial name; out: the chosen path
    std::string Filter;
    int32_t FilterIndex = 1;  // 1-based; out: the pair left selected
    std::string InitialDir;
    std::string Title;
    std::string DefaultExt;
    QWidget* Owner = nullptr;
    int32_t Flags = 0;  // the flags the dialog is shown with
};

// Returns true for OK; sets FileName (and may set FilterIndex).
using FileDialogHook = std::function<bool(FileDialogCall& call)>;
// Replaces every file dialog by `hook`; an empty hook puts the real dialog back.
void SetFileDialogHook(FileDialogHook hook);

// owner null means no owner.
bool ShowOpenDialog(std::string& fileName, std::string& fileTitle, bool fileMustExist, bool& readOnly,
                    bool hideReadOnly, const std::string& filter, int32_t& filterIndex,
                    const std::string& initialDir, const std::string& dialogTitle, const std::string& defaultExt,
                    QWidget* owner, int32_t& flags);

bool ShowSaveDialog(std::string& fileName, std::string& fileTitle, bool overwritePrompt,
                    const std::string& filter, int32_t& filterIndex, const std::string& initialDir,
                    const std::string& dialogTitle, const std::string& defaultExt, QWidget* owner,
                    int32_t& flags);
