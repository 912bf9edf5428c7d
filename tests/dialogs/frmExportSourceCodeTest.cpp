// The export dialog driven as a user would: its pages, its buttons, template files through
// the file-dialog hook, and OK writing the source code.
#include "dialogs/frmExportSourceCode.h"

#include "controls/mFileDialog.h"
#include "controls/ucTabHead.h"
#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/modFileIO.h"
#include "export/ExportScenes.h"
#include "export/mCodeTemplateFile.h"
#include "platform/VersionLine.h"
#include "support/CompileCheck.h"
#include "support/MessageBoxRecorder.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>

namespace {

// Answers every file dialog from a queue of paths ("" cancels) and records the calls.
class FileDialogScript {
public:
    // The hook keeps a pointer to this object, so the object must stay in place while it is
    // installed. That is why copying is deleted and the destructor removes the hook. Only one
    // script can be active at a time, as a later one replaces the hook.
    FileDialogScript()
    {
        SetFileDialogHook([this](FileDialogCall& call) {
            // Recorded before the answer is filled in, so FileName in Calls is the name the dialog
            // was opened with, not the one chosen.
            Calls.push_back(call);
            // With no answers left the dialog counts as cancelled, and the extra call still shows
            // in Calls.
            if (Answers.empty()) {
                return false;
            }
            call.FileName = Answers.front();
            Answers.pop_front();
            return !call.FileName.empty();
        });
    }
    ~FileDialogScript() { SetFileDialogHook({}); }
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    // One entry is used up per dialog, in the order the dialogs open, whether they open or save.
    std::deque<std::string> Answers;
    std::vector<FileDialogCall> Calls;
};

// Shows the dialog over a real owner window and offers helpers that find its widgets by object
// name and work them with the mouse. Tests compare the boxes through TemplateText, and put a
// FileDialogScript in place before any click that opens a file dialog.
class ExportDialogTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Gives the scene its textures; a face with texture index 1 is later exported with the
        // name wood.jpg.
        UseTextures(TwoTextureTable());
        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 100, 800, 600);
        owner_->show();
        // The export's save dialog is owned by the main window, as the editor installs it.
        CoreServices.ShowSaveDialog = [this](const FileDialogRequest& r, std::string& path) {
            // Only path goes back to the caller. The title, filter index and flags are locals that
            // end with this call, so anything the dialog writes to them is dropped.
            std::string title;
            int32_t filterIndex = 1;
            int32_t flags = 0;
            return ::ShowSaveDialog(path, title, r.OverwritePrompt, r.Filter, filterIndex, r.InitialDir, r.Title,
                                    r.DefaultExt, owner_.get(), flags);
        };
        dialog_ = std::make_unique<frmExportSourceCode>(owner_.get());
        dialog_->show();
        // The helpers send mouse events to the widgets, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }
    void TearDown() override
    {
        // The dialog goes before its owner. A QWidget deletes its children, so resetting the owner
        // first would destroy the dialog and leave dialog_ to delete it a second time.
        dialog_.reset();
        owner_.reset();
        // The installed function captures this fixture, so it must not outlive the test.
        CoreServices.ShowSaveDialog = nullptr;
        SceneTest::TearDown();
    }

    // Looks a widget up by type and object name. A missing one is reported with its name, but null
    // is still returned, because a fatal assertion cannot be used in a function that returns a
    // value.
    template <class T>
    T* Child(const char* name) const
    {
        T* child = dialog_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPlainTextEdit* Box(const char* name) const { return Child<QPlainTextEdit>(name); }
    // The number becomes part of the object name: 2 presses btnCode_2, the button captioned Clear.
    void Click(int button) const
    {
        QTest::mouseClick(Child<QPushButton>(("btnCode_" + std::to_string(button)).c_str()), Qt::LeftButton);
    }
    // Finds the tab through the strip's own layout rather than a fixed position, so it follows
    // changes in title widths. The layout's units are divided by 15 to get widget pixels: the
    // point is the middle of the title and 90 / 15 = 6 pixels below its top. A tab number outside
    // the layout throws from at().
    void ClickTab(int tab) const
    {
        auto* strip = Child<ucTabHead>("tabCodeHeader");
        const TabStripGeometry geometry = strip->Layout();
        const TabPlace& place = geometry.Tabs.at(static_cast<size_t>(tab));
        const QPoint at((place.Title.x() + place.TitleWidth / 2) / 15, (place.Title.y() + 90) / 15);
        QTest::mouseMove(strip, at);
        QTest::mouseClick(strip, Qt::LeftButton, {}, at);
    }
    // Compares all three parts at once. On failure PrintToString shows line ends and bytes above
    // 127 as escapes, so a lost carriage return can be seen.
    void ExpectBoxes(const CodeTemplate& code, const std::string& what) const
    {
        const CodeTemplate shown = dialog_->TemplateText();
        EXPECT_TRUE(shown == code) << what << ": " << ::testing::PrintToString(shown.Head) << " / "
                                   << ::testing::PrintToString(shown.Body) << " / "
                                   << ::testing::PrintToString(shown.Foot);
    }

    TempFolder folder_;
    std::unique_ptr<QWidget> owner_;
    // Declared after owner_, so that plain member destruction also takes the dialog down first.
    std::unique_ptr<frmExportSourceCode> dialog_;
};

