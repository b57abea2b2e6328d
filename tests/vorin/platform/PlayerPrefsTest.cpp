/*
 * Takes the static PlayerPrefs calls through three sessions on one file, closing and reopening it
 * to see which changes lasted. An OutsideReader looks at the file independently of the store.
 */
#include "vorin/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "PrefsTestSupport.h"

using namespace vorin;
using namespace prefs_test;

TEST(PlayerPrefs, StaticCallsReachTheFile) {
    ScratchFolder folder;
    const fs::path file = folder / "player.db";
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("CashMoney", 2500);
    PlayerPrefs::SetFloat("SteerSensitivity", 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("CashMoney"), 2500);
    EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("CashMoney", 4.0f), 4.0f) << "an int key reads as the default";
    PlayerPrefs::EndFrame();
    PlayerPrefs::Save();
    {
        // The store is still open here, so the value must have reached the file through Save and
        // not through Close.
        OutsideReader outside(file);
        EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(2500)) << "Save makes it durable";
    }
    PlayerPrefs::DeleteKey("SteerSensitivity");
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::HasKey("CashMoney"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SteerSensitivity"));
    PlayerPrefs::DeleteAll();
    // The deletion has to survive the reopening below, not just empty the values in memory.
    PlayerPrefs::Flush();
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("CashMoney"));
    PlayerPrefs::Close();
}
