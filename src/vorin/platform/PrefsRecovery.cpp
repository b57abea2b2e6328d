/*
 * Gives the caller either a working database connection or a result that says nothing can be
 * saved. OpenOrRecover drives the rest: it lets PrefsDatabase judge the file, renames a bad one
 * out of the way, puts a checked copy of the backup in its place, or else falls back on an empty
 * store. Backup goes the other way, from a live connection to the backup file. No state is kept
 * between calls; decisions rest on which files exist and what a look inside them finds.
 */
#include "vorin/platform/PrefsRecovery.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "vorin/core/Log.h"
#include "vorin/platform/DurableFile.h"

namespace vorin {
namespace fs = std::filesystem;
namespace {

constexpr const char* kLogSuffixes[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Whole seconds only, so two calls in one second give the same text; MoveAside adds a number for
// that case. The result has 15 characters and fits the buffer with its terminator.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

void RemoveWithLogs(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kLogSuffixes) fs::remove(WithSuffix(file, suffix), ec);
}

// The empty result carries a null db and, by its default, the MemoryOnly outcome, so callers can
// return it as it is.
PrefsOpenResult MemoryOnly(const fs::path& file, const std::string& reason) {
    Log::Error("Cannot use the player database " + file.string() + " (" + reason +
               "). The game keeps running, but this session's progress will not be saved.");
    return {};
}

}  // namespace

const char* PrefsOpenOutcomeName(PrefsOpenOutcome outcome) {
    switch (outcome) {
        case PrefsOpenOutcome::Closed: return "closed";
        case PrefsOpenOutcome::Opened: return "opened";
        case PrefsOpenOutcome::Created: return "created";
        case PrefsOpenOutcome::RestoredFromBackup: return "restored from backup";
        case PrefsOpenOutcome::StartedEmpty: return "started empty";
        case PrefsOpenOutcome::MemoryOnly: return "memory only";
    }
    return "unknown";
}

fs::path PrefsRecovery::BackupFileFor(const fs::path& file) { return WithSuffix(file, ".backup"); }

fs::path PrefsRecovery::MoveAside(const fs::path& file, std::string& error) {
    std::string stem = file.string() + ".damaged-" + UtcStamp();
    fs::path target = stem;
    // fs::rename replaces an existing target, so a name already taken by a kept database or its
    // -wal must be passed over. The first collision gives the ending -2, the next -3.
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) target = stem + "-" + std::to_string(n);

    // The database first: should we stop halfway, a -wal left without its database is itself
    // moved aside on the next open rather than replayed into another file.
    std::error_code ec;
    bool movedAny = false;
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        fs::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            error = "cannot rename " + from.string() + ": " + ec.message();
            return {};
        }
        movedAny = true;
    }
    if (!movedAny) {
        error = "nothing to move";
        return {};
    }
    std::string syncError;
    DurableFile::SyncFolderOf(file, syncError);  // a lost rename only repeats the recovery
    return target;
}

// Works on a copy because opening may write to a database, for instance to switch it to WAL; the
// backup itself is only copied or renamed. The steps before Replace leave file alone.
bool PrefsRecovery::RestoreBackup(const fs::path& file, int busyTimeoutMs) {
    const fs::path backup = BackupFileFor(file);
    const fs::path temp = WithSuffix(file, ".restore");
    // Logs left by an interrupted restore would be taken by SQLite as belonging to the new copy.
    RemoveWithLogs(temp);

    std::error_code ec;
    fs::copy_file(backup, temp, fs::copy_options::overwrite_existing, ec);
    std::string error;
    // The copy is synced before it is renamed into place, or a power cut could leave the final
    // name on incomplete data. Sync is skipped when the copy failed, which is why the message
    // picks between ec and error.
    if (ec || !DurableFile::Sync(temp, error)) {
        Log::Error("Cannot read the player database backup " + backup.string() + " (" +
                   (ec ? ec.message() : error) + ").");
        RemoveWithLogs(temp);
        return false;
    }

    PrefsDatabase::OpenResult check = PrefsDatabase::Open(temp, busyTimeoutMs);
    // A Blank copy opens without complaint but would restore nothing, so only Ready will do.
    bool usable = check.state == PrefsFileState::Ready;
    std::string reason = check.state == PrefsFileState::Blank ? "it holds no store" : check.reason;
    check.db.reset();
    if (!usable) {
        RemoveWithLogs(temp);
        // Renaming the backup frees its name: PrefsStore::Open then finds none and lets the new
        // store make a fresh one.
        fs::path keptAs = MoveAside(backup, error);
        Log::Error("The player database backup " + backup.string() + " is unusable too (" + reason + ")" +
                   (keptAs.empty() ? std::string(".") : "; it was kept as " + keptAs.filename().string() + "."));
        return false;
    }
    if (!DurableFile::Replace(temp, file, error)) {
        Log::Error("Cannot put the player database backup in place: " + error + ".");
        RemoveWithLogs(temp);
        return false;
    }
    return true;
}