TEST_F(ExportDialogTest, OpensOnTheTemplatePageWithEmptyBoxes)
{
    EXPECT_EQ(dialog_->windowTitle(), "Export Source Code...");
    EXPECT_EQ(dialog_->parentWidget(), owner_.get());
    EXPECT_EQ(dialog_->VisiblePage(), 0);
    EXPECT_EQ(Child<ucTabHead>("tabCodeHeader")->TabCount(), 3);
    for (const char* name : {"txtHead", "txtBody", "txtFoot", "txtPreview"}) {
        EXPECT_TRUE(Box(name)->toPlainText().isEmpty()) << name;
        EXPECT_TRUE(QFontInfo(Box(name)->font()).fixedPitch()) << name;
    }
    EXPECT_TRUE(Box("txtHead")->isVisible());
    // The preview box exists from the start but lies on a page that is not shown, so its text can
    // be read even while it is hidden.
    EXPECT_FALSE(Box("txtPreview")->isVisible());
    const char* captions[] = {"OK", "Cancel", "Clear", "Open", "Save", "Default VB Code", "Default C++ Code"};
    for (int i = 0; i < 7; ++i) {
        auto* button = Child<QPushButton>(("btnCode_" + std::to_string(i)).c_str());
        EXPECT_EQ(button->text().toStdString(), captions[i]);
        // QDialog makes its push buttons auto-default unless told otherwise, and Enter would then
        // press one. Both flags have to be off for Enter to stay harmless.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    // Centred on its owner.
    EXPECT_LE((dialog_->frameGeometry().center() - owner_->frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(ExportDialogTest, TabsShowTheirPagesAndThePreviewTabFillsThePreview)
{
    Click(CodeDefaultVB);
    ClickTab(1);
    EXPECT_EQ(dialog_->VisiblePage(), 1);
    EXPECT_TRUE(Box("txtPreview")->isVisible());
    EXPECT_EQ(PlainTextOf(Box("txtPreview")), CodePreviewText(DefaultVBCode()));
    // The version line appears as a Visual Basic comment, after an apostrophe, and ends in CR LF
    // like the rest of the text.
    EXPECT_NE(PlainTextOf(Box("txtPreview")).find("'" + VersionLine() + "\r\n"), std::string::npos);

    // Edits are seen at the next click on the Preview tab, not before.
    ClickTab(0);
    EXPECT_EQ(dialog_->VisiblePage(), 0);
    Click(CodeDefaultCpp);
    // The boxes now hold the C++ template, yet the preview still has the Visual Basic text from
    // the last click on its tab.
    EXPECT_EQ(PlainTextOf(Box("txtPreview")), CodePreviewText(DefaultVBCode()));
    // Going to the reference page must not refresh the preview either; only tab 1 does.
    ClickTab(2);
    EXPECT_EQ(dialog_->VisiblePage(), 2);
    EXPECT_EQ(PlainTextOf(Box("txtPreview")), CodePreviewText(DefaultVBCode()));
    ClickTab(1);
    EXPECT_EQ(PlainTextOf(Box("txtPreview")), CodePreviewText(DefaultCppCode()));
}

TEST_F(ExportDialogTest, ReferencePageListsEveryTag)
{
    ClickTab(2);
    // The order matters: entry i has to match the label lblCodeTag_i, from 0 for %QFINFO% to 22
    // for %FACEINFO%. A new tag in the middle shifts all the numbers after it.
    const char* tags[] = {"%QFINFO%",    "%Normal.X%",  "%Normal.Y%",  "%Normal.Z%",  "%Vertex1.X%",   "%Vertex1.Y%",
                          "%Vertex1.Z%", "%Vertex2.X%", "%Vertex2.Y%", "%Vertex2.Z%", "%Vertex3.X%",   "%Vertex3.Y%",
                          "%Vertex3.Z%", "%Coord1.U%",  "%Coord1.V%",  "%Coord2.U%",  "%Coord2.V%",    "%Coord3.U%",
                          "%Coord3.V%",  "%TextureID%", "%TextureName%", "%Transparency%", "%FACEINFO%"};
    for (size_t i = 0; i < std::size(tags); ++i) {
        auto* label = Child<QLabel>(("lblCodeTag_" + std::to_string(i)).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), tags[i]);
        // isVisible is true only when the whole chain of parents is shown, so this also proves
        // that the labels are on the page just opened.
        EXPECT_TRUE(label->isVisible());
    }
    // The headings are looked for by their text among all labels, so their object names and order
    // are free to change, but each letter of the text counts.
    QStringList texts;
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const char* heading : {"HEAD Tags", "BODY Tags", "Miscellaneous:", "Face Normal:", "Vertices:",
                                "Textrue Coords:", "Texture:"}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(heading))) << heading;
    }
}

