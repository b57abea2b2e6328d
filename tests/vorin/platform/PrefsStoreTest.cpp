#include "vorin/platform/PrefsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"

using namespace vorin;
using namespace prefs_test;

namespace {

struct TypeCase {
    const char* name;
    std::function<void(PrefsStore&)> write;
    bool has;
    bool keepsNeighbour;  // "neighbour" (set before the case runs) survives
    int expectInt;      // GetInt("k", -7)
    float expectFloat;  // GetFloat("k", -0.5f)
};

const TypeCase kTypeCases[] = {
    {"missing key gives the defaults", [](PrefsStore&) {}, false, true, -7, -0.5f},
    {"int key", [](PrefsStore& s) { s.SetInt("k", 42); }, true, true, 42, -0.5f},
    {"float key", [](PrefsStore& s) { s.SetFloat("k", 1.25f); }, true, true, -7, 1.25f},
    {"int replaced by float", [](PrefsStore& s) { s.SetInt("k", 3); s.SetFloat("k", 2.5f); }, true, true, -7, 2.5f},
    {"float replaced by int", [](PrefsStore& s) { s.SetFloat("k", 2.5f); s.SetInt("k", 3); }, true, true, 3, -0.5f},
    {"last write of a frame wins", [](PrefsStore& s) { s.SetInt("k", 1); s.SetInt("k", 2); s.SetInt("k", 9); }, true, true, 9, -0.5f},
    {"int minimum", [](PrefsStore& s) { s.SetInt("k", INT_MIN); }, true, true, INT_MIN, -0.5f},
    {"int maximum", [](PrefsStore& s) { s.SetInt("k", INT_MAX); }, true, true, INT_MAX, -0.5f},
    {"deleted key", [](PrefsStore& s) { s.SetInt("k", 5); s.DeleteKey("k"); }, false, true, -7, -0.5f},
    {"deleted in a later frame", [](PrefsStore& s) { s.SetInt("k", 5); s.EndFrame(); s.DeleteKey("k"); }, false, true, -7, -0.5f},
    {"DeleteAll", [](PrefsStore& s) { s.SetInt("k", 5); s.SetInt("other", 1); s.DeleteAll(); }, false, false, -7, -0.5f},
    {"DeleteAll of committed keys", [](PrefsStore& s) { s.SetInt("k", 5); s.Flush(); s.DeleteAll(); s.SetFloat("k", 0.5f); }, true, false, -7, 0.5f},
    {"set again after DeleteAll", [](PrefsStore& s) { s.SetInt("k", 5); s.DeleteAll(); s.SetInt("k", 6); }, true, false, 6, -0.5f},
};

void ExpectCase(PrefsStore& store, const TypeCase& c, const char* phase) {
    SCOPED_TRACE(std::string(c.name) + ", " + phase);
    EXPECT_EQ(store.HasKey("k"), c.has);
    EXPECT_EQ(store.GetInt("k", -7), c.expectInt);
    EXPECT_EQ(store.GetFloat("k", -0.5f), c.expectFloat);
}

}  // namespace

// Each case is read back at once, from memory, and again from the file after a reopen.
TEST(PrefsStore, TypesAndDefaultsHoldInMemoryAndAcrossReopen) {
    for (const TypeCase& c : kTypeCases) {
        ScratchFolder folder;
        PrefsStore store;
        ASSERT_TRUE(store.Open(folder / "player.db"));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Created);
        store.SetInt("neighbour", 11);  // must survive whatever happens to "k", except DeleteAll
        c.write(store);
        ExpectCase(store, c, "in memory");
        store.Close();
        EXPECT_FALSE(store.HasKey("k")) << "a closed store holds nothing";

        ASSERT_TRUE(store.Open(folder / "player.db"));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Opened);
        ExpectCase(store, c, "after reopen");
        EXPECT_EQ(store.GetInt("neighbour", 0), c.keepsNeighbour ? 11 : 0) << c.name;
        EXPECT_FALSE(store.HasKey("other")) << c.name;
    }
}

