/*
 * Checks the start-up log, which keeps the latest lines in ten rows and also writes them to a file
 * in the program folder. AddText starts a line and AppendText extends the current one. The line
 * stays pending until the next AddText or Form_Unload writes it, so the file is complete only
 * after the unload.
 */
#include "editor/frmStartUp.h"

#include "core/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(frmStartUp, ShowsTheLastTenLinesAndWritesEveryNonEmptyLine)
{
    TempProgramFolder folder;
    frmStartUp log;
    log.Form_Load();
    for (int i = 1; i <= 12; ++i) {
        log.AddText("line " + std::to_string(i));
    }
    EXPECT_EQ(log.CurrentLine(), 9);
    EXPECT_EQ(log.LineText(0), QStringLiteral("line 3"));
    EXPECT_EQ(log.LineText(9), QStringLiteral("line 12"));
    // A line reaches the file only when the next one starts.
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quillform.log").find("line 12"), std::string::npos);
    log.Form_Unload();

    std::string expected;
    for (int i = 1; i <= 12; ++i) {
        expected += "line " + std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quillform.log"), expected);
}

TEST(frmStartUp, EmptyLinesAreWrittenOnlyOnceExtended)
{
    TempProgramFolder folder;
    frmStartUp log;
    log.Form_Load();
    log.AddText("");
    log.AppendText("x");
    // This line takes up row 1 but is never extended, so the file goes straight from "x" to "step:
    // Okay".
    log.AddText("");
    log.AddText("step: ");
    log.AppendText("Okay");
    EXPECT_EQ(log.LineText(0), QStringLiteral("x"));
    EXPECT_EQ(log.LineText(2), QStringLiteral("step: Okay"));
    log.Form_Unload();
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quillform.log"), "x\r\nstep: Okay\r\n");
}

TEST(frmStartUp, RewritesTheLogAtEveryStart)
{
    TempProgramFolder folder;
    // The old text is longer than the new, so any of it that was not cut off would remain behind
    // "new".
    WriteFileBytes(folder.Path() / "Quillform.log", "an old log that is longer than the new one\r\n");
    frmStartUp log;
    log.Form_Load();
    log.AddText("new");
    log.Form_Unload();
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quillform.log"), "new\r\n");
}

TEST(frmStartUp, AppendBeforeAnyLineAndAnUnwritableFolderDoNoHarm)
{
    TempProgramFolder folder;
    SetProgramFolder("/nonexistent/quillform");
    frmStartUp log;
    log.Form_Load();
    // There is no line to extend yet, so the text is dropped and "first" still lands in row 0.
    log.AppendText("early");
    log.AddText("first");
    log.Form_Unload();
    EXPECT_EQ(log.LineText(0), QStringLiteral("first"));
}

TEST(frmStartUp, TheLogWindowIsInstalledOnlyWhileOpen)
{
    TempProgramFolder folder;
    frmStartUp log;
    // Constructing the log does not install it; Form_Load does, and Form_Unload takes it out
    // again.
    EXPECT_EQ(CurrentStartUpLog(), nullptr);
    log.Form_Load();
    EXPECT_EQ(CurrentStartUpLog(), &log);
    LogAddText("through the sink");
    log.Form_Unload();
    EXPECT_EQ(CurrentStartUpLog(), nullptr);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quillform.log"), "through the sink\r\n");
}

}  // namespace
