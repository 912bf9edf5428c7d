/*
 * Checks the free-rotate and multiply dialogs in two layers. The plain tests cover turning box
 * texts into angles, counts and row values, with clamping where a number leaves its type's range.
 * The fixture tests then run FreeRotateSelection and MultiplySelection on the global scene and
 * compare the vertices with those of the basic move and rotate commands. Scene, settings,
 * clipboard and undo cache are shared globals, so a brush needed after InitBrushArrays is copied
 * by value first.
 */
#include "core/mRotateMultiply.h"

#include "core/mBrush.h"
#include "core/mNumbers.h"
#include "core/mUndo.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The normalisation as the dialog was first written: it never ends from 2^33 on.
float NormalizeByLoop(float a)
{
    // The strict comparisons leave both 0 and 360 as they are: 725 goes to 365 and then 5, 720
    // stops at 360, and -720 climbs to 0. Above 2^33 neighbouring floats are 1024 apart, so taking
    // off 360 rounds back to the same value.
    while (a > 360.0f) {
        a = a - 360.0f;
    }
    while (a < 0.0f) {
        a = a + 360.0f;
    }
    return a;
}

// Comparing the bytes tells -0 from 0, which == would call equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RotateMultiply, NormalisingGivesTheLoopsResultBitForBit)
{
    // From 2^27 up floats are at least 16 apart, and 360 is no multiple of 16, so the steps of the
    // loop round and a plain remainder can differ from its result. The inputs therefore sit on
    // both sides of the powers of two where the spacing doubles.
    const float inputs[] = {
        0.0f,           360.0f,          725.0f,        -90.0f,       -720.0f,        720.0f,
        -360.0f,        1000.1f,         -0.1f,         -1e-7f,       359.99997f,     12.345679f,
        0x1p27f - 8,    0x1p27f,         0x1p27f + 16,  0x1p28f + 32, 3e8f,           -3e8f,
        0x1p31f - 128,  0x1p31f,         4e9f,          8e9f,         0x1p33f - 512,  -(0x1p33f - 512),
        -0x1p27f - 16,  1e-30f,          -1e-30f,       5e8f + 24,
    };
    for (const float a : inputs) {
        SCOPED_TRACE(a);
        const float expected = NormalizeByLoop(a);
        EXPECT_TRUE(SameBits(NormalizeRotateAngle(a), expected)) << NormalizeRotateAngle(a) << " vs " << expected;
    }
}

TEST(RotateMultiply, NormalisingNamedCases)
{
    struct Case {
        float In, Out;
    };
    // The long decimals are float results: 1000.1f is already rounded before 720 comes off. -1e-7f
    // gives 360 because the sum is far closer to 360 than to the next float below.
    const Case cases[] = {{360, 360}, {725, 5}, {-90, 270}, {-720, 0}, {720, 360}, {-360, 0},
                          {1000.1f, 280.0999755859375f}, {-0.1f, 359.8999938964844f}, {-1e-7f, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(NormalizeRotateAngle(c.In), c.Out);
    }
    // A plain fmod of -360 gives -0, which the EXPECT_EQ above would accept as 0.
    EXPECT_FALSE(std::signbit(NormalizeRotateAngle(-360)));
}

TEST(RotateMultiply, AnglesTheLoopNeverFinishesEndInRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float In, Out;
    };
    // Finite values here follow fmod, with 360 added to a negative remainder. FLT_MAX leaves no
    // remainder and ends at 360 as 720 does, while its negative ends at 0 as -720 does. Infinities
    // and NaN have no remainder and become 0.
    const Case cases[] = {
        {9e9f, std::fmod(9e9f, 360.0f)},
        {-9e9f, std::fmod(-9e9f, 360.0f) + 360.0f},
        {0x1p40f, std::fmod(0x1p40f, 360.0f)},
        {FLT_MAX, 360},  // a multiple of 360
        {-FLT_MAX, 0},
        {inf, 0},
        {-inf, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In);
        const float r = NormalizeRotateAngle(c.In);
        EXPECT_EQ(r, c.Out);
        EXPECT_TRUE(r >= 0 && r <= 360);
    }
}

