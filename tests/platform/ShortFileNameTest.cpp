/*
 * Checks the 8.3 names a ShortNameGenerator gives. One generator serves all rows of the first
 * test, so their order counts: texture_big takes ~1, texture_small gets ~2, and the upper-case
 * repeat gets ~1 back. The second test takes an alias beforehand and then asks for many similar
 * names.
 */
#include "platform/ShortFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortNameGenerator, GivesUpperCaseEightThreeNamesUniqueWithinOneGenerator)
{
    struct Case {
        const char* Long;
        const char* Short;
    } cases[] = {{"wood.jpg", "WOOD.JPG"},
                 {"Wood.JPG", "WOOD.JPG"},
                 {"my texture.jpg", "MYTEXT~1.JPG"},
                 {"brick.jpeg", "BRICK~1.JPE"},
                 {"a.b.c.jpg", "ABC~1.JPG"},
                 {"texture_big.jpg", "TEXTUR~1.JPG"},
                 {"texture_small.jpg", "TEXTUR~2.JPG"},
                 {"TEXTURE_BIG.JPG", "TEXTUR~1.JPG"},
                 {"noextension", "NOEXTE~1"},
                 {"a+b.tga", "A_B~1.TGA"},
                 {"", ""}};
    ShortNameGenerator names;
    for (const Case& c : cases) {
        EXPECT_EQ(names.ShortName(c.Long), c.Short) << c.Long;
    }
}

TEST(ShortNameGenerator, SuffixesGrowPastNineAndNeverCollideWithTakenNames)
{
    ShortNameGenerator names;
    EXPECT_EQ(names.ShortName("LONGNA~1.JPG"), "LONGNA~1.JPG");
    std::set<std::string> seen{"LONGNA~1.JPG"};
    for (int i = 0; i < 12; ++i) {
        const std::string alias = names.ShortName("longname" + std::to_string(i) + ".jpg");
        EXPECT_LE(alias.size(), 12u) << alias;
        EXPECT_TRUE(seen.insert(alias).second) << alias;
    }
    // With ~1 taken, names 0 to 11 get ~2 to ~13. Two digits leave room for five letters: LONGN~13
    // is eight characters.
    EXPECT_EQ(names.ShortName("longname11.jpg"), "LONGN~13.JPG");
}

}  // namespace