TEST(PrefsStore, FloatsKeepTheirExactBits) {
    const float values[] = {-0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), 0.1f};
    ScratchFolder folder;
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(folder / "player.db"));
        for (std::size_t i = 0; i < std::size(values); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
        // No EndFrame: Close must commit the open frame too.
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "player.db"));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        float back = store.GetFloat("f" + std::to_string(i), 123.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i])) << "value " << i;
    }
}

TEST(PrefsStore, WritesAreVisibleAtOnceAndReachTheFileAtEndOfFrame) {
    ScratchFolder folder;
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "player.db"));
    OutsideReader outside(folder / "player.db");

    store.SetInt("CashMoney", 500);
    store.SetInt("Lock Vehicle 3", 1);
    EXPECT_EQ(store.GetInt("CashMoney"), 500);
    EXPECT_EQ(store.GetInt("Lock Vehicle 3"), 1);
    // The committer only ever gets whole frames, so nothing is in the file yet.
    EXPECT_EQ(outside.Int("CashMoney"), std::nullopt);

    store.EndFrame();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(500));
    EXPECT_EQ(outside.Int("Lock Vehicle 3"), std::optional<std::int64_t>(1));

    store.SetInt("CashMoney", 400);
    EXPECT_EQ(store.GetInt("CashMoney"), 400);
    EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(500));
    EXPECT_TRUE(store.Flush()) << "Flush ends the open frame";
    EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(400));
}

// The file's -wal is read directly: every frame with writes, once the disk has kept up with it,
// must add exactly one commit record holding all of that frame's rows, and a frame without writes
// none.
TEST(PrefsStore, EachFrameIsOneTransaction) {
    struct Case {
        const char* name;
        std::vector<int> writesPerFrame;
    } cases[] = {
        {"a purchase", {2}},
        {"three purchases in three frames", {2, 2, 2}},
        {"a hundred writes in one frame", {100}},
        {"idle frames commit nothing", {2, 0, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        PrefsStore store;
        ASSERT_TRUE(store.Open(folder / "player.db"));
        OutsideReader outside(folder / "player.db");
        const int before = CountWalCommits(folder / "player.db-wal");

        int expectedCommits = 0;
        int frame = 0;
        for (int writes : c.writesPerFrame) {
            for (int i = 0; i < writes; ++i) store.SetInt("key " + std::to_string(i), frame * 1000 + i);
            ASSERT_EQ(store.Flush(), true);
            expectedCommits += writes > 0;
            ++frame;
        }
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(CountWalCommits(folder / "player.db-wal") - before, expectedCommits);
        // The last frame with writes is what the file holds.
        for (int f = frame - 1; f >= 0; --f) {
            if (c.writesPerFrame[f] == 0) continue;
            EXPECT_EQ(outside.Int("key 0"), std::optional<std::int64_t>(f * 1000));
            EXPECT_EQ(outside.Int("key " + std::to_string(c.writesPerFrame[f] - 1)),
                      std::optional<std::int64_t>(f * 1000 + c.writesPerFrame[f] - 1));
            break;
        }
    }
}

TEST(PrefsStore, KeysAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "x' OR '1'='1", "Robert'); DELETE FROM prefs; --", "\"quoted\"", "100% _like_",
        "?1", "a\\b", "", "Lock Vehicle 4", "İstanbul Şoförü ğüçö",
    };
    ScratchFolder folder;
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(folder / "player.db"));
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 1);
        store.EndFrame();
        store.DeleteKey("x' OR '1'='1");  // must delete that one row only
    }
    {
        OutsideReader outside(folder / "player.db");
        EXPECT_EQ(outside.QueryInt("SELECT count(*) FROM prefs"), std::optional<std::int64_t>(keys.size() - 1));
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "player.db"));
    EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Opened);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        int expected = keys[i] == "x' OR '1'='1" ? 0 : static_cast<int>(i) + 1;
        EXPECT_EQ(store.GetInt(keys[i]), expected) << "key [" << keys[i] << "]";
    }
    EXPECT_FALSE(store.HasKey("Lock Vehicle")) << "no prefix or pattern matching";
}

