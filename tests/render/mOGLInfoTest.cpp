#include "render/mOGLInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(SplitExtensionNames, SplitsOnEveryBlank)
{
    struct Case {
        const char* Text;
        Names Expected;
    } cases[] = {
        {"GL_A GL_B ", {"GL_A", "GL_B"}},
        {"GL_A GL_B", {"GL_A", "GL_B"}},
        {"GL_A  GL_B", {"GL_A", "", "GL_B"}},
        {"", {}},
        {" ", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitExtensionNames(c.Text), c.Expected) << '"' << c.Text << '"';
    }
    EXPECT_TRUE(SplitExtensionNames(nullptr).empty());
}

TEST(SplitExtensionNames, DropsTheNameCutByTheLimit)
{
    // 8 names of 1023 characters and a blank fill exactly 8192 bytes; the ninth is cut.
    std::string text;
    for (int i = 0; i < 8; ++i) {
        text += std::string(1023, static_cast<char>('a' + i)) + " ";
    }
    text += "GL_CUT_OFF_NAME";
    const Names names = SplitExtensionNames(text.c_str());
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[7], std::string(1023, 'h'));

    // A name that reaches the limit without its terminator is dropped too.
    const std::string exact(GLExtensionsLimit, 'x');
    EXPECT_TRUE(SplitExtensionNames(exact.c_str()).empty());
    // One byte shorter, the terminator lies within the limit.
    const std::string shorter(GLExtensionsLimit - 1, 'x');
    EXPECT_EQ(SplitExtensionNames(shorter.c_str()).size(), 1u);
}

TEST(ReadGLString, CutsAtTheLimitAndTakesNullAsEmpty)
{
    const std::string longText(3000, 'r');
    EXPECT_EQ(ReadGLString(longText.c_str(), GLStringLimit).size(), GLStringLimit);
    EXPECT_EQ(ReadGLString("Mesa", GLStringLimit), "Mesa");
    EXPECT_EQ(ReadGLString(nullptr, GLStringLimit), "");
}

}  // namespace
