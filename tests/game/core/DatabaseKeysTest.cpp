/*
 * Pins the exact texts under which progress is stored and the values that a first run writes into
 * a store. The key test only compares strings, while the first-run test opens a real store in a
 * temporary directory, fills it twice and removes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/core/DatabaseKeys.h"
#include "game/core/FirstRun.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace dravenna;
using vorin::PlayerPrefs;

// Saved values are found by these texts, so a changed letter or space would lose them. OptionLock
// takes kind, option and vehicle in that order, and a kind without a name, such as 16 or 8 here,
// gives an empty text.
TEST(DatabaseKeys, KeyTextsAreTheFixedConcatenations) {
    struct Case { std::string got, want; } cases[] = {
        {keys::LockVehicle(12), "Lock Vehicle 12"},
        {keys::ModificationKey(keys::Modification::Paint, 10), "Paint Vehicle 10"},  // never "010"
        {keys::ModificationKey(keys::Modification::Height, 2), "Height Vehicle 2"},
        {keys::ModificationKey(keys::Modification::Hood, 1), "Hood Vehicle 1"},
        {keys::OptionLock(5, 3, 1), "Lock Hoods 3 Vehicle 1"},
        {keys::OptionLock(5, 7, 4), "Lock Hoods 7 Vehicle 4"},
        {keys::HueColorVehicle(0), "Hue Color Vehicle 0"},
        {keys::ModificationKey(16, 0), ""},
        {keys::OptionLock(8, 1, 0), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FirstRun, FreshStoreAndStoreWithMoney) {
    // The process id keeps test runs going on at the same time out of each other's store.
    auto dir = std::filesystem::temp_directory_path() / ("firstrun-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir / "player.db"));
    PlayerPrefs::DeleteAll();
    WriteFirstRunValues(1920, 1080);
    EXPECT_EQ(PlayerPrefs::GetInt("CashMoney"), 571);
    EXPECT_EQ(PlayerPrefs::GetInt("Lock Vehicle 0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShouldLoadDefaults"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Controls"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GameMusic"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetInt("ScreenWidth"), 1920);
    EXPECT_FALSE(PlayerPrefs::HasKey("Vehicle"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Metallic Vehicle 32"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Glossiness Vehicle 32"), 0.75f);
    // The per-vehicle paint values stop at index 32.
    EXPECT_FALSE(PlayerPrefs::HasKey("Metallic Vehicle 33"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Glossiness Vehicle 33"));

    // Money already stored: the first run adds to it.
    PlayerPrefs::SetInt("CashMoney", 1000);
    // 1000 + 571 = 1571.
    WriteFirstRunValues(1920, 1080);
    EXPECT_EQ(PlayerPrefs::GetInt("CashMoney"), 1571);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