TEST_F(ExportDialogTest, TypedLinesComeBackWithCrLf)
{
    QPlainTextEdit* head = Box("txtHead");
    head->setFocus();
    QTest::keyClicks(head, "// one");
    QTest::keyClick(head, Qt::Key_Return);
    QTest::keyClicks(head, "two");
    QTest::keyClick(head, Qt::Key_Return);
    // QPlainTextEdit gives its lines back with a bare LF. TemplateText has to turn each into CR
    // LF, including the one after the last typed line.
    EXPECT_EQ(dialog_->TemplateText().Head, "// one\r\ntwo\r\n");
    // Neither Escape nor Enter outside a box presses anything.
    Child<QPushButton>("btnCode_2")->setFocus();
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    // The focus is on Clear, so if Enter pressed the button the typed text would be gone in the
    // last check.
    QTest::keyClick(Child<QPushButton>("btnCode_2"), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->TemplateText().Head, "// one\r\ntwo\r\n");
}

TEST_F(ExportDialogTest, ClearEmptiesTheTemplateAndCancelCloses)
{
    Click(CodeDefaultCpp);
    ExpectBoxes(DefaultCppCode(), "filled");
    // The boxes were just shown to be full, so the empty result can only come from Clear.
    Click(CodeClear);
    ExpectBoxes(CodeTemplate{}, "cleared");
    Click(CodeCancel);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

// ---- Template files ----------------------------------------------------------------

TEST_F(ExportDialogTest, SaveOpenSaveGivesTheSameFile)
{
    FileDialogScript files;
    const std::string first = folder_.Str() + "first.qfcode";
    const std::string second = folder_.Str() + "second.qfcode";
    // One answer for each dialog in click order: save to first, open first, save to second.
    files.Answers = {first, first, second};
    Click(CodeDefaultCpp);
    Click(CodeSave);
    // The tag and three four-byte lengths take 16 bytes, which leaves 484 for the text of the
    // default C++ template. Any edit to that template changes this number.
    EXPECT_EQ(std::filesystem::file_size(first), 500u);
    // Emptied in between, so the text compared next must have come from the file.
    Click(CodeClear);
    Click(CodeOpen);
    ExpectBoxes(DefaultCppCode(), "opened");
    Click(CodeSave);
    // Compared as bytes, because a change in line ends or character codes could be missed when
    // comparing what the boxes show.
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first));

    ASSERT_EQ(files.Calls.size(), 3u);
    const FileDialogCall& save = files.Calls[0];
    EXPECT_TRUE(save.Save);
    EXPECT_EQ(save.Title, "Save Souce Code Template...");
    EXPECT_EQ(save.Filter, "Quillform Source Code Templates (*.qfcode)|*.qfcode");
    EXPECT_EQ(save.DefaultExt, "qfcode");
    EXPECT_EQ(save.FilterIndex, 1);
    // Template dialogs belong to the export dialog itself, unlike the save dialog that OK opens,
    // which belongs to the main window.
    EXPECT_EQ(save.Owner, dialog_.get());
    // Only the bits of interest are tested, so other flags may be added without breaking this.
    EXPECT_NE(save.Flags & OFN_OVERWRITEPROMPT, 0);
    const FileDialogCall& open = files.Calls[1];
    EXPECT_FALSE(open.Save);
    EXPECT_EQ(open.Title, "Open Source Code Template...");
    EXPECT_EQ(open.Filter, save.Filter);
    EXPECT_EQ(open.DefaultExt, "qfcode");
    EXPECT_EQ(open.Owner, dialog_.get());
    EXPECT_NE(open.Flags & OFN_FILEMUSTEXIST, 0);
    EXPECT_NE(open.Flags & OFN_HIDEREADONLY, 0);
}

