#include "vorin/platform/PrefsCommitter.h"

#include <string>
#include <utility>

#include "vorin/core/Log.h"

namespace vorin {

PrefsCommitter::PrefsCommitter(std::unique_ptr<PrefsDatabase> db, std::chrono::milliseconds retryInterval)
    : db(std::move(db)), retryInterval(retryInterval) {
    worker = std::thread([this] { Run(); });
}

PrefsCommitter::~PrefsCommitter() {
    bool ignored = false;
    Finish(ignored);
}

void PrefsCommitter::Submit(PrefsBatch batch) {
    std::size_t frames = batch.Frames();
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(batch));
        submittedFrames += frames;
        kicked = true;
    }
    wake.notify_one();
}

bool PrefsCommitter::WaitUntilCommitted() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!running) return committedFrames >= submittedFrames;
    const std::size_t target = submittedFrames;
    const std::uint64_t after = attemptsStarted;
    kicked = true;
    wake.notify_one();
    progress.wait(lock, [&] { return committedFrames >= target || lastFailedAttempt > after || !running; });
    return committedFrames >= target;
}

std::unique_ptr<PrefsDatabase> PrefsCommitter::Finish(bool& allCommitted) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(mutex);
    allCommitted = committedFrames >= submittedFrames;
    return std::move(db);
}

void PrefsCommitter::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    int failureStreak = 0;
    for (;;) {
        if (failed) {
            // Back off between attempts so a full disk is not hammered every frame.
            wake.wait_for(lock, retryInterval, [&] { return kicked || stopping; });
        } else {
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (queue.empty()) break;  // stopping with nothing left
        }
        kicked = false;

        // Retrying merges everything queued behind the failed batch, which keeps the order and
        // keeps each frame's writes together (one transaction may then hold several frames).
        PrefsBatch batch;
        if (failed) {
            batch = std::move(*failed);
            failed.reset();
        } else {
            batch = std::move(queue.front());
            queue.pop_front();
        }
        if (failureStreak > 0) {
            while (!queue.empty()) {
                batch.Absorb(std::move(queue.front()));
                queue.pop_front();
            }
        }
        const bool lastChance = stopping;
        const std::uint64_t attempt = ++attemptsStarted;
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
        if (ok) {
            committedFrames += batch.Frames();
            failureStreak = 0;
        } else {
            ++failureStreak;
            lastFailedAttempt = attempt;
            failed = std::move(batch);
        }
        progress.notify_all();
        if (!ok && lastChance) break;
    }
    running = false;
    progress.notify_all();
}

}  // namespace vorin