TEST(RotateMultiply, BoxesReadAsRoundedLeadingNumbers)
{
    struct Case {
        const char* Text;
        double Value;
    };
    // Reading stops at a second point or at an exponent letter, so "2.5e3" is 2.5. The value is
    // rounded to six decimals with halves going to the even digit: 0.5 millionths become 0, 1.5
    // millionths become 2.
    const Case cases[] = {{"", 0},           {"-", 0},           {"abc", 0},     {"12.3456789", 12.345679},
                          {"1.2.3", 1.2},    {"0.0000005", 0},   {"2.5e3", 2.5}, {"-0.0000015", -0.000002},
                          {"9000000000", 9e9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadDialogNumber(c.Text), c.Value);
    }
    // 1e305 fits a double but not a float, so the single reader clamps it to FLT_MAX instead of
    // giving infinity.
    const std::string huge = "1" + std::string(305, '0');
    EXPECT_EQ(ReadDialogNumber(huge), 1e305);
    EXPECT_EQ(ReadDialogSingle(huge), FLT_MAX);
    EXPECT_EQ(ReadDialogSingle("-" + huge), -FLT_MAX);
    EXPECT_EQ(ReadDialogSingle("12.3456789"), 12.345679f);
}

TEST(RotateMultiply, FreeRotateAnglesAreReadThenNormalised)
{
    const Vec3 a = ReadFreeRotateAngles({"720", "-360", "12.3456789"});
    EXPECT_EQ(a.X, 360.0f);
    EXPECT_EQ(a.Y, 0.0f);
    EXPECT_EQ(a.Z, 12.345679f);
    const Vec3 b = ReadFreeRotateAngles({"9000000000", "", "-"});
    EXPECT_EQ(b.X, std::fmod(9e9f, 360.0f));
    EXPECT_EQ(b.Y, 0.0f);
    EXPECT_EQ(b.Z, 0.0f);
}

