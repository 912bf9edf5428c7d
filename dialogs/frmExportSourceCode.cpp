/*
 * Edits a three-part code template and feeds it to the preview, the template files and the export.
 * The three text boxes are the only store of the template while the dialog is open: the buttons
 * either replace their contents or read them back through one pair of conversion functions. The
 * constructor builds the strip, the pages and the buttons, then adds the tabs and shows the first
 * page. After that, tab clicks switch pages and button clicks are dispatched by index.
 */
#include "dialogs/frmExportSourceCode.h"

#include "controls/mFileDialog.h"
#include "controls/ucContainer.h"
#include "controls/ucTabContainer.h"
#include "controls/ucTabHead.h"
#include "export/mCodeTemplateFile.h"
#include "export/mExport.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// ---- Layout (pixels; the design leaves it open) ------------------------------------

constexpr int ClientWidth = 660;
constexpr int ClientHeight = 480;
constexpr int Margin = 8;
constexpr int PageTop = Margin + 24;  // 360 twips below the strip's top
constexpr int PageWidth = ClientWidth - 2 * Margin;
constexpr int PageHeight = 392;
// The buttons start at 32 + 392 + 12 = 436 and end at 461, which leaves 19 of the 480 pixels below
// them.
constexpr int ButtonTop = PageTop + PageHeight + 12;
constexpr int ButtonHeight = 25;

// Left and Width are in pixels, and the constructor converts them to twips for AddButton. The
// right-hand pair is placed from the window's edge: Cancel runs from 576 to 652, and OK from 494
// to 570, 6 pixels before it.
struct ButtonPlace {
    const char* Caption;
    int Left;
    int Width;
};
// In btnCode order; the template buttons on the left, OK and Cancel on the right.
constexpr ButtonPlace Buttons[] = {
    {"OK", ClientWidth - Margin - 2 * 76 - 6, 76},
    {"Cancel", ClientWidth - Margin - 76, 76},
    {"Clear", Margin + 2 * 126 + 6, 64},
    {"Open", Margin + 2 * 126 + 6 + 70, 64},
    {"Save", Margin + 2 * 126 + 6 + 140, 64},
    {"Default VB Code", Margin, 120},
    {"Default C++ Code", Margin + 126, 120},
};

// The reference page: headings, groups and their tags, at their places.
struct ReferenceGroup {
    // The captions and tags are string literals, so the bare pointers stay valid for the whole
    // run.
    const char* Caption;
    int Left;
    int Top;
    std::vector<const char*> Tags;
};
constexpr int TagRow = 17;
constexpr int TagIndent = 16;

const std::vector<ReferenceGroup>& ReferenceGroups()
{
    // Built on the first call and shared by every later opening of the dialog.
    static const std::vector<ReferenceGroup> groups{
        {"Miscellaneous:", 24, 32, {"%QFINFO%"}},
        {"Face Normal:", 24, 104, {"%Normal.X%", "%Normal.Y%", "%Normal.Z%"}},
        {"Vertices:",
         24,
         180,
         {"%Vertex1.X%", "%Vertex1.Y%", "%Vertex1.Z%", "%Vertex2.X%", "%Vertex2.Y%", "%Vertex2.Z%", "%Vertex3.X%",
          "%Vertex3.Y%", "%Vertex3.Z%"}},
        {"Textrue Coords:", 330, 104, {"%Coord1.U%", "%Coord1.V%", "%Coord2.U%", "%Coord2.V%", "%Coord3.U%", "%Coord3.V%"}},
        {"Texture:", 330, 228, {"%TextureID%", "%TextureName%"}},
        {"Miscellaneous:", 330, 286, {"%Transparency%", "%FACEINFO%"}},
    };
    return groups;
}

QFont TemplateFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont HeadingFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    return font;
}

QLabel* AddLabel(QWidget* parent, const char* text, int left, int top, const QFont& font)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setFont(font);
    label->move(left, top);
    // The size is taken after the font is set, since a bold heading needs more room than the same
    // text in the plain font.
    label->adjustSize();
    return label;
}

// A titled panel holding one template box below its title.
QPlainTextEdit* AddTextPanel(QWidget* page, const char* title, const char* boxName, int top, int height)
{
    auto* panel = new ucContainer(page);
    // Blanks are dropped to make the object name, so "Code Preview" becomes "conCodePreview".
    panel->setObjectName(QStringLiteral("con") + QString::fromLatin1(title).remove(u' '));
    panel->Title(QString::fromLatin1(title));
    const int width = PageWidth - 12;
    panel->setGeometry(6, top, width, height);
    auto* box = new QPlainTextEdit(panel);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setFont(TemplateFont());
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The box is placed from the panel's own title height, with a 2 pixel rim on each side, so it
    // follows a change of the title's size. The title is set before this is read.
    const int titleHeight = panel->TitleHeight();
    box->setGeometry(2, titleHeight + 2, width - 4, height - titleHeight - 4);
    return box;
}

}  // namespace