TEST_F(ExportDialogTest, OneByteCharactersSurviveTheBoxes)
{
    FileDialogScript files;
    // Each part has its own trap. QPlainTextEdit's plain text turns a no-break space into an
    // ordinary one, so byte A0 is easily lost; E9 and FF lie beyond ASCII; the body ends in a
    // blank line; and the foot is empty. A hex escape takes in all hex digits after it, so take
    // care with the character that follows one when editing these strings.
    const CodeTemplate code{"\xA0no-break\tspace\r\n", "caf\xE9 \xFF\r\n\r\n", ""};
    const std::string path = folder_.Str() + "latin.qfcode";
    // Written directly from the template, so the reference file has never passed through the
    // boxes.
    ASSERT_TRUE(SaveCodeTemplate(path, code));
    const std::string again = folder_.Str() + "again.qfcode";
    files.Answers = {path, again};
    Click(CodeOpen);
    ExpectBoxes(code, "opened");
    Click(CodeSave);
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
}

TEST_F(ExportDialogTest, EmptyBoxesSaveAsSixteenBytesAndOpenAsEmpty)
{
    FileDialogScript files;
    const std::string path = folder_.Str() + "empty.qfcode";
    files.Answers = {path, path};
    Click(CodeSave);
    // The tag and three lengths of zero, 4 + 12 = 16 bytes. The zeros are built with a count
    // because a plain literal would end at its first zero byte.
    EXPECT_EQ(ReadFileBytes(path), std::string("CODE") + std::string(12, '\0'));
    // Fills the boxes first, so that opening the empty template has something to remove.
    Click(CodeDefaultVB);
    Click(CodeOpen);
    ExpectBoxes(CodeTemplate{}, "opened");
}

TEST_F(ExportDialogTest, LowerCaseTagOpensLikeUpperCase)
{
    FileDialogScript files;
    // Leaves the finished file image in FileIO.FileBuffer without needing a dialog. The test
    // copies it and changes just the four tag bytes.
    PutCodeTemplate(DefaultVBCode());
    std::string bytes(FileIO.FileBuffer.begin(), FileIO.FileBuffer.end());
    bytes.replace(0, 4, "code");
    WriteFileBytes(folder_.Path() / "lower.qfcode", bytes);
    files.Answers = {folder_.Str() + "lower.qfcode"};
    MessageBoxRecorder boxes;
    Click(CodeOpen);
    // No message may appear, so the tag is compared without regard to case.
    EXPECT_TRUE(boxes.Requests.empty());
    ExpectBoxes(DefaultVBCode(), "opened");
}