TEST(RotateMultiply, CountsReadForTheBoxesAndForOk)
{
    struct Case {
        const char* Text;
        double Field;
        int16_t Count;
    };
    // The field value drops the fraction, while the count for OK rounds with halves to even: ".6"
    // shows 0 but counts 1, and "2.5" gives 2 both ways. The count also saturates at 32767, the
    // top of int16_t.
    const Case cases[] = {{"3", 3, 3},   {"", 0, 0},    {"99", 99, 99}, {".5", 0, 0},
                          {".6", 0, 1},  {"-5", -5, -5}, {"2.5", 2, 2},  {"99999999", 99999999, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(MultiplyFieldCount(c.Text), c.Field);
        EXPECT_EQ(ReadMultiplyCount(c.Text), c.Count);
    }
}

TEST(RotateMultiply, RowsAreKeptInStepBothWays)
{
    // Texts 0 to 2 are the steps per copy and 3 to 5 the final values. FinalMode divides the
    // finals by the count, so 2 over 4 copies gives 0.5; otherwise the steps are multiplied, so
    // 1.5 times -2 gives -3. The half the user typed stays untouched, even "abc", and a count of 0
    // yields zeros rather than a division.
    struct Case {
        const char* Name;
        double Count;
        bool FinalMode;
        MultiplyRowTexts In, Out;
    };
    // clang-format off
    const Case cases[] = {
        {"PerCopyThree",  3, false, {"0", "1", "0", "7", "7", "7"},          {"0", "1", "0", "0", "3", "0"}},
        {"FinalFour",     4, true,  {"9", "9", "9", "2", "0", "0"},          {"0.5", "0", "0", "2", "0", "0"}},
        {"FinalNone",     0, true,  {"9", "9", "9", "2", "x", "-1"},         {"0", "0", "0", "2", "x", "-1"}},
        {"FinalThirds",   3, true,  {"", "", "", "1", "2", "-1"},            {"0.333333", "0.666667", "-0.333333",
                                                                              "1", "2", "-1"}},
        {"PerCopyNone",   0, false, {"5", "-5", "abc", "1", "1", "1"},       {"5", "-5", "abc", "0", "0", "0"}},
        {"PerCopyTenths", 3, false, {"0.1", "1.2.3", "-0.0000001", "", "", ""},
                                    {"0.1", "1.2.3", "-0.0000001", "0.3", "3.6", "0"}},
        {"NegativeCount", -2, false, {"1.5", "0", "0", "", "", ""},          {"1.5", "0", "0", "-3", "0", "0"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MultiplyRowTexts row = c.In;
        UpdateMultiplyRow(row, c.Count, c.FinalMode);
        EXPECT_EQ(row, c.Out);
    }
}

TEST(RotateMultiply, ProductsBeyondTheDoubleRangeAreShownAsNumbers)
{
    // 1e307 times 99 is 9.9e308, beyond the double limit of about 1.8e308. The product is clamped
    // so that the text can still be read back as a number.
    const std::string huge = "1" + std::string(307, '0');
    MultiplyRowTexts row = {huge, "-" + huge, "0", "", "", ""};
    UpdateMultiplyRow(row, 99, false);
    EXPECT_EQ(ReadLeadingNumber(row[3]), DBL_MAX);
    EXPECT_EQ(ReadLeadingNumber(row[4]), -DBL_MAX);
    EXPECT_EQ(row[5], "0");
}

// ---- The scene edits ---------------------------------------------------------------

class RotateMultiplyScene : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        InitGlobals();
        // The tests count snapshots from zero, so none may be left from an earlier test.
        ClearUndoCache();
    }
    void TearDown() override
    {
        // Fixture members outlive TearDown, so Folder still exists while the cache is cleared.
        ClearUndoCache();
        SceneTest::TearDown();
    }

    TempProgramFolder Folder;
};

TEST_F(RotateMultiplyScene, FreeRotateOfZNinetyTurnsAsTheNinetyDegreeCommand)
{
    Settings.ShowRotationMarker = true;
    // The marker is the centre of the box below.
    Settings.RotationMarker = Vec3{1, 0.5f, 1.5f};
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    FreeRotateSelection(Vec3{0, 0, 90});
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_TRUE(Settings.SceneModified);
    const Brush rotated = BrushAt(0);

    InitBrushArrays();
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{2, 1, 3});
    // The two commands count the angle in opposite directions: 90 for the free rotation matches
    // -90 here.
    RotateSelection(0, 0, -90);
    ASSERT_EQ(rotated.Vertices.size(), BrushAt(0).Vertices.size());
    for (size_t i = 0; i < rotated.Vertices.size(); ++i) {
        ExpectVec3Eq(rotated.Vertices[i].Position, BrushAt(0).Vertices[i].Position);
    }
}

TEST_F(RotateMultiplyScene, FreeRotateWithNothingSelectedStillTakesOneSnapshot)
{
    const int32_t b = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
    const Brush before = BrushAt(b);
    FreeRotateSelection(Vec3{10, 20, 30});
    EXPECT_EQ(Undo.UndoCount, 1);
    for (size_t i = 0; i < before.Vertices.size(); ++i) {
        ExpectVec3Eq(BrushAt(b).Vertices[i].Position, before.Vertices[i].Position);
    }
}

TEST_F(RotateMultiplyScene, MultiplyMovesEachCopyFromTheSource)
{
    Settings.SnapToGrid = false;
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    const int32_t other = AddClipboardBrush();  // the user's buffer is overwritten
    (void)other;
    // Copy i moves by i times the step from the source, not from the copy before it, and the last
    // copy alone stays selected.
    MultiplySelection(3, Vec3{0, 1, 0}, Vec3{});
    ASSERT_EQ(BrushCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        ExpectVec3Eq(BrushMin(i), Vec3{0, float(i), 0});
        EXPECT_EQ(BrushAt(i).Selected, i == 3);
    }
    EXPECT_FALSE(ClipboardHasBrushes());
    // The whole row is one undo step, however many copies it makes.
    EXPECT_EQ(Undo.UndoCount, 1);
}

TEST_F(RotateMultiplyScene, MultiplyFromThirdsEndsShortOfTheFinalWithoutSnapping)
{
    Settings.SnapToGrid = false;
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    MultiplyRowTexts row = {"", "", "", "1", "0", "0"};
    UpdateMultiplyRow(row, 3, true);
    MultiplySelection(3, Vec3{ReadDialogSingle(row[0]), 0, 0}, Vec3{});
    // One third is written to the box as 0.333333, and three times that is 0.999999.
    EXPECT_NEAR(BrushMin(3).X, 0.999999f, 1e-7f);
    EXPECT_NE(BrushMin(3).X, 1.0f);
}