// A second connection holds the write lock, as a disk-full or I/O error would block commits: the
// failure is logged once, the frames are kept, and they land together once writing works again.
TEST(PrefsStore, FailedCommitIsLoggedAndRetriedNotDropped) {
    ScratchFolder folder;
    LogRecorder log;
    PrefsStore::Options options;
    options.busyTimeoutMs = 20;
    options.retryInterval = std::chrono::hours(1);  // only submits and flushes trigger a retry here
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "player.db", options));
    store.SetInt("CashMoney", 1000);
    ASSERT_TRUE(store.Flush());

    OutsideReader blocker(folder / "player.db");
    ASSERT_TRUE(blocker.Exec("BEGIN IMMEDIATE"));
    store.SetInt("CashMoney", 800);
    store.SetInt("Lock Vehicle 1", 1);
    store.EndFrame();
    store.SetInt("CashMoney", 600);
    store.SetInt("Lock Vehicle 2", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogType::Error, "Could not save"), 1) << "one line per failure streak";
    EXPECT_EQ(store.GetInt("CashMoney"), 600) << "memory keeps the writes";
    EXPECT_EQ(blocker.Int("CashMoney"), std::optional<std::int64_t>(1000));
    ASSERT_TRUE(blocker.Exec("ROLLBACK"));

    EXPECT_TRUE(store.Flush());
    OutsideReader outside(folder / "player.db");
    EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(600));
    EXPECT_EQ(outside.Int("Lock Vehicle 1"), std::optional<std::int64_t>(1));
    EXPECT_EQ(outside.Int("Lock Vehicle 2"), std::optional<std::int64_t>(1));
    EXPECT_EQ(log.Count(LogType::Log, "saved again"), 1);

    // Closing while writes still fail says what was lost instead of dropping it silently.
    ASSERT_TRUE(blocker.Exec("BEGIN IMMEDIATE"));
    store.SetInt("CashMoney", 1);
    store.Close();
    EXPECT_EQ(log.Count(LogType::Error, "unsaved"), 1);
    ASSERT_TRUE(blocker.Exec("ROLLBACK"));
    EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(600));
}

TEST(PrefsStore, UnusableFileRunsOnMemoryAndLogsOnce) {
    ScratchFolder folder;
    fs::create_directories(folder / "a folder");
    WriteBytes(folder / "a file", "keep me");
    const fs::path paths[] = {folder / "a folder", folder / "a file" / "player.db"};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        LogRecorder log;
        PrefsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::MemoryOnly);
        for (int frame = 0; frame < 10; ++frame) {
            store.SetInt("CashMoney", frame);
            store.EndFrame();
        }
        EXPECT_EQ(store.GetInt("CashMoney"), 9);
        EXPECT_FALSE(store.Flush()) << "nothing is durable";
        store.Close();
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(folder.NamesContaining(".damaged-").empty()) << "an unreachable file is not moved";
    }
    EXPECT_TRUE(fs::is_directory(folder / "a folder"));
    EXPECT_EQ(ReadBytes(folder / "a file"), "keep me");
}

// Frames that come faster than the disk commits are merged into one waiting batch, the newest
// value of each key winning: the disk is never more than the commit being written plus that
// batch behind, however many frames are submitted, and every frame still lands whole.
TEST(PrefsStore, FramesWaitingForTheDiskAreMergedNotQueued) {
    ScratchFolder folder;
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "player.db"));
    constexpr int kFrames = 3000;
    std::size_t mostBehind = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // A purchase every frame: the money and the counter must always agree on disk.
        store.SetInt("CashMoney", 1000000 - frame);
        store.SetInt("Frame", frame);
        store.EndFrame();
        mostBehind = std::max(mostBehind, store.CommitProgress().batchesBehind);
    }
    ASSERT_TRUE(store.Flush());
    const PrefsCommitter::Progress done = store.CommitProgress();
    EXPECT_LE(mostBehind, 2u) << "one commit being written and one waiting batch at most";
    EXPECT_EQ(done.committedFrames, static_cast<std::size_t>(kFrames));
    EXPECT_LT(done.commits, static_cast<std::size_t>(kFrames)) << "frames submitted meanwhile were merged";
    EXPECT_EQ(done.batchesBehind, 0u);
    OutsideReader outside(folder / "player.db");
    EXPECT_EQ(outside.Int("Frame"), std::optional<std::int64_t>(kFrames));
    EXPECT_EQ(outside.Int("CashMoney"), std::optional<std::int64_t>(1000000 - kFrames));
}
