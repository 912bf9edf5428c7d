/*
 * Tests the flag and filter helpers behind the file dialogs, then the open and save dialogs
 * themselves, driven from inside their own event loops. ShowOpenDialog and ShowSaveDialog block,
 * so a test first arms WhenModal with the user's actions, then makes the call and compares the
 * in-out arguments with what it expects. The last test installs a hook that answers in place of a
 * dialog, so it arms no timer.
 */
#include "controls/mFileDialog.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the next modal window (skipping `skip`) as soon as it is shown.
void WhenModal(std::function<void(QWidget*)> act, QWidget* skip = nullptr)
{
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, act, skip] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == skip || !modal->isVisible()) {
            return;
        }
        // Stopped before act runs, because act may open another modal window with an event loop of
        // its own, in which a running timer would fire again.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(10);
}

TEST(FileDialogFlags, AddAskedFlagsAndDropHooksAndTemplates)
{
    EXPECT_EQ(OpenDialogFlags(true, false, true, 0), 0x1004);
    EXPECT_EQ(OpenDialogFlags(false, true, false, 0), 0x1);
    // The incoming 0x68 loses 0x20 and 0x40 and keeps 0x8; with all three arguments false nothing
    // is added.
    EXPECT_EQ(OpenDialogFlags(false, false, false, 0x20 | 0x40 | 0x8), 0x8);
    // The first argument adds 2 to the 4 that is set either way.
    EXPECT_EQ(SaveDialogFlags(true, 0), 6);
    EXPECT_EQ(SaveDialogFlags(false, 0), 4);
    EXPECT_EQ(SaveDialogFlags(false, 0x60), 4);
}

TEST(ConvertFilter, PairsDescriptionsWithTheirPatterns)
{
    struct Case {
        std::string In;
        QStringList Out;
    };
    // Descriptions and patterns alternate between the bars. "All" with *.* becomes "All (*.*)",
    // while "Source Code Text (*.txt)" already shows its pattern and does not get it twice.
    // Semicolons between patterns turn into spaces, and a description without a pattern yields no
    // entry.
    const Case cases[] = {
        {"Quillform Files (*.qfobject)|*.qfobject", {"Quillform Files (*.qfobject)"}},
        {"Source Code Text (*.txt)|*.txt|All|*.*", {"Source Code Text (*.txt)", "All (*.*)"}},
        {"Pictures|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"Note: text|*.txt", {"Note (text)"}},
        {"Only a description", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertFilter(c.In), c.Out) << c.In;
    }
}

class FileDialogTest : public ::testing::Test {
protected:
    TempFolder Folder;
    QString FolderPath() const { return QString::fromStdString(Folder.Path().string()); }
};

TEST_F(FileDialogTest, OpenShowsTheAskedDialogAndGivesThePath)
{
    WriteFileBytes(Folder.Path() / "ship.qfobject", "x");
    QString title, suffix, selectedFilter;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::Directory;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        mode = dialog->fileMode();
        accept = dialog->acceptMode();
        dialog->selectFile(FolderPath() + "/ship.qfobject");
        // QFileDialog declares accept() protected, so the call goes through QDialog, where it is
        // public; being virtual, it still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    std::string name = "start.qfobject", fileTitle;
    bool readOnly = false;
    // The filter index counts from 1, so 2 preselects the Quillform entry.
    int32_t index = 2, flags = 0;
    EXPECT_TRUE(ShowOpenDialog(name, fileTitle, true, readOnly, true,
                               "All|*.*|Quillform Files (*.qfobject)|*.qfobject", index, Folder.Path().string(),
                               "Open Object...", "qfobject", nullptr, flags));
    EXPECT_EQ(title, "Open Object...");
    EXPECT_EQ(suffix, "qfobject");
    EXPECT_EQ(filters, QStringList({"All (*.*)", "Quillform Files (*.qfobject)"}));
    EXPECT_EQ(selectedFilter, "Quillform Files (*.qfobject)");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(accept, QFileDialog::AcceptOpen);
    EXPECT_EQ(name, (Folder.Path() / "ship.qfobject").string());
    EXPECT_EQ(fileTitle, "ship.qfobject");
    EXPECT_EQ(flags, 0x1004);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(readOnly);
}

TEST_F(FileDialogTest, CancelGivesFalseAndEmptyNamesEvenWithAnInitialName)
{
    for (bool save : {false, true}) {
        // One WhenModal serves one window, as its timer deletes itself, so both passes arm their
        // own.
        WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        std::string name = "kept.qfobject", fileTitle = "kept.qfobject";
        bool readOnly = false;
        int32_t index = 1, flags = 0x8;
        const bool ok = save ? ShowSaveDialog(name, fileTitle, true, "Q|*.q", index, Folder.Path().string(), "S",
                                              "q", nullptr, flags)
                             : ShowOpenDialog(name, fileTitle, true, readOnly, true, "Q|*.q", index,
                                              Folder.Path().string(), "O", "q", nullptr, flags);
        EXPECT_FALSE(ok) << save;
        EXPECT_EQ(name, "") << save;
        EXPECT_EQ(fileTitle, "") << save;
        // The 0x8 passed in does not survive a cancel either.
        EXPECT_EQ(flags, 0) << save;
    }
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionToATypedName)
{
    bool confirms = false;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The third argument of the call below is false, which must show up as Qt's
        // DontConfirmOverwrite option.
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile("model");
        static_cast<QDialog*>(dialog)->accept();
    });
    std::string name, fileTitle;
    int32_t index = 1, flags = 0;
    EXPECT_TRUE(ShowSaveDialog(name, fileTitle, false, "Quillform Files (*.qfobject)|*.qfobject", index,
                               Folder.Path().string(), "Save Object As...", "qfobject", nullptr, flags));
    EXPECT_FALSE(confirms);
    EXPECT_EQ(name, (Folder.Path() / "model.qfobject").string());
    EXPECT_EQ(flags, 4);
}

