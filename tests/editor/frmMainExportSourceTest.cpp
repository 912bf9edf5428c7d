// File > Export > Source Code: the menu opens the export dialog modally over the window,
// and its OK writes the code through the window's save dialog.
#include "editor/frmMain.h"

#include "controls/mFileDialog.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "dialogs/frmExportSourceCode.h"
#include "platform/VersionLine.h"
#include "support/CompileCheck.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Drives the menu command with a real modal dialog but a replaced save dialog. Tests set Answer
// first, call RunCommand, then look at Calls for what the window asked.
class ExportSourceMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings = SettingsState{};
        InitBrushArrays();
        window_ = std::make_unique<frmMain>();
        window_->show();
        // The call is stored before the name is filled in, so Calls keeps the request as the
        // window made it. An empty Answer returns false, which stands for a cancelled save dialog.
        SetFileDialogHook([this](FileDialogCall& call) {
            Calls.push_back(call);
            call.FileName = Answer;
            return !Answer.empty();
        });
    }
    void TearDown() override
    {
        // The hook holds the fixture's address, so it is removed before anything is torn down.
        SetFileDialogHook({});
        window_.reset();
        InitBrushArrays();
        Settings = SettingsState{};
    }

    // Runs the menu command; `act` gets the dialog once it is up and must close it.
    void RunCommand(const std::function<void(frmExportSourceCode&)>& act)
    {
        // The trigger below doesn't return while the modal dialog is up. The timer is queued first
        // and fires inside the dialog's own event loop, which is the only chance to reach the
        // form. Capturing by reference works because this function is still waiting at that point.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmExportSourceCode*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++Opened;
            act(*dialog);
            // If act left the dialog open, for example after a failed check, Cancel ends it;
            // otherwise the trigger would never return and the test would hang.
            if (dialog->isVisible()) {
                dialog->btnCode_Click(CodeCancel);
            }
        });
        window_->MenuItem("mnuExportSourceCode")->trigger();
    }

    frmMain& Window() { return *window_; }

    TempProgramFolder folder_;
    std::vector<FileDialogCall> Calls;
    std::string Answer;
    int Opened = 0;

private:
    std::unique_ptr<frmMain> window_;
};

TEST_F(ExportSourceMenu, OpensTheDialogModallyOverTheWindowOnItsFirstPage)
{
    EXPECT_TRUE(Window().MenuItem("mnuExportSourceCode")->isEnabled());
    RunCommand([this](frmExportSourceCode& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &Window());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), "Export Source Code...");
        EXPECT_EQ(dialog.VisiblePage(), 0);
        EXPECT_TRUE(dialog.TemplateText() == CodeTemplate{});
        // Loads a default template so that Cancel has something to throw away.
        dialog.btnCode_Click(CodeDefaultVB);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCode_1"), Qt::LeftButton);
    });
    // Cancel kept nothing: the next opening starts empty again.
    RunCommand([](frmExportSourceCode& dialog) { EXPECT_TRUE(dialog.TemplateText() == CodeTemplate{}); });
    // The checks above sit in callbacks that would pass unnoticed if they never ran; the count
    // shows that both did.
    EXPECT_EQ(Opened, 2);
    EXPECT_TRUE(Calls.empty());
}

TEST_F(ExportSourceMenu, OkWritesTheCodeThroughTheWindowsSaveDialog)
{
    const int32_t b = AddBrush();
    // The face below takes v, v + 1 and v + 2, so the three vertices must be added one after the
    // other.
    const int32_t v = AddVertex(b, Vec3{-1, 1, 0});
    AddVertex(b, Vec3{-1, 0, 0});
    AddVertex(b, Vec3{1, 0, 0});
    AddFace(b, v, v + 1, v + 2, PolygonFirstSide);
    // Set before the command runs, because the hook reads it when OK is pressed.
    Answer = folder_.Str() + "object.txt";
    RunCommand([](frmExportSourceCode& dialog) {
        dialog.btnCode_Click(CodeDefaultCpp);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCode_0"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Title, "Export Source Code Text...");
    EXPECT_EQ(Calls[0].Owner, &Window());
    const std::string text = ReadFileBytes(Answer);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning of the file.
    EXPECT_EQ(text.rfind("//" + VersionLine() + "\r\nvoid qfMakeObject(void) {\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("        glVertex3f(-1, 1, 0);\r\n"), std::string::npos) << text;
    const std::string end = "\r\n    glEnd();\r\n}\r\n\r\n";
    // Stops the test if the text is shorter than the ending, since the unsigned subtraction below
    // would wrap around.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // The text checks come first, so a machine without g++ still runs them and skips only the
    // compilation.
    if (!HaveProgram("g++")) {
        GTEST_SKIP() << "no g++";
    }
    // The C locale keeps the compiler's messages the same on each machine.
    const std::string diagnostics = CompileGLCode(Answer, "LC_ALL=C ");
    EXPECT_NE(diagnostics.find("exit=0"), std::string::npos) << diagnostics;
}

TEST_F(ExportSourceMenu, CancelledSaveDialogStillClosesTheDialog)
{
    // An empty answer makes the hook report a cancelled save dialog.
    Answer.clear();
    RunCommand([](frmExportSourceCode& dialog) {
        dialog.btnCode_Click(CodeDefaultCpp);
        dialog.btnCode_Click(CodeOK);
        EXPECT_FALSE(dialog.isVisible());
        // The result records that OK was pressed, not that a file was written.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Calls.size(), 1u);
    // With no name chosen there is no path to test, so the folder is searched for a text file.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        EXPECT_NE(entry.path().extension(), ".txt") << entry.path();
    }
}

}  // namespace
