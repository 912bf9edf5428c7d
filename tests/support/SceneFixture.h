// A fresh scene core for each test: no brushes, an empty copy buffer, the default
// settings and the default texture table (only "NO Material", 64 x 64, selected).
#pragma once

#include "core/CoreServices.h"
#include "core/mBrush.h"
#include "core/mSettings.h"

#include <gtest/gtest.h>

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitBrushArrays();
        Settings = SettingsState{};
        CoreServices.Textures = nullptr;
    }
    void TearDown() override
    {
        InitBrushArrays();
        Settings = SettingsState{};
        CoreServices.Textures = nullptr;
    }

    // Installs `table` as the texture list for the rest of the test.
    void UseTextures(const TextureTable& table)
    {
        textures_ = table;
        CoreServices.Textures = &textures_;
    }

private:
    TextureTable textures_;
};

// Float comparison by value: -0 equals +0.
inline void ExpectVec3Eq(const Vec3& actual, const Vec3& expected)
{
    EXPECT_EQ(actual.X, expected.X);
    EXPECT_EQ(actual.Y, expected.Y);
    EXPECT_EQ(actual.Z, expected.Z);
}

inline void ExpectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}