TEST_F(RotateMultiplyScene, MultiplyTurnsEachCopyAfterItsMove)
{
    Settings.SnapToGrid = false;
    Settings.ShowRotationMarker = true;
    Settings.RotationMarker = Vec3{0, 0, 0};
    AddSelectedBox(Vec3{1, 0, 0}, Vec3{2, 1, 1});
    MultiplySelection(4, Vec3{0, 0, 1}, Vec3{0, 0, 90});
    ASSERT_EQ(BrushCount(), 5);
    for (int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        InitBrushArrays();
        AddSelectedBox(Vec3{1, 0, 0}, Vec3{2, 1, 1});
        // The move subtracts its argument, so -i lifts the box by i, as the multiply step does for
        // copy i.
        MoveSelectedBrushes(Vec3{0, 0, -float(i)});
        RotateSelection(0, 0, 90.0f * float(i));
        const Brush expected = BrushAt(0);
        InitBrushArrays();
        AddSelectedBox(Vec3{1, 0, 0}, Vec3{2, 1, 1});
        MultiplySelection(4, Vec3{0, 0, 1}, Vec3{0, 0, 90});
        for (size_t v = 0; v < expected.Vertices.size(); ++v) {
            ExpectVec3Eq(BrushAt(i).Vertices[v].Position, expected.Vertices[v].Position);
        }
    }
}

TEST_F(RotateMultiplyScene, MultiplyWithSnapPutsCopiesOnTheGrid)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    // The step is the one that stops at 0.999999 without snapping; here the grid pulls the third
    // copy to 1.
    MultiplySelection(3, Vec3{0.333333f, 0, 0}, Vec3{});
    EXPECT_EQ(BrushMin(3).X, 1.0f);
}

TEST_F(RotateMultiplyScene, MultiplyByNoCopiesStillSnapshotsAndEmptiesTheBuffer)
{
    AddSelectedBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    CopySelectedBrushes();
    ASSERT_TRUE(ClipboardHasBrushes());
    for (const int16_t count : {int16_t{0}, int16_t{-3}}) {
        MultiplySelection(count, Vec3{1, 1, 1}, Vec3{});
        EXPECT_EQ(BrushCount(), 1);
        EXPECT_FALSE(ClipboardHasBrushes());
        EXPECT_TRUE(BrushAt(0).Selected);
    }
    // Each of the two calls took its own snapshot, though neither made a copy.
    EXPECT_EQ(Undo.UndoCount, 2);
}

TEST_F(RotateMultiplyScene, MultiplyProductsBeyondTheFloatRangeSaturate)
{
    Settings.SnapToGrid = false;
    // Mapped on the box itself: out there world coordinates would give infinite texture
    // coordinates, and the row would be refused.
    const int32_t box = AddSelectedBox(Vec3{-1, -1, -1}, Vec3{0, 0, 0});
    for (Face& f : BrushAt(box).Faces) {
        f.LocalCoords = true;
    }
    ComputeTextureCoords(box);
    EXPECT_TRUE(MultiplySelection(99, Vec3{1e38f, 0, 0}, Vec3{}));
    ASSERT_EQ(BrushCount(), 100);
    // The -1 of the box's corner is lost in rounding at this size, so the sum is FLT_MAX itself.
    EXPECT_EQ(BrushMin(99).X, FLT_MAX);  // moved by FLT_MAX, not by 99e38

    InitBrushArrays();
    Settings.ShowRotationMarker = true;
    AddSelectedBox(Vec3{-1, -1, -1}, Vec3{0, 0, 0});
    // Twice and three times 2e38 both exceed the float limit, so copies 2 and 3 get the same
    // clamped angle.
    MultiplySelection(3, Vec3{}, Vec3{0, 0, 2e38f});
    const Brush second = BrushAt(2);
    for (size_t v = 0; v < second.Vertices.size(); ++v) {
        ExpectVec3Eq(BrushAt(3).Vertices[v].Position, second.Vertices[v].Position);  // both turned by FLT_MAX
    }
}

}  // namespace
