#pragma once
// The player-preference store: integer and float values by string key, all held in memory.
// Reads never touch the disk; writes are visible at once and collected per frame. EndFrame hands
// the frame's writes to the committer thread as one batch, which SQLite writes as one transaction,
// so two writes of one frame (a purchase's money and its unlock flag) are saved together or not at
// all. Flush waits until everything written so far is on disk.
//
// A key holds one type. GetInt of a key stored as a float returns the default, and so does
// GetFloat of a key stored as an int; HasKey is true for either. Writing the other type replaces
// the value and its type.
//
// Call from one thread (the game's main thread); the committer works on its own copies.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "vorin/platform/PrefValue.h"
#include "vorin/platform/PrefsBatch.h"
#include "vorin/platform/PrefsCommitter.h"
#include "vorin/platform/PrefsRecovery.h"

namespace vorin {

class PrefsStore {
public:
    struct Options {
        int busyTimeoutMs = 1000;                             // how long a commit waits for a locked file
        std::chrono::milliseconds retryInterval{1000};        // between attempts after a failed commit
        std::chrono::milliseconds backupInterval{std::chrono::minutes(3)};  // at most this long between backups
    };

    PrefsStore();
    ~PrefsStore();  // Close()
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens file (recovering a damaged one), loads every value and starts the committer. Returns
    // true when the store is backed by the file; false means it runs on memory only this session
    // (already logged). Closes a store that is open first.
    bool Open(const std::filesystem::path& file);
    bool Open(const std::filesystem::path& file, const Options& options);
    // Commits everything written, including the current frame, waits for it, backs the file up
    // and empties the store.
    void Close();

    bool IsOpen() const { return outcome != PrefsOpenOutcome::Closed; }
    bool IsPersistent() const { return committer != nullptr; }
    PrefsOpenOutcome Outcome() const { return outcome; }
    // Where Open moved a damaged file; empty when it did not.
    const std::filesystem::path& KeptDamagedFile() const { return keptDamagedFile; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Once per frame, at its end: the frame's writes, if any, go to the committer as one batch.
    void EndFrame();
    // EndFrame, then waits until everything is committed. True when it all reached the disk.
    bool Flush();
    // A moment worth keeping (a purchase): the backup is refreshed, off this thread, once this
    // frame is committed.
    void BackupSoon();
    // Waits until a backup asked for (or the one every open makes) is written. True when it was.
    bool WaitUntilBackedUp();
    // How far the disk is behind; all zero for a store that is not persistent.
    PrefsCommitter::Progress CommitProgress() const;
    // True while writes reach the disk: persistent, and the last commit did not fail.
    bool Saving() const;

private:
    void Set(std::string_view key, PrefValue value);

    PrefKeyMap<PrefValue> values;
    PrefsBatch pending;  // this frame's writes
    std::unique_ptr<PrefsCommitter> committer;
    PrefsOpenOutcome outcome = PrefsOpenOutcome::Closed;
    std::filesystem::path keptDamagedFile;
};

}  // namespace vorin