std::string PlainTextOf(const QPlainTextEdit* box)
{
    // The raw text, since the plain one would turn no-break spaces into blanks.
    const QString raw = box->document()->toRawText();
    std::string text;
    // One byte per character is a lower bound, since each line break grows to two; the string
    // extends itself when needed.
    text.reserve(static_cast<size_t>(raw.size()));
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        // The raw text marks the end of a paragraph with U+2029 and a soft break with U+2028
        // instead of a line feed. All three forms become CR LF, so two lines "a" and "b" come out
        // as the four bytes a, CR, LF, b.
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == u'\n') {
            text += "\r\n";
        } else if (u == 0xFDD0 || u == 0xFDD1) {
            continue;  // frame marks; a plain text box has none of its own
        } else {
            // Codes below 256 keep their value as a single byte. The loop goes by UTF-16 units, so
            // a character stored as a surrogate pair gives two question marks.
            text += u < 256 ? static_cast<char>(u) : '?';
        }
    }
    return text;
}

void SetPlainTextOf(QPlainTextEdit* box, const std::string& text)
{
    // Latin-1 maps each byte to the character of the same code, the reverse of what PlainTextOf
    // does. The box takes CR LF as one line break, so no blank lines are added. The explicit
    // length avoids relying on a terminating zero.
    box->setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

frmExportSourceCode::frmExportSourceCode(QWidget* owner)
    : ToolDialog(owner, QStringLiteral("Export Source Code..."), PixelsToTwips(ClientWidth),
                 PixelsToTwips(ClientHeight))
{
    setObjectName(QStringLiteral("frmExportSourceCode"));

    tabCodeHeader_ = new ucTabHead(this);
    tabCodeHeader_->setObjectName(QStringLiteral("tabCodeHeader"));
    tabCodeHeader_->setGeometry(Margin, Margin, PageWidth, 25);
    // The three pages lie on the same rectangle, so only one may be visible at a time; Form_Load
    // and the tab handler see to that.
    for (size_t i = 0; i < tabCode_.size(); ++i) {
        tabCode_[i] = new ucTabContainer(this);
        tabCode_[i]->setObjectName(QStringLiteral("tabCode_%1").arg(i));
        tabCode_[i]->setGeometry(Margin, PageTop, PageWidth, PageHeight);
    }

    // The panels stack with 6 pixel gaps: Head spans 8 to 112, Body 118 to 282 and Foot 288 to
    // 384, leaving 8 pixels at the bottom of the 392 pixel page. A change to one height has to be
    // carried into the tops below it.
    txtHead_ = AddTextPanel(tabCode_[0], "Head", "txtHead", 8, 104);
    txtBody_ = AddTextPanel(tabCode_[0], "Body", "txtBody", 118, 164);
    txtFoot_ = AddTextPanel(tabCode_[0], "Foot", "txtFoot", 288, 96);
    txtPreview_ = AddTextPanel(tabCode_[1], "Code Preview", "txtPreview", 8, PageHeight - 16);

    QWidget* reference = tabCode_[2];
    AddLabel(reference, "HEAD Tags", 12, 10, HeadingFont());
    AddLabel(reference, "BODY Tags", 12, 82, HeadingFont());
    const QFont plain = reference->font();
    for (const ReferenceGroup& group : ReferenceGroups()) {
        AddLabel(reference, group.Caption, group.Left, group.Top, plain);
        // The first tag sits 18 pixels below its caption and the others follow at 17: for "Face
        // Normal:" at 104 the rows are 122, 139 and 156. A longer list needs the groups below it
        // moved.
        int top = group.Top + TagRow + 1;
        for (const char* tag : group.Tags) {
            QLabel* label = AddLabel(reference, tag, group.Left + TagIndent, top, plain);
            // The number is the count of labels made so far, so it runs on across groups:
            // "%QFINFO%" is 0 and "%Normal.X%" is 1. Inserting a tag renames all the later ones.
            label->setObjectName(QStringLiteral("lblCodeTag_%1").arg(lblCodeTag_.size()));
            lblCodeTag_.push_back(label);
            top += TagRow;
        }
    }

    // Buttons and btnCode_ share one index, which is also the CodeButton value given to the
    // handler. A new button needs an entry in the table, the enum and the switch, and a longer
    // array.
    for (size_t i = 0; i < btnCode_.size(); ++i) {
        QPushButton* button =
            AddButton(this, QString::fromLatin1(Buttons[i].Caption), PixelsToTwips(Buttons[i].Left),
                      PixelsToTwips(ButtonTop), PixelsToTwips(Buttons[i].Width), PixelsToTwips(ButtonHeight));
        button->setObjectName(QStringLiteral("btnCode_%1").arg(i));
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, i] { btnCode_Click(static_cast<int>(i)); });
        btnCode_[i] = button;
    }
    connect(tabCodeHeader_, &ucTabHead::TabClick, this, &frmExportSourceCode::tabCodeHeader_TabClick);

    Form_Load();
}

