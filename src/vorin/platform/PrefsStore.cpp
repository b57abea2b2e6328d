/*
 * Serves reads from a map in memory and passes writes on to a background committer. Open gets a
 * connection from PrefsRecovery, loads the map through it and then gives the connection away to
 * the committer; Close gets it back for one last backup. A write changes the map at once and is
 * also noted in pending, which EndFrame hands over as one batch. Without a committer the map still
 * works, but nothing is noted or saved.
 */
#include "vorin/platform/PrefsStore.h"

#include <string>
#include <utility>

#include "vorin/core/Log.h"
#include "vorin/platform/PrefsCommitter.h"

namespace vorin {

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& file) { return Open(file, Options{}); }

bool PrefsStore::Open(const std::filesystem::path& file, const Options& options) {
    Close();
    PrefsOpenResult opened = PrefsRecovery::OpenOrRecover(file, options.busyTimeoutMs);
    outcome = opened.outcome;
    keptDamagedFile = std::move(opened.keptAs);
    // The outcome is MemoryOnly here and the map stays empty; sets and gets go on working without
    // a committer.
    if (!opened.db) return false;

    int skipped = 0;
    std::string error;
    if (!opened.db->LoadAll(values, skipped, error)) {
        // It passed its check a moment ago, so this is I/O trouble: do not risk writing over it.
        Log::Error("Cannot read the player database " + file.string() + " (" + error +
                   "). The game keeps running, but this session's progress will not be saved.");
        values.clear();
        outcome = PrefsOpenOutcome::MemoryOnly;
        return false;
    }
    if (skipped > 0) {
        Log::Warning("Skipped " + std::to_string(skipped) + " entries of unknown type in " + file.string() + ".");
    }
    // The first backup of the session is the committer's first job, so opening costs the frame
    // no fsync of its own.
    // A backup that is there but could not be restored is not replaced by this empty store.
    std::error_code ec;
    // Only StartedEmpty with a backup file still in place gives false; after a restore that moved
    // the bad backup aside, the name is free and this is true.
    const bool backupFirst =
        outcome != PrefsOpenOutcome::StartedEmpty || !std::filesystem::exists(PrefsRecovery::BackupFileFor(file), ec);
    committer = std::make_unique<PrefsCommitter>(
        std::move(opened.db), PrefsCommitter::Timing{options.retryInterval, options.backupInterval}, backupFirst);
    return true;
}

// Finish hands the connection back, so the backup runs on this thread, after the committer is
// gone. It is skipped when some batch did not commit, leaving the earlier backup alone.
void PrefsStore::Close() {
    if (committer) {
        if (!pending.Empty()) committer->Submit(std::exchange(pending, PrefsBatch{}));
        bool allCommitted = false;
        std::unique_ptr<PrefsDatabase> db = committer->Finish(allCommitted);
        committer.reset();
        // A backup at exit as well as at start: damage between two runs then costs nothing.
        if (allCommitted && db) PrefsRecovery::Backup(*db);
    }
    values.clear();
    pending = PrefsBatch{};
    outcome = PrefsOpenOutcome::Closed;
    keptDamagedFile.clear();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.kind != PrefKind::Int) return defaultValue;
    return it->second.intValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || it->second.kind != PrefKind::Float) return defaultValue;
    return it->second.floatValue;
}

bool PrefsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, PrefValue::FromInt(value)); }

void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, PrefValue::FromFloat(value)); }

// The string is built only for a new key. A value equal to the stored one is still noted in
// pending: nothing is compared.
void PrefsStore::Set(std::string_view key, PrefValue value) {
    if (auto it = values.find(key); it != values.end()) {
        it->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
    if (committer) pending.Set(key, value);
}

void PrefsStore::DeleteKey(std::string_view key) {
    // Deleting a key that is not in the map adds nothing to the batch.
    if (auto it = values.find(key); it != values.end()) {
        values.erase(it);
        if (committer) pending.Delete(key);
    }
}

void PrefsStore::DeleteAll() {
    values.clear();
    if (committer) pending.ClearAll();
}

void PrefsStore::EndFrame() {
    if (committer && !pending.Empty()) committer->Submit(std::exchange(pending, PrefsBatch{}));
}

// Ending the frame first matters: the committer can only wait for batches it was given, not for
// what is still in pending.
bool PrefsStore::Flush() {
    EndFrame();
    return committer && committer->WaitUntilCommitted();
}

void PrefsStore::BackupSoon() {
    if (!committer) return;
    EndFrame();
    committer->RequestBackup();
}

bool PrefsStore::WaitUntilBackedUp() { return committer && committer->WaitUntilBackedUp(); }

PrefsCommitter::Progress PrefsStore::CommitProgress() const {
    return committer ? committer->CurrentProgress() : PrefsCommitter::Progress{};
}

bool PrefsStore::Saving() const { return committer && !committer->CurrentProgress().failing; }

}  // namespace vorin