TEST_F(FileDialogTest, SavingOverAnExistingFileAsksFirst)
{
    WriteFileBytes(Folder.Path() / "old.qfobject", "x");
    QWidget* fileDialog = nullptr;
    QString question;
    WhenModal([&](QWidget* w) {
        fileDialog = w;
        qobject_cast<QFileDialog*>(w)->selectFile(FolderPath() + "/old.qfobject");
        // Armed before accept(), which does not return until the question is answered. The file
        // dialog is still the active modal window at that moment, so it is skipped and the timer
        // waits for the message box.
        WhenModal(
            [&](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                ASSERT_NE(message, nullptr);
                question = message->text();
                message->button(QMessageBox::Yes)->click();
            },
            w);
        qobject_cast<QDialog*>(w)->accept();
    });
    std::string name, fileTitle;
    int32_t index = 1, flags = 0;
    EXPECT_TRUE(ShowSaveDialog(name, fileTitle, true, "Quillform Files (*.qfobject)|*.qfobject", index,
                               Folder.Path().string(), "Save Object As...", "qfobject", nullptr, flags));
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(name, (Folder.Path() / "old.qfobject").string());
    EXPECT_EQ(flags, 6);
}

TEST(FileDialogHook, SeesTheCallAndAnswersForTheDialog)
{
    FileDialogCall seen;
    SetFileDialogHook([&](FileDialogCall& call) {
        // Copied before the answer is filled in, so seen holds the call as the hook received it.
        seen = call;
        call.FileName = "/tmp/x.3ds";
        return true;
    });
    std::string name, fileTitle;
    int32_t index = 1, flags = OFN_ENABLEHOOK;
    EXPECT_TRUE(ShowSaveDialog(name, fileTitle, true, "3DStudio Files (*.3ds)|*.3ds", index, "", "Export 3DS File...",
                               "3ds", nullptr, flags));
    // The hook outlives the call and captures the local seen by reference, so it must go before
    // this test returns.
    SetFileDialogHook({});
    EXPECT_TRUE(seen.Save);
    EXPECT_EQ(seen.Title, "Export 3DS File...");
    EXPECT_EQ(seen.DefaultExt, "3ds");
    // The hook gets the finished flags: OFN_ENABLEHOOK is gone, and 6 is what
    // SaveDialogFlags(true, 0) gives.
    EXPECT_EQ(seen.Flags, 6);
    EXPECT_EQ(name, "/tmp/x.3ds");
    EXPECT_EQ(fileTitle, "x.3ds");
}

}  // namespace
