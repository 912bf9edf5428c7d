/*
 * Checks the rows that BuildSelectLists offers for groups, textures and brushes, and how
 * SelectByRows turns chosen rows into a brush selection. Tests fill the fixture's scene with small
 * boxes, then compare row texts or selection flags as whole vectors. Where faces use named
 * textures, the same table goes to UseTextures and to the function under test, because a face
 * holds just an index into it. A row's Special flag, not its text, separates the fixed first rows
 * from a group that happens to have the same name.
 */
#include "core/mSelectLists.h"

#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using SelectLists_ = SceneTest;

std::vector<std::string> Texts(const std::vector<SelectListRow>& rows)
{
    std::vector<std::string> texts;
    for (const SelectListRow& r : rows) {
        texts.push_back(r.Text);
    }
    return texts;
}

int32_t BoxIn(const std::string& group, int32_t texture = 0)
{
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{1, 1, 1}, 4);
    BrushAt(b).Group = group;
    for (Face& f : BrushAt(b).Faces) {
        f.TextureIndex = texture;
    }
    return b;
}

// The default table already holds entry 0, so the names added here get ids from 1 in the order
// given: with {"stone", "Brick"}, stone is 1 and Brick is 2.
TextureTable Textures(std::initializer_list<const char*> names)
{
    TextureTable t = DefaultTextureTable();
    for (const char* n : names) {
        t.Add({n, std::string(n) + ".jpg", 64, 64});
    }
    return t;
}

std::vector<bool> SelectedBrushes()
{
    std::vector<bool> s;
    for (const Brush& b : Scene.Brushes) {
        s.push_back(b.Selected);
    }
    return s;
}

TEST_F(SelectLists_, AnEmptyObjectListsOnlyTheSpecialRows)
{
    const SelectLists lists = BuildSelectLists(DefaultTextureTable());
    ASSERT_EQ(lists.Groups.size(), 1u);
    EXPECT_TRUE(lists.Groups[0].Special);
    EXPECT_EQ(lists.Groups[0].Text, " <Non-Grouped-Brushes> ");
    ASSERT_EQ(lists.Textures.size(), 1u);
    EXPECT_TRUE(lists.Textures[0].Special);
    EXPECT_EQ(lists.Textures[0].Text, " <Non-Textured> ");
    EXPECT_TRUE(lists.Brushes.empty());
}

TEST_F(SelectLists_, RowsAreSortedIgnoringCaseWithTheFirstSpellingKept)
{
    const TextureTable t = Textures({"stone", "Brick", "BRICK", "No Material", ""});
    UseTextures(t);
    BoxIn("b", 3);   // "BRICK" met first: its spelling stays
    BoxIn("Wall", 1);
    BoxIn("A", 2);   // "Brick": the same name ignoring case
    BoxIn("WALL", 4);  // "No Material" by name: covered by the special row
    BoxIn("", 5);    // an empty name adds nothing
    BoxIn("c", 9);   // an id out of range names nothing
    BoxIn("  x");    // two leading blanks sort before the special row's text
    // Its text equals the special row's, yet it must appear as a row of its own with Special
    // false.
    BoxIn(" <Non-Grouped-Brushes> ");

    const SelectLists lists = BuildSelectLists(t);
    // Byte order would put "Wall" before "b", since capitals come first in ASCII; ignoring case
    // gives A, b, c, Wall. "Wall" also stands for "WALL" because its brush comes earlier.
    EXPECT_EQ(Texts(lists.Groups), (std::vector<std::string>{" <Non-Grouped-Brushes> ", "  x", " <Non-Grouped-Brushes> ",
                                                              "A", "b", "c", "Wall"}));
    EXPECT_TRUE(lists.Groups[0].Special);
    EXPECT_FALSE(lists.Groups[1].Special);
    EXPECT_FALSE(lists.Groups[2].Special);
    // The table has "Brick" (2) before "BRICK" (3), but the first brush uses 3, so brush order and
    // not table order decides the spelling.
    EXPECT_EQ(Texts(lists.Textures), (std::vector<std::string>{" <Non-Textured> ", "BRICK", "stone"}));
    EXPECT_EQ(Texts(lists.Brushes), (std::vector<std::string>{"Brush-0000", "Brush-0001", "Brush-0002", "Brush-0003",
                                                               "Brush-0004", "Brush-0005", "Brush-0006", "Brush-0007"}));
}

TEST_F(SelectLists_, ChosenRowsAddToTheSelection)
{
    const TextureTable t = Textures({"brick", "brick", "stone"});  // brick.jpg and a twin of the same name
    UseTextures(t);
    BoxIn("Wood");       // 0
    BoxIn("WOOD");       // 1
    BoxIn("");           // 2
    BoxIn("Stone", 3);   // 3
    BoxIn("Other", 2);   // 4: the twin "brick"
    BoxIn("Other", 1);   // 5
    BoxIn("  x");        // 6
    BoxIn(" <Non-Grouped-Brushes> ");  // 7: a group literally named like the special row

    struct Case {
        const char* Name;
        std::vector<SelectListRow> Groups, Brushes, Textures;
        std::vector<bool> Expected;
    };
    const SelectListRow special{" <Non-Grouped-Brushes> ", true};
    const SelectListRow nonTextured{" <Non-Textured> ", true};
    // Rows match ignoring case, so "brush-0003" finds Brush-0003. With rows in all three lists the
    // result is their union: "  x" gives 6, the brush row 3, and "brick" 4 and 5.
    const Case cases[] = {
        {"a group row covers both spellings", {{"wood", false}}, {}, {}, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"the special group row selects brushes without a group", {special}, {}, {}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {"a group named like the special row is an ordinary row", {{" <Non-Grouped-Brushes> ", false}}, {}, {},
         {0, 0, 0, 0, 0, 0, 0, 1}},
        {"a texture row selects every texture of its name", {}, {}, {{"BRICK", false}}, {0, 0, 0, 0, 1, 1, 0, 0}},
        {"the special texture row selects texture 0", {}, {}, {nonTextured}, {1, 1, 1, 0, 0, 0, 1, 1}},
        {"rows of all three lists in one go", {{"  x", false}}, {{"brush-0003", false}}, {{"brick", false}},
         {0, 0, 0, 1, 1, 1, 1, 0}},
        {"nothing chosen changes nothing", {}, {}, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // SelectByRows adds to what is selected, so flags left by the previous case would
        // otherwise show up in this one.
        UnselectAllBrushes();
        SelectByRows(c.Groups, c.Brushes, c.Textures, t);
        EXPECT_EQ(SelectedBrushes(), c.Expected);
    }

    // The selection is added to, never replaced.
    UnselectAllBrushes();
    BrushAt(3).Selected = true;
    SelectByRows({{"wood", false}}, {}, {}, t);
    EXPECT_EQ(SelectedBrushes(), (std::vector<bool>{1, 1, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