TEST_F(ExportDialogTest, DamagedFilesChangeNoBox)
{
    // Writes a length as the file stores it, four bytes with the lowest first: 50 becomes 32 00 00
    // 00. The cast to unsigned keeps the shifts well defined for negative values, so -1 becomes FF
    // FF FF FF.
    auto length = [](int32_t n) {
        const auto v = static_cast<uint32_t>(n);
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    };
    const std::string invalid = "Error: Invalid Source Code Template File!";
    // The cases cut the file at different depths: before the tag is complete, right after it, and
    // inside the parts. In the one whose body runs past the end, the head "h" is sound but the
    // body claims 50 bytes and four follow, so even a head that could be read must not reach its
    // box.
    struct Case {
        const char* Name;
        std::string Bytes;  // the file; none for a missing file
        bool Missing;
        std::string Message;
    } cases[] = {
        {"no bytes", "", false, invalid},
        {"three bytes", "COD", false, invalid},
        {"tag only", "CODE", false, invalid},
        {"negative head length", "CODE" + length(-1) + length(0) + length(0), false, invalid},
        {"body length past the end", "CODE" + length(1) + "h" + length(50) + "body", false, invalid},
        {"wrong tag", "CODX" + length(0) + length(0) + length(0), false, invalid},
        {"missing file", "", true, "Error: Unable to load file!"},
    };
    for (const Case& c : cases) {
        // A new script and recorder for each case, so one queued answer and one message are
        // counted from zero.
        FileDialogScript files;
        MessageBoxRecorder boxes;
        const auto path = folder_.Path() / (std::string(c.Name) + ".qfcode");
        if (!c.Missing) {
            WriteFileBytes(path, c.Bytes);
        }
        files.Answers = {path.string()};
        // Known text goes in first; a load that filled some boxes before failing would show as a
        // difference from it.
        Click(CodeDefaultVB);
        Click(CodeOpen);
        ASSERT_EQ(boxes.Requests.size(), 1u) << c.Name;
        EXPECT_EQ(boxes.Requests[0].Text, c.Message) << c.Name;
        EXPECT_EQ(boxes.Requests[0].Title, "Error!") << c.Name;
        EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation) << c.Name;
        ExpectBoxes(DefaultVBCode(), c.Name);
    }
}

TEST_F(ExportDialogTest, CancelledFileDialogsDoNothing)
{
    FileDialogScript files;
    MessageBoxRecorder boxes;
    // Two empty paths, one to cancel Open and one to cancel Save.
    files.Answers = {"", ""};
    Click(CodeDefaultCpp);
    Click(CodeOpen);
    Click(CodeSave);
    // Shows that both buttons really asked, so the unchanged boxes are not just the result of
    // missed clicks.
    EXPECT_EQ(files.Calls.size(), 2u);
    EXPECT_TRUE(boxes.Requests.empty());
    ExpectBoxes(DefaultCppCode(), "after cancel");
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(ExportDialogTest, TemplateThatCannotBeWrittenIsReported)
{
    FileDialogScript files;
    MessageBoxRecorder boxes;
    const std::string path = folder_.Str() + "kept.qfcode";
    WriteFileBytes(path, "old");
    files.Answers = {path};
    // Makes the save fail at its rename step and at no earlier one. The old bytes must still be in
    // the file afterwards, so nothing may be written over it before that step.
    FileIO.FailSaveAt = [](SaveStep step) { return step == SaveStep::Rename; };
    Click(CodeSave);
    // FileIO is shared by the tests, so the failure is switched off before the first assertion
    // that could leave the test.
    FileIO.FailSaveAt = nullptr;
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Title, "Error!");
    EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(ReadFileBytes(path), "old");
}

// ---- OK ----------------------------------------------------------------------------

