#pragma once
// The worker thread that writes the store's batches to SQLite, so the frame never waits for the
// disk. Frames submitted while a commit is running are merged into one waiting batch (the newest
// value of each key wins), so the disk is never more than the commit in progress plus that one
// batch behind the game, however slow the disk is: a slow fsync costs frames merged into one
// transaction, never a growing queue. A batch that fails (disk full, file locked) is kept and
// tried again, together with everything submitted after it, on the next submit or flush and at
// least once every retry interval.
//
// The same thread refreshes the backup file, between commits: at start, when asked (a purchase),
// and at most once per backup interval while there are new commits.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "vorin/platform/PrefsBatch.h"
#include "vorin/platform/PrefsDatabase.h"

namespace vorin {

class PrefsCommitter {
public:
    struct Timing {
        std::chrono::milliseconds retryInterval{1000};
        std::chrono::milliseconds backupInterval{std::chrono::minutes(3)};
    };
    // How far the disk is behind the game.
    struct Progress {
        std::size_t submittedFrames = 0;
        std::size_t committedFrames = 0;
        std::size_t batchesBehind = 0;  // the batch being written (if any) plus the waiting one (if any)
        std::size_t commits = 0;        // transactions written so far
        std::size_t backups = 0;        // backups written so far
        bool failing = false;           // the last attempt failed
    };

    PrefsCommitter(std::unique_ptr<PrefsDatabase> db, Timing timing, bool backupFirst);
    ~PrefsCommitter();
    PrefsCommitter(const PrefsCommitter&) = delete;
    PrefsCommitter& operator=(const PrefsCommitter&) = delete;

    void Submit(PrefsBatch batch);
    // Blocks until everything submitted so far is committed (true) or an attempt made after this
    // call failed (false).
    bool WaitUntilCommitted();
    // Asks for a backup once what is submitted now is committed.
    void RequestBackup();
    // Blocks until no backup is asked for or running. True when the last one succeeded.
    bool WaitUntilBackedUp();
    Progress CurrentProgress();
    // Commits what is waiting (one last try for a failing batch), backs the file up when all of
    // it was saved, stops the thread and hands the connection back. allCommitted tells whether
    // anything was left unsaved.
    std::unique_ptr<PrefsDatabase> Finish(bool& allCommitted);

private:
    void Run();
    bool BackupDue(std::chrono::steady_clock::time_point now) const;

    std::unique_ptr<PrefsDatabase> db;
    const Timing timing;

    std::mutex mutex;
    std::condition_variable wake;      // to the worker: new work, a flush, a backup, or stop
    std::condition_variable progress;  // to waiters: an attempt or a backup finished
    std::optional<PrefsBatch> waiting;  // every frame submitted since the last commit started
    std::optional<PrefsBatch> failed;   // the batch whose last attempt failed (worker only)
    bool writing = false;               // a commit is running now
    bool stopping = false;
    bool running = true;  // false once the worker has left its loop
    bool kicked = false;  // a submit or flush asks a failing worker to retry now
    bool backupWanted = false;
    bool backingUp = false;
    bool lastBackupOk = true;
    bool committedSinceBackup = false;
    std::chrono::steady_clock::time_point lastBackup;
    std::size_t submittedFrames = 0;
    std::size_t committedFrames = 0;
    std::size_t commits = 0;
    std::size_t backups = 0;
    std::uint64_t attemptsStarted = 0;
    std::uint64_t lastFailedAttempt = 0;  // number of the last attempt that failed, 0 if none
    std::thread worker;
};

}  // namespace vorin
