/*
 * Drives the side-count dialog through its text box, its OK handler and its keys, and compares the
 * global Settings before and after. An accepted count is written to both SideCount and
 * ArbitrarySides and closes the form; a refused one shows a notice, restores the last accepted
 * count and leaves the form open. MessageBoxRecorder stands in for the message boxes, so each test
 * can count them.
 */
#include "dialogs/frmArbitrarySize.h"

#include "core/mSettings.h"
#include "support/MessageBoxRecorder.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ArbitrarySize : public ::testing::Test {
protected:
    // The tests rely on the default state, 4 for SideCount and 9 for ArbitrarySides, so it is
    // restored on both sides of each test.
    void SetUp() override { Settings = SettingsState{}; }
    void TearDown() override { Settings = SettingsState{}; }
};

TEST_F(ArbitrarySize, OpensWithTheLastAcceptedCountSelected)
{
    frmArbitrarySize form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Arbitrarily Sided...");
    EXPECT_EQ(form.size(), QSize(133, 61));
    EXPECT_EQ(form.txtSides->text(), "9");
    EXPECT_EQ(form.txtSides->selectedText(), "9");
    EXPECT_EQ(form.txtSides->maxLength(), 2);
}

TEST_F(ArbitrarySize, OkAcceptsThreeToSixtyFourAndRefusesTheRest)
{
    struct Case {
        const char* Text;
        bool Accepted;
    };
    // The cases sit on both edges of the range, 3 and 64, and just outside it, 2 and 65. "5."
    // still reads as 5, and empty text counts as 0.
    const Case cases[] = {{"3", true}, {"64", true}, {"12", true}, {"5.", true},
                          {"2", false}, {"65", false}, {"", false}, {"0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Settings = SettingsState{};
        // Ten is neither the default nor one of the texts tried, so a box showing "10" after a
        // refusal can only have been restored from here.
        Settings.ArbitrarySides = 10;
        MessageBoxRecorder boxes;
        frmArbitrarySize form(nullptr);
        form.show();
        // setText does not pass through the key filter, which is how "5." gets into the box
        // although a typed point is dropped.
        form.txtSides->setText(c.Text);
        form.btnOkay_Click();
        const int16_t n = static_cast<int16_t>(QString(c.Text).toDouble());
        if (c.Accepted) {
            EXPECT_TRUE(boxes.Requests.empty());
            EXPECT_EQ(Settings.SideCount, n);
            EXPECT_EQ(Settings.ArbitrarySides, n);
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_FALSE(form.isVisible());
        } else {
            // An assertion that stops the test, because the first request is read right after it.
            ASSERT_EQ(boxes.Requests.size(), 1u);
            EXPECT_EQ(boxes.Requests[0].Title, "Notice!");
            EXPECT_EQ(boxes.Requests[0].Icon, MsgIcon::Information);
            EXPECT_EQ(boxes.Requests[0].Text, "Notice: Number of Sides out of Range!\r\n"
                                              "A brush can have a minimum of 3 Sides or a maximum of 64 Sides.");
            EXPECT_EQ(Settings.SideCount, 4);
            EXPECT_EQ(Settings.ArbitrarySides, 10);
            EXPECT_EQ(form.txtSides->text(), "10");
            EXPECT_EQ(form.txtSides->selectedText(), "10");
            EXPECT_TRUE(form.isVisible());
        }
    }
}

TEST_F(ArbitrarySize, TypedKeysAreFilteredAndEnterRunsOkOnce)
{
    MessageBoxRecorder boxes;
    frmArbitrarySize form(nullptr);
    form.show();
    form.txtSides->setFocus();
    form.txtSides->clear();
    // Only the digit gets through; the letter, the minus and the point are dropped.
    QTest::keyClicks(form.txtSides, "1x-.");
    EXPECT_EQ(form.txtSides->text(), "1");
    QTest::keyClick(form.txtSides, Qt::Key_Return);  // 1 is refused: exactly one notice
    EXPECT_EQ(boxes.Requests.size(), 1u);
    EXPECT_TRUE(form.isVisible());

    form.txtSides->clear();
    QTest::keyClicks(form.txtSides, "16");
    // The keypad's Enter is a different key code from Return, so it is tried separately. The
    // notice count staying at 1 shows that 16 raised no second one.
    QTest::keyClick(form.txtSides, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(Settings.SideCount, 16);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ArbitrarySize, TheCloseBoxChangesNothing)
{
    frmArbitrarySize form(nullptr);
    form.show();
    // OK would accept 20, so unchanged settings show that closing does not act as OK.
    form.txtSides->setText("20");
    form.close();
    EXPECT_EQ(Settings.SideCount, 4);
    EXPECT_EQ(Settings.ArbitrarySides, 9);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(ArbitrarySize, EscapePressesNothing)
{
    frmArbitrarySize form(nullptr);
    form.show();
    // QDialog rejects on Escape by default, so staying visible means the dialog handles the key
    // itself.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
