/*
 * Fills the process-wide SettingsFile with text values and checks what
 * HouseAdSettings::FromSettingsFile makes of them. One test feeds it good values and expects them
 * parsed with an empty error list. The other feeds it one bad line at a time and compares the
 * result with a default-constructed HouseAdSettings. Since the settings store is static, each
 * round is wrapped in a Cleared guard so that no key leaks into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorin/platform/HouseAdSettings.h"
#include "vorin/platform/SettingsFile.h"

using vorin::HouseAdSettings;
using vorin::SettingsFile;

namespace {

// Clears on both ends of a scope: the constructor drops what an earlier test set, and the
// destructor runs even when a failed ASSERT returns early.
struct Cleared {
    Cleared() { SettingsFile::Clear(); }
    ~Cleared() { SettingsFile::Clear(); }
};

}  // namespace

TEST(HouseAdSettings, GoodValuesAreTaken) {
    Cleared clear;
    SettingsFile::Set("ads.fill_rate", "0.25");
    SettingsFile::Set("ads.load_latency", "1.5");
    SettingsFile::Set("ads.network", "false");
    SettingsFile::Set("ads.eea", "true");
    SettingsFile::Set("ads.test_mode", "1");
    // Zero is the lower edge and counts as a value, not as unset; the bad cases below start at the
    // negative numbers.
    SettingsFile::Set("ads.rewarded_seconds", "0");
    SettingsFile::Set("ads.test_device_id", "0123456789ABCDEF0123456789ABCDEF");
    SettingsFile::Set("ads.unit_interstitial", "acct/unit-7");
    SettingsFile::Set("report_host", "reports.example.org");  // not ours: no complaint
    std::vector<std::string> errors;
    const HouseAdSettings s = HouseAdSettings::FromSettingsFile(&errors);
    // errors.front() is evaluated only when the expectation fails, so the empty vector of a
    // passing run is never read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.loadLatency, 1.5f);
    EXPECT_FALSE(s.network);
    EXPECT_TRUE(s.eea);
    EXPECT_TRUE(s.testMode);
    EXPECT_FLOAT_EQ(s.rewardedSeconds, 0.0f);
    EXPECT_EQ(s.testDeviceId, "0123456789ABCDEF0123456789ABCDEF");
    // The id is stored under the key without its "ads." prefix.
    EXPECT_EQ(s.ids.at("unit_interstitial"), "acct/unit-7");
}

// Each bad line: one error naming the key, and that key's default; the other keys are unharmed.
TEST(HouseAdSettings, BadValuesGiveOneErrorAndTheDefault) {
    const HouseAdSettings defaults;
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"ads.fill_rate", "1.5"},          {"ads.fill_rate", "-0.1"},         {"ads.fill_rate", "nan"},
        {"ads.fill_rate", "lots"},         {"ads.load_latency", "-2"},        {"ads.load_latency", "inf"},
        {"ads.interstitial_close_delay", "-1"}, {"ads.rewarded_seconds", "1e9"}, {"ads.network", "maybe"},
        {"ads.test_device_id", "abc"},     {"ads.test_device_id", "0123456789abcdef0123456789abcdef"},
        {"ads.fill_rat", "1"},             {"ads.unit_sideways", "x"},        {"ads.unit_rewarded", "has space"},
    };
    for (const Case& c : cases) {
        Cleared clear;
        SettingsFile::Set(c.key, c.value);
        // A good line beside the bad one, so the last check can tell that one rejected value does
        // not discard the rest.
        SettingsFile::Set("ads.eea", "true");
        std::vector<std::string> errors;
        const HouseAdSettings s = HouseAdSettings::FromSettingsFile(&errors);
        ASSERT_EQ(errors.size(), 1u) << c.key << " = " << c.value;
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        EXPECT_FLOAT_EQ(s.fillRate, defaults.fillRate) << c.key;
        EXPECT_FLOAT_EQ(s.loadLatency, defaults.loadLatency) << c.key;
        EXPECT_FLOAT_EQ(s.interstitialCloseDelay, defaults.interstitialCloseDelay) << c.key;
        EXPECT_FLOAT_EQ(s.rewardedSeconds, defaults.rewardedSeconds) << c.key;
        EXPECT_EQ(s.network, defaults.network) << c.key;
        EXPECT_EQ(s.testDeviceId, defaults.testDeviceId) << c.key;
        // Neither an unknown unit name nor a bad id for a known unit may leave an entry behind.
        EXPECT_TRUE(s.ids.empty()) << c.key;
        EXPECT_TRUE(s.eea) << c.key;
    }
}