// One visible triangle in wood; a second one is invisible.
void AddOneVisibleTriangle()
{
    const int32_t b = AddBrush();
    BrushAt(b).Group = "Crate";
    // The first vertex's index is kept, and the two added next are addressed as v + 1 and v + 2.
    const int32_t v = AddVertex(b, Vec3{0, 0, 0});
    AddVertex(b, Vec3{1.5f, 0, 0});
    AddVertex(b, Vec3{0, 0.25f, -2});
    AddFace(b, v, v + 1, v + 2, PolygonFirstSide);
    // The same corners in reverse order, so this face looks the other way.
    AddFace(b, v + 2, v + 1, v, PolygonFirstSide);
    Face& face = BrushAt(b).Faces[0];
    // Neither of unit length nor at right angles to the triangle. The export is expected to print
    // 0, 0.5, -1, so it must write the stored normal and not work one out.
    face.Normal = Vec3{0, 0.5f, -1};
    face.UV = {TexCoord{0, 0}, TexCoord{0.75f, 0}, TexCoord{0, 1}};
    face.TextureIndex = 1;
    // If the export ignored this flag, a second block for face 1 would appear in the expected
    // text.
    BrushAt(b).Faces[1].Invisible = true;
}

TEST_F(ExportDialogTest, OkWritesTheSourceCodeAndCloses)
{
    AddOneVisibleTriangle();
    FileDialogScript files;
    MessageBoxRecorder boxes;
    const std::string path = folder_.Str() + "object.cpp";
    files.Answers = {path};
    Click(CodeDefaultCpp);
    Click(CodeOK);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.Requests.empty());

    ASSERT_EQ(files.Calls.size(), 1u);
    EXPECT_EQ(files.Calls[0].Title, "Export Source Code Text...");
    EXPECT_EQ(files.Calls[0].Filter, "Source Code Text (*.txt)|*.txt");
    EXPECT_EQ(files.Calls[0].DefaultExt, "txt");
    EXPECT_EQ(files.Calls[0].FileName, "");  // asked with an empty name
    EXPECT_EQ(files.Calls[0].Owner, owner_.get());
    // The head and foot appear once and the body once for each visible face, here only face 0.
    // Numbers are written without trailing zeros, such as 0.75 and -2, and with a point for the
    // decimals.
    EXPECT_EQ(ReadFileBytes(path), "//" + VersionLine() +
                                       "\r\n"
                                       "void qfMakeObject(void) {\r\n"
                                       "    glBegin(GL_TRIANGLES);\r\n"
                                       "\r\n"
                                       "        //Brush: 0 - Face: 0 - Group: Crate - Texture: wood.jpg\r\n"
                                       "        glNormal3f(0, 0.5, -1);\r\n"
                                       "        glTexCoord2f(0, 0);\r\n"
                                       "        glVertex3f(0, 0, 0);\r\n"
                                       "        glTexCoord2f(0.75, 0);\r\n"
                                       "        glVertex3f(1.5, 0, 0);\r\n"
                                       "        glTexCoord2f(0, 1);\r\n"
                                       "        glVertex3f(0, 0.25, -2);\r\n"
                                       "\r\n"
                                       "    glEnd();\r\n"
                                       "}\r\n"
                                       "\r\n");
    // Comes after the text checks, so those still count on a machine without the compiler.
    if (!HaveProgram("g++")) {
        GTEST_SKIP() << "no g++";
    }
    // The C locale keeps the compiler's messages in plain English. The returned text also carries
    // the exit status, which is what the next line looks for.
    const std::string diagnostics = CompileGLCode(path, "LC_ALL=C ");
    EXPECT_NE(diagnostics.find("exit=0"), std::string::npos) << diagnostics;
}

TEST_F(ExportDialogTest, OkClosesAlsoWhenTheSaveDialogIsCancelled)
{
    AddOneVisibleTriangle();
    FileDialogScript files;
    files.Answers = {""};
    Click(CodeDefaultCpp);
    Click(CodeOK);
    EXPECT_EQ(files.Calls.size(), 1u);
    EXPECT_FALSE(dialog_->isVisible());
    // OK ends the dialog as accepted even though no file was written; the result does not tell
    // whether the export took place.
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

}  // namespace