void frmExportSourceCode::Form_Load()
{
    // The order of the tabs must match the order of tabCode_, since the handler uses the tab's
    // index as the page's index.
    tabCodeHeader_->AddTab(QStringLiteral("Code Template"));
    tabCodeHeader_->AddTab(QStringLiteral("Preview"));
    tabCodeHeader_->AddTab(QStringLiteral("Reference"));
    // The strip starts with its first tab selected: its page is the one shown.
    for (size_t i = 0; i < tabCode_.size(); ++i) {
        tabCode_[i]->setVisible(i == 0);
    }
}

void frmExportSourceCode::tabCodeHeader_TabClick(int Index)
{
    // The check comes before the cast to an unsigned index, so a negative or too large value
    // leaves the current page showing.
    if (Index < 0 || Index >= static_cast<int>(tabCode_.size())) {
        return;
    }
    for (ucTabContainer* page : tabCode_) {
        page->hide();
    }
    tabCode_[static_cast<size_t>(Index)]->show();
    // The preview is rebuilt at each click on its tab, and that is how edits made on page 0 reach
    // it. Typing in the template boxes does not update it.
    if (Index == 1) {
        UpdateCodePreview();
    }
}

void frmExportSourceCode::btnCode_Click(int Index)
{
    switch (Index) {
    case CodeOK: {
        // The text is read once into a local copy, so the export works on CR LF text and not on
        // the widgets.
        const CodeTemplate code = TemplateText();
        ExportSourceCode(code.Head, code.Body, code.Foot);
        accept();
        break;
    }
    case CodeCancel:
        reject();
        break;
    case CodeClear:
        // A default-constructed template empties the three boxes. As with Open and the two
        // defaults, the preview box keeps its text until its tab is clicked again.
        SetTemplateText(CodeTemplate{});
        break;
    case CodeOpen:
        OpenTemplate();
        break;
    case CodeSave:
        SaveTemplate();
        break;
    case CodeDefaultVB:
        SetTemplateText(DefaultVBCode());
        break;
    case CodeDefaultCpp:
        SetTemplateText(DefaultCppCode());
        break;
    default:
        break;
    }
}

void frmExportSourceCode::UpdateCodePreview()
{
    SetPlainTextOf(txtPreview_, CodePreviewText(TemplateText()));
}

CodeTemplate frmExportSourceCode::TemplateText() const
{
    return CodeTemplate{PlainTextOf(txtHead_), PlainTextOf(txtBody_), PlainTextOf(txtFoot_)};
}

int frmExportSourceCode::VisiblePage() const
{
    for (size_t i = 0; i < tabCode_.size(); ++i) {
        // isHidden tells whether the page itself was hidden, whereas isVisible would also be false
        // for each page while the dialog is not on screen.
        if (!tabCode_[i]->isHidden()) {
            return static_cast<int>(i);
        }
    }
    // Reached only when every page is hidden.
    return -1;
}

void frmExportSourceCode::SetTemplateText(const CodeTemplate& code)
{
    SetPlainTextOf(txtHead_, code.Head);
    SetPlainTextOf(txtBody_, code.Body);
    SetPlainTextOf(txtFoot_, code.Foot);
}

void frmExportSourceCode::OpenTemplate()
{
    std::string fileName;
    std::string fileTitle;
    bool readOnly = false;
    int32_t filterIndex = 1;
    int32_t flags = 0;
    // A false result ends the action before anything is read or changed. The read-only state and
    // the flags are passed because the call takes them; nothing here looks at them afterwards.
    if (!ShowOpenDialog(fileName, fileTitle, /*bFileMustExist=*/true, readOnly, /*bHideReadOnly=*/true,
                        CodeTemplateFilter, filterIndex, "", "Open Source Code Template...", CodeTemplateExt, this,
                        flags)) {
        return;
    }
    // Read whole before any box changes, so a damaged file leaves all three as they were.
    CodeTemplate code;
    switch (LoadCodeTemplate(fileName, code)) {
    case CodeTemplateLoad::OK:
        SetTemplateText(code);
        break;
    case CodeTemplateLoad::Unreadable:
        ShowMessageBox("Error: Unable to load file!", "Error!", MsgButtons::OK, MsgIcon::Exclamation, this);
        break;
    case CodeTemplateLoad::Invalid:
        ShowMessageBox("Error: Invalid Source Code Template File!", "Error!", MsgButtons::OK, MsgIcon::Exclamation,
                       this);
        break;
    }
}

void frmExportSourceCode::SaveTemplate()
{
    std::string fileName;
    std::string fileTitle;
    int32_t filterIndex = 1;
    int32_t flags = 0;
    if (!ShowSaveDialog(fileName, fileTitle, /*bOverwritePrompt=*/true, CodeTemplateFilter, filterIndex, "",
                        "Save Souce Code Template...", CodeTemplateExt, this, flags)) {
        return;
    }
    // The boxes are read only after a file name has been chosen. Success is silent, and a failed
    // write leaves the dialog open with its text intact, so another place can be tried.
    if (!SaveCodeTemplate(fileName, TemplateText())) {
        ShowMessageBox("Error: Unable to write file!", "Error!", MsgButtons::OK, MsgIcon::Exclamation, this);
    }
}
