/*
 * Shows the open and save dialogs through one shared path. Each public call works out its flags,
 * packs its arguments into a FileDialogCall and hands it to RunFileDialog, which passes it to the
 * installed hook or else to Qt's dialog. Whichever ran writes its answer into the same call, and
 * RunFileDialog copies that out to the caller's variables. The hook lives in FileDialogs and
 * applies to both kinds of dialog until it is replaced.
 */
#include "controls/mFileDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

struct FileDialogState {
    FileDialogHook Hook;
};

FileDialogState FileDialogs;

QString FromPath(const std::string& path)
{
    // Paths go through Qt's file name encoding in both directions, unlike the title and default
    // extension, which are read as UTF-8.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The real dialog: Qt's own widgets, so that it looks the same everywhere.
bool RunQtDialog(FileDialogCall& call)
{
    QFileDialog dialog(call.Owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(call.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet, so OFN_FILEMUSTEXIST counts only when
    // opening.
    dialog.setFileMode(!call.Save && (call.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
    // Qt's option is the negative of the flag: without OFN_OVERWRITEPROMPT the question is
    // switched off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(call.Flags & OFN_OVERWRITEPROMPT));
    if (!call.Title.empty()) {
        dialog.setWindowTitle(QString::fromStdString(call.Title));
    }
    if (!call.InitialDir.empty()) {
        dialog.setDirectory(FromPath(call.InitialDir));
    }
    const QStringList filters = ConvertFilter(call.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts pairs from 1, so 2 selects filters[1]. An index out of range leaves
        // the dialog's own first choice.
        if (call.FilterIndex >= 1 && call.FilterIndex <= filters.size()) {
            dialog.selectNameFilter(filters[call.FilterIndex - 1]);
        }
    }
    if (!call.DefaultExt.empty()) {
        dialog.setDefaultSuffix(QString::fromStdString(call.DefaultExt));
    }
    if (!call.FileName.empty()) {
        dialog.selectFile(FromPath(call.FileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    call.FileName = ToPath(dialog.selectedFiles().front());
    // The filter is found again by its text, so of two identical filters the first one's number is
    // returned. If the text is not in the list, FilterIndex keeps the value it came with.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0) {
        call.FilterIndex = static_cast<int32_t>(index + 1);
    }
    return true;
}

FileDialogCall MakeCall(bool save, const std::string& fileName, const std::string& filter, int32_t filterIndex,
                        const std::string& initialDir, const std::string& title, const std::string& defaultExt,
                        QWidget* owner, int32_t flags)
{
    // The call holds its own copies of the strings, so the caller's fileName can serve as input
    // here and be overwritten by RunFileDialog later.
    FileDialogCall call;
    call.Save = save;
    call.FileName = fileName;
    call.Filter = filter;
    call.FilterIndex = filterIndex;
    call.InitialDir = initialDir;
    call.Title = title;
    call.DefaultExt = defaultExt;
    call.Owner = owner;
    call.Flags = flags;
    return call;
}

bool RunFileDialog(FileDialogCall& call, std::string& fileName, std::string& fileTitle, int32_t& filterIndex,
                   int32_t& flags)
{
    const bool ok = FileDialogs.Hook ? FileDialogs.Hook(call) : RunQtDialog(call);
    // OK with an empty name counts as Cancel. filterIndex is not touched on this path, so the
    // caller keeps the filter it passed in.
    if (!ok || call.FileName.empty()) {
        fileName.clear();
        fileTitle.clear();
        flags = 0;
        return false;
    }
    fileName = call.FileName;
    // The title is the last part of the path with its extension: "/tmp/a.txt" gives "a.txt".
    fileTitle = ToPath(QFileInfo(FromPath(call.FileName)).fileName());
    filterIndex = call.FilterIndex;
    flags = call.Flags;
    return true;
}

}  // namespace

int32_t OpenDialogFlags(bool fileMustExist, bool readOnly, bool hideReadOnly, int32_t flags)
{
    // The hook and template bits are stripped, and the switches then only add bits. With flags
    // 0x21 and fileMustExist alone the result is 0x1001: 0x20 goes, 0x1 stays, 0x1000 is added.
    int32_t result = flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    if (fileMustExist) {
        result |= OFN_FILEMUSTEXIST;
    }
    if (hideReadOnly) {
        result |= OFN_HIDEREADONLY;
    }
    if (readOnly) {
        result |= OFN_READONLY;
    }
    return result;
}

int32_t SaveDialogFlags(bool overwritePrompt, int32_t flags)
{
    // OFN_HIDEREADONLY is set on every save; flags 0x20 with the overwrite prompt become 0x6.
    int32_t result = (flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) | OFN_HIDEREADONLY;
    if (overwritePrompt) {
        result |= OFN_OVERWRITEPROMPT;
    }
    return result;
}

QStringList ConvertFilter(const std::string& filter)
{
    QStringList texts;
    QString text;
    for (char c : filter) {
        if (c == '|' || c == ':') {
            texts.push_back(text);
            text.clear();
        } else {
            text += QChar::fromLatin1(c);
        }
    }
    // The last piece has no separator after it, so it is added here; otherwise the final pattern
    // would be lost. An empty filter gives no pieces and so an empty list.
    if (!filter.empty()) {
        texts.push_back(text);
    }
    QStringList filters;
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
        // Qt reads the patterns from the brackets, separated by spaces: "Text|*.txt;*.log" becomes
        // "Text (*.txt *.log)".
        QString patterns = texts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = texts[i];
        const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
        if (!description.endsWith(bracketed)) {
            description += QLatin1String(" ") + bracketed;
        }
        filters.push_back(description);
    }
    return filters;
}

void SetFileDialogHook(FileDialogHook hook)
{
    FileDialogs.Hook = std::move(hook);
}

bool ShowOpenDialog(std::string& fileName, std::string& fileTitle, bool fileMustExist, bool& readOnly,
                    bool hideReadOnly, const std::string& filter, int32_t& filterIndex,
                    const std::string& initialDir, const std::string& dialogTitle, const std::string& defaultExt,
                    QWidget* owner, int32_t& flags)
{
    FileDialogCall call = MakeCall(/*save=*/false, fileName, filter, filterIndex, initialDir, dialogTitle, defaultExt,
                                   owner, OpenDialogFlags(fileMustExist, readOnly, hideReadOnly, flags));
    if (!RunFileDialog(call, fileName, fileTitle, filterIndex, flags)) {
        return false;
    }
    // readOnly is only ever raised here, so a true passed in stays true.
    if (flags & OFN_READONLY) {
        readOnly = true;
    }
    return true;
}

bool ShowSaveDialog(std::string& fileName, std::string& fileTitle, bool overwritePrompt,
                    const std::string& filter, int32_t& filterIndex, const std::string& initialDir,
                    const std::string& dialogTitle, const std::string& defaultExt, QWidget* owner,
                    int32_t& flags)
{
    FileDialogCall call = MakeCall(/*save=*/true, fileName, filter, filterIndex, initialDir, dialogTitle, defaultExt,
                                   owner, SaveDialogFlags(overwritePrompt, flags));
    return RunFileDialog(call, fileName, fileTitle, filterIndex, flags);
}