bool PrefsRecovery::Backup(PrefsDatabase& db) {
    std::string error;
    if (!db.Check(error)) {
        // Never replace a good backup with a copy of a bad file.
        Log::Error("The player database " + db.File().string() + " failed its check (" + error +
                   "); its backup was left as it was.");
        return false;
    }
    if (!db.BackupTo(BackupFileFor(db.File()), error)) {
        Log::Warning("Could not back up the player database: " + error + ".");
        return false;
    }
    return true;
}

PrefsOpenResult PrefsRecovery::OpenOrRecover(const fs::path& file, int busyTimeoutMs) {
    const fs::path backup = BackupFileFor(file);
    const std::string name = file.filename().string();
    bool restored = false;
    std::string error;

    // Must be looked at before PrefsDatabase::Open, which creates a missing file and would hide
    // that it was gone.
    if (!Exists(file)) {
        // A -wal whose database is gone would be replayed into whatever file takes the name next.
        if (Exists(WithSuffix(file, "-wal")) || Exists(WithSuffix(file, "-shm"))) {
            fs::path keptAs = MoveAside(file, error);
            if (keptAs.empty()) return MemoryOnly(file, "cannot move a leftover log file aside: " + error);
            Log::Warning("Found the log of " + name + " without the database; kept it as " +
                         keptAs.filename().string() + "-wal.");
        }
        if (Exists(backup) && RestoreBackup(file, busyTimeoutMs)) {
            restored = true;
            Log::Warning("The player database " + file.string() + " was missing; restored it from " +
                         backup.filename().string() + ".");
        }
    }

    PrefsOpenResult result;
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(file, busyTimeoutMs);
    switch (opened.state) {
        case PrefsFileState::Ready:
            result.db = std::move(opened.db);
            result.outcome = restored ? PrefsOpenOutcome::RestoredFromBackup : PrefsOpenOutcome::Opened;
            return result;
        case PrefsFileState::Unavailable:
            // The file may be sound and merely locked or unreadable, so it is neither moved nor
            // replaced by the backup.
            return MemoryOnly(file, opened.reason);
        case PrefsFileState::Blank:
            if (!Exists(backup)) {
                if (!opened.db->CreateSchema(error)) return MemoryOnly(file, error);
                result.db = std::move(opened.db);
                result.outcome = PrefsOpenOutcome::Created;
                return result;
            }
            // A backup means there was progress; an empty file here is a lost file, not a new one.
            opened.reason = "it is empty although a backup exists";
            break;
        case PrefsFileState::Damaged:
            break;
    }

    // A Blank result still holds a connection; it has to be closed before its file is renamed.
    opened.db.reset();
    result.keptAs = MoveAside(file, error);
    if (result.keptAs.empty()) {
        // Writing a new store over a damaged file we could not keep would destroy it.
        return MemoryOnly(file, opened.reason + ", and it cannot be moved aside: " + error);
    }
    bool fromBackup = Exists(backup) && RestoreBackup(file, busyTimeoutMs);

    // With a restored backup this finds a Ready file. Without one the name is free after
    // MoveAside, so Open creates a Blank file and CreateSchema turns it into the empty store.
    PrefsDatabase::OpenResult fresh = PrefsDatabase::Open(file, busyTimeoutMs);
    if (fresh.state == PrefsFileState::Blank && !fresh.db->CreateSchema(error)) {
        return MemoryOnly(file, error);
    }
    if (fresh.state != PrefsFileState::Ready && fresh.state != PrefsFileState::Blank) {
        return MemoryOnly(file, fresh.reason);
    }
    result.db = std::move(fresh.db);
    result.outcome = fromBackup ? PrefsOpenOutcome::RestoredFromBackup : PrefsOpenOutcome::StartedEmpty;
    Log::Error("The player database " + file.string() + " is damaged (" + opened.reason + "). It was kept as " +
               result.keptAs.filename().string() +
               (fromBackup ? " and the last backup was restored."
                           : "; there is no usable backup, so the game starts with an empty store."));
    return result;
}

}  // namespace vorin
