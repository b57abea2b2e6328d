/*
 * Checks that damaged or extreme numbers in the preference store are read back as values the game
 * can use. Each test writes a raw value through PlayerPrefs and reads it through the stored
 * functions, which replace NaN, limit floats to a range, reset bad indices and stop sums at the
 * ends of int. A log listener collects messages along the way, so tests can also count how many
 * lines named a mended key.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "game/core/DatabaseKeys.h"
#include "game/core/FirstRun.h"
#include "game/core/StoredValues.h"
#include "vorin/core/Log.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace dravenna;
using vorin::PlayerPrefs;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class StoredValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("stored-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        listener_ = vorin::Log::AddListener([this](const std::string& m, const std::string&, vorin::LogType) {
            // The lock pairs with the one in LinesNaming, so a message logged from another thread
            // cannot change the list while it is searched.
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(m);
        });
    }
    void TearDown() override {
        // The callback holds this fixture's pointer, so it has to go before the fixture does.
        vorin::Log::RemoveListener(listener_);
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    int LinesNaming(const std::string& key) {
        // Counts lines, not occurrences: each comparison adds 0 or 1. The surrounding quotes make
        // the match exact, so a key ending in 10 is not found in a line about one ending in 100.
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.find("\"" + key + "\"") != std::string::npos;
        return n;
    }
    std::filesystem::path dir_;
    int listener_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace

// Each row writes what a damaged or edited file may hold under a vehicle's modification key and
// says what the game reads. Vehicles differ per row so that each key is new to the log.
TEST_F(StoredValuesTest, ModificationValuesReadFiniteAndInsideTheirSliderRange) {
    using M = keys::Modification;
    // The read value is compared exactly, so an in-range number must come back without any
    // rounding.
    struct Case {
        M m;
        float stored;
        float read;
    } cases[] = {
        {M::Height, kNaN, -0.1f},      // the reset value
        {M::Height, 1e30f, 1.0f},      // the slider's top
        {M::Height, -kInf, -0.1f},
        {M::Height, 0.2f, 0.2f},       // in range: untouched
        {M::Angle, kNaN, 0.0f},
        {M::Angle, -90.0f, -4.0f},
        {M::Damper, kNaN, 0.0f},
        {M::Damper, 5.0f, 1.0f},
        {M::Size, 0.0f, 0.85f},        // a zero-size wheel would drop the car
        {M::Offset, kInf, 1.0f},
        {M::Glossiness, kNaN, 0.75f},
        {M::Color, 1e9f, 6.0f},        // an option index stays a small whole number
        {M::Wheel, -3.0f, 0.0f},
    };
    // Thirteen rows use vehicles 100 to 112, one key each.
    int vehicle = 100;
    for (const Case& c : cases) {
        const std::string key = keys::ModificationKey(c.m, vehicle);
        SCOPED_TRACE(key + " = " + std::to_string(c.stored));
        PlayerPrefs::SetFloat(key, c.stored);
        EXPECT_EQ(stored::Modification(c.m, vehicle), c.read);
        EXPECT_EQ(stored::Modification(c.m, vehicle), c.read);
        // NaN equals nothing, itself included, so NaN rows count as mended; the 0.2 row compares
        // equal and must log no line.
        const bool mended = !(c.stored == c.read);
        EXPECT_EQ(LinesNaming(key), mended ? 1 : 0) << "one line names a mended key, however often it is read";
        ++vehicle;
    }
}

TEST_F(StoredValuesTest, OtherNumbersAndIndices) {
    PlayerPrefs::SetFloat(keys::BestDriftScore, kNaN);
    EXPECT_EQ(stored::FloatIn(keys::BestDriftScore, 0.0f, 0.0f, std::numeric_limits<float>::max()), 0.0f);
    PlayerPrefs::SetFloat("Hue Color Vehicle 9", 7.5f);
    // A finite value past the range goes to the nearer end, here 7.5 to 1, while NaN above has no
    // nearer end and takes the fallback.
    EXPECT_EQ(stored::FloatIn("Hue Color Vehicle 9", 0.0f, 0.0f, 1.0f), 1.0f);
    struct Case {
        int stored;
        int read;
    } indices[] = {{3, 3}, {7, 7}, {8, 0}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
    // With a count of 8 the valid indices are 0 to 7. Anything else reads as 0, not as the nearest
    // end: 8 gives 0, not 7.
    for (const Case& c : indices) {
        PlayerPrefs::SetInt(keys::Vehicle, c.stored);
        EXPECT_EQ(stored::Index(keys::Vehicle, 8), c.read) << c.stored;
    }
}

TEST_F(StoredValuesTest, MoneyStopsAtTheEndsInsteadOfWrapping) {
    struct Case {
        int a;
        long long b;
        int sum;
    } sums[] = {
        {100, 571, 671},
        {INT_MAX - 100, 571, INT_MAX},
        {INT_MAX, LLONG_MAX, INT_MAX},
        {INT_MIN + 5, -10, INT_MIN},
        {INT_MIN, LLONG_MIN, INT_MIN},
        {-5, 5, 0},
    };
    // The LLONG_MAX and LLONG_MIN rows would overflow even 64-bit addition, so widening before
    // adding is not enough on its own.
    for (const Case& c : sums) EXPECT_EQ(stored::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;

    // The first run's +571 on a store that already holds nearly all the money there is.
    PlayerPrefs::SetInt(keys::CashMoney, INT_MAX - 10);
    // Both keys are stored before the call because it adds to the money already there: INT_MAX -
    // 10 + 571 would land 561 past the top.
    PlayerPrefs::SetInt(keys::ShouldLoadDefaults, 0);
    WriteFirstRunValues(1280, 720);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), INT_MAX);
    EXPECT_EQ(LinesNaming(keys::CashMoney), 1);
}
