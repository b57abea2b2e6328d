/*
 * Saves preference batches on one worker thread, so callers only merge memory under a mutex and
 * leave the SQLite writes to it. A batch goes from Submit into `waiting`, then into a local of
 * Run, and after a failed write into `failed`, to be joined by whatever was submitted since.
 * Callers signal `wake`, the worker answers on `progress`, and the mutex is released around each
 * write and backup. Finish ends the thread and gives the connection away, so it has to come last.
 */
#include "vorin/platform/PrefsCommitter.h"

#include <string>
#include <utility>

#include "vorin/core/Log.h"
#include "vorin/platform/PrefsRecovery.h"

namespace vorin {

PrefsCommitter::PrefsCommitter(std::unique_ptr<PrefsDatabase> db, Timing timing, bool backupFirst)
    : db(std::move(db)), timing(timing), backupWanted(backupFirst), lastBackup(std::chrono::steady_clock::now()) {
    // Started in the body, once the fields Run reads are initialised.
    worker = std::thread([this] { Run(); });
}

PrefsCommitter::~PrefsCommitter() {
    bool ignored = false;
    // The returned connection is a temporary and is destroyed here. After an earlier Finish there
    // is no thread left to join and `db` is already null.
    Finish(ignored);
}

void PrefsCommitter::Submit(PrefsBatch batch) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        submittedFrames += batch.Frames();
        if (waiting) {
            waiting->Absorb(std::move(batch));
        } else {
            waiting = std::move(batch);
        }
        // Cuts short the retry pause of a failing worker; a healthy one wakes because `waiting` is
        // set.
        kicked = true;
    }
    wake.notify_one();
}

bool PrefsCommitter::WaitUntilCommitted() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!running) return committedFrames >= submittedFrames;
    const std::size_t target = submittedFrames;
    // If attempt 4 is running now, its failure does not end this wait: it may lack the newest
    // frames. Failure of attempt 5, which takes them along, does.
    const std::uint64_t after = attemptsStarted;
    kicked = true;
    wake.notify_one();
    progress.wait(lock, [&] { return committedFrames >= target || lastFailedAttempt > after || !running; });
    return committedFrames >= target;
}

void PrefsCommitter::RequestBackup() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        backupWanted = true;
    }
    wake.notify_one();
}

bool PrefsCommitter::WaitUntilBackedUp() {
    std::unique_lock<std::mutex> lock(mutex);
    const std::uint64_t after = attemptsStarted;
    progress.wait(lock, [&] { return (!backupWanted && !backingUp) || lastFailedAttempt > after || !running; });
    return !backupWanted && !backingUp && lastBackupOk;
}

PrefsCommitter::Progress PrefsCommitter::CurrentProgress() {
    std::lock_guard<std::mutex> lock(mutex);
    Progress p;
    p.submittedFrames = submittedFrames;
    p.committedFrames = committedFrames;
    // A failed batch with newer frames waiting counts as 2, although the next attempt writes them
    // as one.
    p.batchesBehind = (writing ? 1u : 0u) + (waiting ? 1u : 0u) + (failed && !writing ? 1u : 0u);
    p.commits = commits;
    p.backups = backups;
    p.failing = lastFailedAttempt > 0 && failed.has_value();
    return p;
}

std::unique_ptr<PrefsDatabase> PrefsCommitter::Finish(bool& allCommitted) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    // Joined without holding the mutex, which the worker needs to leave its loop.
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(mutex);
    allCommitted = committedFrames >= submittedFrames;
    return std::move(db);
}

bool PrefsCommitter::BackupDue(std::chrono::steady_clock::time_point now) const {
    return backupWanted || (committedSinceBackup && now - lastBackup >= timing.backupInterval);
}

void PrefsCommitter::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    int failureStreak = 0;
    for (;;) {
        if (failed) {
            // Back off between attempts so a full disk is not hammered every frame.
            wake.wait_for(lock, timing.retryInterval, [&] { return kicked || stopping; });
        } else if (committedSinceBackup && !backupWanted) {
            wake.wait_until(lock, lastBackup + timing.backupInterval,
                            [&] { return stopping || waiting || backupWanted; });
        } else {
            wake.wait(lock, [&] { return stopping || waiting || backupWanted; });
        }
        // Cleared only after the wait, so a kick that arrives during a write survives it and a
        // failed write is retried at once.
        kicked = false;

        if (failed || waiting) {
            // A retry takes everything submitted since the failed batch along, which keeps the
            // order and keeps each frame's writes together.
            PrefsBatch batch;
            if (failed) {
                batch = std::move(*failed);
                failed.reset();
                // If the failed frame set a key to 5 and two later frames left it at 7, the batch
                // holds 7 and counts 3 frames.
                if (waiting) batch.Absorb(std::move(*waiting));
            } else {
                batch = std::move(*waiting);
            }
            // A moved-from optional still holds a value; without the reset the same frames would
            // be taken and counted again.
            waiting.reset();
            const bool lastChance = stopping;
            const std::uint64_t attempt = ++attemptsStarted;
            writing = true;
            lock.unlock();

            std::string error;
            bool ok = db->Write(batch, error);
            if (ok && failureStreak > 0) {
                Log::Info("The player's progress is being saved again after " + std::to_string(failureStreak) +
                          " failed attempts.");
            } else if (!ok && failureStreak == 0) {
                Log::Error("Could not save the player's progress to " + db->File().string() + " (" + error +
                           "). The changes are kept and saving is retried.");
            }
            if (!ok && lastChance) {
                Log::Error("Closing the player database with the changes of " + std::to_string(batch.Frames()) +
                           (batch.Frames() == 1 ? " frame" : " frames") + " unsaved (" + error + ").");
            }

            lock.lock();
            writing = false;
            if (ok) {
                committedFrames += batch.Frames();
                ++commits;
                committedSinceBackup = true;
                failureStreak = 0;
            } else {
                ++failureStreak;
                lastFailedAttempt = attempt;
                // Write took the batch by const reference, so it is still whole here.
                failed = std::move(batch);
            }
            progress.notify_all();
            if (!ok && lastChance) break;
        }

        // Backups are taken between commits, of everything committed so far; one that is due goes
        // before the next commit even when the game writes every frame. Closing makes its own.
        const auto now = std::chrono::steady_clock::now();
        if (!failed && !stopping && BackupDue(now)) {
            // Both flags change under one hold of the mutex, so WaitUntilBackedUp cannot find them
            // both false before the copy is made.
            backupWanted = false;
            backingUp = true;
            lock.unlock();
            const bool ok = PrefsRecovery::Backup(*db);
            lock.lock();
            backingUp = false;
            lastBackupOk = ok;
            lastBackup = std::chrono::steady_clock::now();
            // Commits run on this same thread, so none can have slipped in during the copy.
            committedSinceBackup = false;
            ++backups;
            progress.notify_all();
        }
        // Frames submitted during the last write are still in `waiting` and get another round
        // first.
        if (stopping && !waiting && !failed) break;
    }
    running = false;
    progress.notify_all();
}

}  // namespace vorin
