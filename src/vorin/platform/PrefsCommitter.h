#pragma once
// The worker thread that writes the store's batches to SQLite, so the frame never waits for the
// disk. Batches are written in the order they were submitted, each as one transaction. A batch
// that fails (disk full, file locked) is kept and tried again, together with everything queued
// behind it, on the next submit or flush and at least once every retry interval.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "vorin/platform/PrefsBatch.h"
#include "vorin/platform/PrefsDatabase.h"

namespace vorin {

class PrefsCommitter {
public:
    PrefsCommitter(std::unique_ptr<PrefsDatabase> db, std::chrono::milliseconds retryInterval);
    ~PrefsCommitter();
    PrefsCommitter(const PrefsCommitter&) = delete;
    PrefsCommitter& operator=(const PrefsCommitter&) = delete;

    void Submit(PrefsBatch batch);
    // Blocks until everything submitted so far is committed (true) or an attempt made after this
    // call failed (false).
    bool WaitUntilCommitted();
    // Commits what is queued (one last try for a failing batch), stops the thread and hands the
    // connection back. allCommitted tells whether anything was left unsaved.
    std::unique_ptr<PrefsDatabase> Finish(bool& allCommitted);

private:
    void Run();

    std::unique_ptr<PrefsDatabase> db;
    const std::chrono::milliseconds retryInterval;

    std::mutex mutex;
    std::condition_variable wake;      // to the worker: new work, a flush, or stop
    std::condition_variable progress;  // to waiters: an attempt finished
    std::deque<PrefsBatch> queue;
    std::optional<PrefsBatch> failed;  // the batch whose last attempt failed (worker only)
    bool stopping = false;
    bool running = true;  // false once the worker has left its loop
    bool kicked = false;  // a submit or flush asks a failing worker to retry now
    std::size_t submittedFrames = 0;
    std::size_t committedFrames = 0;
    std::uint64_t attemptsStarted = 0;
    std::uint64_t lastFailedAttempt = 0;  // number of the last attempt that failed, 0 if none
    std::thread worker;
};

}  // namespace vorin
