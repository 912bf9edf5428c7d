/*
 * Checks the about box against the global OGLInfo, which each test fills or leaves at its defaults
 * before it builds the form, because the labels are read straight after construction. The link
 * test puts a recorder in the shell-open hook, so the click is observed without starting a
 * browser. The last test runs on a GL scene fixture instead, where GatherGLInfo supplies the
 * strings.
 */
#include "dialogs/frmAbout.h"

#include "platform/ShellOpen.h"
#include "render/mOGLInfo.h"
#include "support/GLFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class AboutBox : public ::testing::Test {
protected:
    // OGLInfo outlives a test; without this reset the strings set by one test would show up in the
    // test that expects empty lines.
    void TearDown() override { OGLInfo = OGLInfoState{}; }
};

TEST_F(AboutBox, ShowsTheVersionAndTheDriverStrings)
{
    OGLInfo.GLVendor = "Vendor V";
    OGLInfo.GLRenderer = "Renderer R";
    OGLInfo.GLVersion = "1.4 (Compat)";
    frmAbout form(nullptr, "https://www.example.org/x/");
    EXPECT_EQ(form.windowTitle(), "About Quillform...");
    EXPECT_EQ(form.size(), QSize(469, 430));
    EXPECT_EQ(form.lblAppTitle->text(), "Quillform");
    EXPECT_EQ(form.lblAppVersion->text(), "v1.3.0");
    EXPECT_EQ(form.lblVendor->text(), "Vendor V");
    EXPECT_EQ(form.lblRenderer->text(), "Renderer R");
    EXPECT_EQ(form.lblVersion->text(), "OpenGL Version 1.4 (Compat)");
    EXPECT_EQ(form.picBanner->pixmap().size(), QSize(460, 150));
}

TEST_F(AboutBox, EmptyDriverStringsLeaveTheLinesEmpty)
{
    frmAbout form(nullptr, "https://www.example.org/x/");
    EXPECT_EQ(form.lblVendor->text(), "");
    EXPECT_EQ(form.lblRenderer->text(), "");
    EXPECT_EQ(form.lblVersion->text(), "OpenGL Version ");
}

TEST_F(AboutBox, TheLinkOpensItsAddressOnce)
{
    std::vector<std::string> opened;
    SetShellOpenHook([&](const QUrl& url) { opened.push_back(url.toString().toStdString()); });
    frmAbout form(nullptr, "https://www.example.org/x/");
    // The label drops the scheme, while the click below has to open the full address.
    EXPECT_EQ(form.lblUrl->text(), "www.example.org/x/");
    form.show();
    QTest::mouseClick(form.lblUrl, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://www.example.org/x/");
    SetShellOpenHook({});
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.btnOkay, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

using AboutBoxWithGL = GLSceneTest;

TEST_F(AboutBoxWithGL, ShowsTheRendererTheContextReports)
{
    GatherGLInfo();
    frmAbout form(nullptr, "https://www.example.org/x/");
    EXPECT_TRUE(form.lblRenderer->text().startsWith("llvmpipe")) << form.lblRenderer->text().toStdString();
    EXPECT_FALSE(form.lblVendor->text().isEmpty());
    // This fixture is not AboutBox, so the reset has to be done by hand.
    OGLInfo = OGLInfoState{};
}

}  // namespace
