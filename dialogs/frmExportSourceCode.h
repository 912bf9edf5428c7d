// The export dialog: the Head, Body and Foot of a source-code template edited on page 0,
// the Body filled in for one test triangle on page 1, the tag reference on page 2; the
// template is saved to and opened from ".qfcode" files, filled in from a built-in one,
// and OK runs the source-code export with it. Built fresh for every opening, so nothing
// is kept from one to the next.
//
// The boxes hold the text as the toolkit does (LF between lines); everything read from
// them has CR LF again, as the files and the export keep it.
#pragma once

#include "dialogs/ToolDialog.h"
#include "export/mCodeTemplate.h"

#include <array>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class ucTabContainer;
class ucTabHead;

// The buttons of btnCode, by index.
enum CodeButton { CodeOK, CodeCancel, CodeClear, CodeOpen, CodeSave, CodeDefaultVB, CodeDefaultCpp };

class frmExportSourceCode : public ToolDialog {
    Q_OBJECT
public:
    explicit frmExportSourceCode(QWidget* owner);

    void tabCodeHeader_TabClick(int Index);
    void btnCode_Click(int Index);
    void UpdateCodePreview();

    // The three template boxes, with CR LF line ends.
    CodeTemplate TemplateText() const;
    // The page shown, 0 to 2.
    int VisiblePage() const;

private:
    void Form_Load();
    void SetTemplateText(const CodeTemplate& code);
    void OpenTemplate();
    void SaveTemplate();

    ucTabHead* tabCodeHeader_ = nullptr;
    std::array<ucTabContainer*, 3> tabCode_{};
    QPlainTextEdit* txtHead_ = nullptr;
    QPlainTextEdit* txtBody_ = nullptr;
    QPlainTextEdit* txtFoot_ = nullptr;
    QPlainTextEdit* txtPreview_ = nullptr;
    std::array<QPushButton*, 7> btnCode_{};
    std::vector<QLabel*> lblCodeTag_;
};

// The text of a box as the program keeps it: CR LF line ends, one byte per character
// ("?" for a character outside Latin-1).
std::string PlainTextOf(const QPlainTextEdit* box);
void SetPlainTextOf(QPlainTextEdit* box, const std::string& text);
