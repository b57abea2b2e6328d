/*
 * Damages, deletes or edits a preferences file behind the store's back and checks what
 * PrefsStore::Open does about it. WriteProgress makes a good file and its backup, a Damage spoils
 * the file, and ExpectProgress confirms that the restored store holds the original values. Open
 * reports its path through Outcome: opened, created, restored from the backup or started empty.
 * The last tests check when the backup itself is renewed; that happens in the background, so they
 * wait for it before reading. Each case works in its own ScratchFolder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PrefsTestSupport.h"
#include "vorin/platform/PrefsStore.h"

using namespace vorin;
using namespace prefs_test;

namespace {

// Enough filler that the file spans many pages, so cutting it in half loses real rows.
constexpr int kFillerKeys = 400;

// Leaves both player.db and player.db.backup behind, since Close makes the backup; the tests rely
// on finding the two. It returns void because ASSERT_TRUE needs that, and a failure here ends only
// this helper, not the calling test.
void WriteProgress(const fs::path& file) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("CashMoney", 12345);
    store.SetInt("Lock Vehicle 2", 1);
    store.SetFloat("Volume", 0.75f);
    for (int i = 0; i < kFillerKeys; ++i) store.SetInt("Mission Best Time " + std::to_string(i), i);
    store.Close();  // commits, and backs the file up
}

// The values must match those in WriteProgress. The last filler key, 399, is checked as well as
// the first few, so a store restored only in part is noticed.
void ExpectProgress(const PrefsStore& store) {
    EXPECT_EQ(store.GetInt("CashMoney"), 12345);
    EXPECT_EQ(store.GetInt("Lock Vehicle 2"), 1);
    EXPECT_EQ(store.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store.GetInt("Mission Best Time " + std::to_string(kFillerKeys - 1)), kFillerKeys - 1);
}

// The fixed seed gives the same bytes on each run, so a failing case can be repeated.
std::string RandomBytes(std::size_t n) {
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    return bytes;
}

// Removes the old file first, so the SQL runs in a new database and not beside the tables already
// there.
void MakeDatabase(const fs::path& file, const char* sql) {
    fs::remove(file);
    OutsideReader db(file);
    ASSERT_TRUE(db.Exec(sql)) << db.lastError;
}

// One way to spoil a closed preferences file; the name labels the case in the test output.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The order matters: WithoutUsableBackupTheStoreStartsEmpty picks entries by index (0 random
// bytes, 1 truncated, 6 foreign database), so add new ones at the end or adjust those indices.
const Damage kDamages[] = {
    {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192)); }},
    {"truncated database", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"pages overwritten behind an intact header",
     [](const fs::path& f) {
         // SQLite's file header is the first 100 bytes. They stay as they are and everything after
         // them is replaced by noise of the same length, so neither the header nor the file size
         // gives the damage away.
         std::string bytes = ReadBytes(f);
         std::string noise = RandomBytes(bytes.size());
         bytes.replace(100, bytes.size() - 100, noise, 100, bytes.size() - 100);
         WriteBytes(f, bytes);
     }},
    {"zeroed", [](const fs::path& f) { WriteBytes(f, std::string(fs::file_size(f), '\0')); }},
    {"empty", [](const fs::path& f) { WriteBytes(f, ""); }},
    {"a text file", [](const fs::path& f) { WriteBytes(f, "this is not a database\n"); }},
    {"a database of something else", [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"); }},
    {"our table name with other columns", [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"); }},
};

}  // namespace

TEST(PrefsRecovery, DamagedFileIsKeptAsideAndTheBackupRestored) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        ScratchFolder folder;
        const fs::path file = folder / "player.db";
        WriteProgress(file);
        // Without this backup the restore below would have nothing to work from.
        ASSERT_TRUE(fs::exists(folder / "player.db.backup"));
        damage.apply(file);
        // Read before Open, which moves the damaged file aside and puts the restored one in its
        // place.
        const std::string damagedBytes = ReadBytes(file);

        LogRecorder log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::RestoredFromBackup);
        ExpectProgress(store);

        ASSERT_FALSE(store.KeptDamagedFile().empty());
        EXPECT_EQ(store.KeptDamagedFile().parent_path(), folder.path);
        const std::string kept = ReadBytes(store.KeptDamagedFile());
        // Compared as a bool so that a mismatch prints two sizes and not kilobytes of binary data.
        EXPECT_TRUE(kept == damagedBytes) << "kept exactly as found: " << kept.size() << " bytes kept, "
                                          << damagedBytes.size() << " found";
        EXPECT_EQ(folder.NamesContaining(".damaged-").size(), 1u);
        EXPECT_EQ(log.Count(LogType::Error, "is damaged"), 1);
        EXPECT_EQ(log.Count(LogType::Error, store.KeptDamagedFile().filename().string()), 1)
            << "the log line says where the file went";

        // The restored file is a working store again.
        store.SetInt("CashMoney", 99);
        store.Close();
        // The second open must report Opened: the recovery is finished, and the new value is not
        // replaced by the backup's again.
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Opened);
        EXPECT_EQ(store.GetInt("CashMoney"), 99);
    }
}

TEST(PrefsRecovery, WithoutUsableBackupTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        bool backupDamaged;  // false: no backup at all
        int damage;          // index into kDamages
    } cases[] = {
        {"no backup, random bytes", false, 0},
        {"no backup, foreign database", false, 6},
        {"damaged backup, truncated file", true, 1},
    };
    // Every case begins with a good file and backup, then loses both: the backup is deleted or
    // overwritten with text, and the file is damaged through kDamages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path file = folder / "player.db";
        const fs::path backup = folder / "player.db.backup";
        WriteProgress(file);
        if (c.backupDamaged) {
            WriteBytes(backup, "garbage");
        } else {
            // WriteProgress always leaves a backup, so the cases without one have to delete it.
            fs::remove(backup);
        }
        kDamages[c.damage].apply(file);

        LogRecorder log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::StartedEmpty);
        EXPECT_FALSE(store.HasKey("CashMoney"));
        EXPECT_TRUE(fs::exists(store.KeptDamagedFile()));
        EXPECT_EQ(log.Count(LogType::Error, "empty store"), 1);
        if (c.backupDamaged) {
            // The full prefix tells the backup's kept copy from that of player.db, which also has
            // ".damaged-" in its name.
            EXPECT_EQ(folder.NamesContaining("player.db.backup.damaged-").size(), 1u) << "the bad backup is kept too";
        }

        store.SetInt("CashMoney", 7);
        store.Close();
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Opened);
        EXPECT_EQ(store.GetInt("CashMoney"), 7);
    }
}

// With no backup an empty file has nothing to lose: it simply becomes a new store.
TEST(PrefsRecovery, EmptyFileWithoutBackupBecomesANewStore) {
    ScratchFolder folder;
    WriteBytes(folder / "player.db", "");
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "player.db"));
    // Created, not StartedEmpty, and no copy is kept. The same empty file with a backup beside it
    // counts as damage and is restored, as the "empty" entry of kDamages shows.
    EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Created);
    EXPECT_TRUE(folder.NamesContaining(".damaged-").empty());
    store.SetInt("CashMoney", 3);
    store.Close();
    ASSERT_TRUE(store.Open(folder / "player.db"));
    EXPECT_EQ(store.GetInt("CashMoney"), 3);
}

TEST(PrefsRecovery, MissingFileIsRestoredFromTheBackup) {
    struct Case {
        const char* name;
        bool leftoverLog;  // a -wal without its database, which must not be replayed
    } cases[] = {{"file gone", false}, {"file gone, its log left behind", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path file = folder / "player.db";
        WriteProgress(file);
        fs::remove(file);
        // Random bytes stand in for the write-ahead log that SQLite keeps beside a database under
        // the -wal suffix.
        if (c.leftoverLog) WriteBytes(folder / "player.db-wal", RandomBytes(5000));

        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::RestoredFromBackup);
        ExpectProgress(store);
        // The stray log is kept aside under a damaged name; when only the database is gone there
        // is nothing to keep, so the count is 0.
        EXPECT_EQ(folder.NamesContaining("player.db.damaged-").size(), c.leftoverLog ? 1u : 0u);
    }
}

// The backup is refreshed after every clean open, so it holds the file's values even when the last
// run never closed (the game was killed).
TEST(PrefsRecovery, CleanOpenRefreshesTheBackup) {
    ScratchFolder folder;
    const fs::path file = folder / "player.db";
    WriteProgress(file);
    {
        // As if a run had committed this and then been killed before its exit backup.
        OutsideReader outside(file);
        // Only the database changes. The backup still holds 12345 from WriteProgress, so reading
        // 777 from it later proves that this open renewed it.
        ASSERT_TRUE(outside.Exec("UPDATE prefs SET ivalue = 777 WHERE key = 'CashMoney'"));
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.Outcome(), PrefsOpenOutcome::Opened);
    // Open may return before the backup is taken, so reading the backup without waiting could
    // still find the old value.
    ASSERT_TRUE(store.WaitUntilBackedUp()) << "the committer backs up after every open";
    OutsideReader backup(folder / "player.db.backup");
    EXPECT_EQ(backup.QuickCheck(), "ok");
    EXPECT_EQ(backup.Int("CashMoney"), std::optional<std::int64_t>(777));
}

// During play the backup follows the file: after a purchase asks for it, and at most one backup
// interval after other commits, so a file damaged mid-session costs minutes, not the session.
TEST(PrefsRecovery, BackupFollowsPlayAfterPurchasesAndOnATimer) {
    // The intervals keep the two triggers apart: an hour is far too long for the timer to fire
    // during the purchase case, and the 30 ms case never calls BackupSoon.
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        bool purchase;
    } cases[] = {
        {"a purchase asks for one", std::chrono::hours(1), true},
        {"the timer takes one after other commits", std::chrono::milliseconds(30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path file = folder / "player.db";
        PrefsStore::Options options;
        options.backupInterval = c.interval;
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(file, options));
            // The backup that follows the open must be over before the count is taken, or it would
            // pass for the one under test.
            ASSERT_TRUE(store.WaitUntilBackedUp());
            const std::size_t before = store.CommitProgress().backups;
            store.SetInt("CashMoney", 4321);
            store.SetInt("Lock Vehicle 3", 1);
            if (c.purchase) {
                store.BackupSoon();
                ASSERT_TRUE(store.WaitUntilBackedUp());
            } else {
                ASSERT_TRUE(store.Flush());
                // Polls up to 500 times with 10 ms between, about five seconds, so a slow machine
                // has time while a normal run leaves as soon as the count moves.
                for (int i = 0; i < 500 && store.CommitProgress().backups == before; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_EQ(store.CommitProgress().backups, before + 1);
            // Read while the store is still open, so the values cannot come from the backup that
            // Close makes.
            OutsideReader backup(folder / "player.db.backup");
            EXPECT_EQ(backup.QuickCheck(), "ok");
            EXPECT_EQ(backup.Int("CashMoney"), std::optional<std::int64_t>(4321));
            EXPECT_EQ(backup.Int("Lock Vehicle 3"), std::optional<std::int64_t>(1));
        }
    }
}
