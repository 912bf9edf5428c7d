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
    dialog.setFileMode(!call.Save && (call.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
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

bool RunFileDialog(FileDialogCall& call, std::string& sFileName, std::string& sFileTitle, int32_t& lFilterIndex,
                   int32_t& lFlags)
{
    const bool ok = FileDialogs.Hook ? FileDialogs.Hook(call) : RunQtDialog(call);
    if (!ok || call.FileName.empty()) {
        sFileName.clear();
        sFileTitle.clear();
        lFlags = 0;
        return false;
    }
    sFileName = call.FileName;
    sFileTitle = ToPath(QFileInfo(FromPath(call.FileName)).fileName());
    lFilterIndex = call.FilterIndex;
    lFlags = call.Flags;
    return true;
}

}  // namespace

int32_t OpenDialogFlags(bool bFileMustExist, bool bReadOnly, bool bHideReadOnly, int32_t lFlags)
{
    int32_t flags = lFlags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
    if (bFileMustExist) {
        flags |= OFN_FILEMUSTEXIST;
    }
    if (bHideReadOnly) {
        flags |= OFN_HIDEREADONLY;
    }
    if (bReadOnly) {
        flags |= OFN_READONLY;
    }
    return flags;
}

int32_t SaveDialogFlags(bool bOverwritePrompt, int32_t lFlags)
{
    int32_t flags = (lFlags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) | OFN_HIDEREADONLY;
    if (bOverwritePrompt) {
        flags |= OFN_OVERWRITEPROMPT;
    }
    return flags;
}

QStringList ConvertFilter(const std::string& sFilter)
{
    QStringList texts;
    QString text;
    for (char c : sFilter) {
        if (c == '|' || c == ':') {
            texts.push_back(text);
            text.clear();
        } else {
            text += QChar::fromLatin1(c);
        }
    }
    if (!sFilter.empty()) {
        texts.push_back(text);
    }
    QStringList filters;
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2) {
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

bool ShowOpenDialog(std::string& sFileName, std::string& sFileTitle, bool bFileMustExist, bool& bReadOnly,
                    bool bHideReadOnly, const std::string& sFilter, int32_t& lFilterIndex,
                    const std::string& sInitialDir, const std::string& sDialogTitle, const std::string& sDefaultExt,
                    QWidget* hWndOwner, int32_t& lFlags)
{
    FileDialogCall call = MakeCall(false, sFileName, sFilter, lFilterIndex, sInitialDir, sDialogTitle, sDefaultExt,
                                   hWndOwner, OpenDialogFlags(bFileMustExist, bReadOnly, bHideReadOnly, lFlags));
    if (!RunFileDialog(call, sFileName, sFileTitle, lFilterIndex, lFlags)) {
        return false;
    }
    if (lFlags & OFN_READONLY) {
        bReadOnly = true;
    }
    return true;
}

bool ShowSaveDialog(std::string& sFileName, std::string& sFileTitle, bool bOverwritePrompt,
                    const std::string& sFilter, int32_t& lFilterIndex, const std::string& sInitialDir,
                    const std::string& sDialogTitle, const std::string& sDefaultExt, QWidget* hWndOwner,
                    int32_t& lFlags)
{
    FileDialogCall call = MakeCall(true, sFileName, sFilter, lFilterIndex, sInitialDir, sDialogTitle, sDefaultExt,
                                   hWndOwner, SaveDialogFlags(bOverwritePrompt, lFlags));
    return RunFileDialog(call, sFileName, sFileTitle, lFilterIndex, lFlags);
}
