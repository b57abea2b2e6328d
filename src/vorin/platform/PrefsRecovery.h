#pragma once
// Opening the player database with every way it can go wrong handled: a damaged or foreign file
// is moved aside (with its -wal and -shm) and kept, the last good backup takes its place. The store's
// committer refreshes the backup after the open, off the opening thread. Nothing here ever deletes
// a file the player had.
#include <filesystem>
#include <memory>
#include <string>

#include "vorin/platform/PrefsDatabase.h"

namespace vorin {

enum class PrefsOpenOutcome {
    Closed,              // not opened, or closed again
    Opened,              // the file was good
    Created,             // no file (or an empty one) and no backup: a new, empty store
    RestoredFromBackup,  // the file was damaged or missing; the backup took its place
    StartedEmpty,        // the file was damaged and there was no usable backup
    MemoryOnly,          // the file cannot be used at all; nothing is saved this session
};

const char* PrefsOpenOutcomeName(PrefsOpenOutcome outcome);

struct PrefsOpenResult {
    std::unique_ptr<PrefsDatabase> db;  // null for MemoryOnly
    PrefsOpenOutcome outcome = PrefsOpenOutcome::MemoryOnly;
    std::filesystem::path keptAs;  // where a damaged file was moved, empty if none was
};

class PrefsRecovery {
public:
    static PrefsOpenResult OpenOrRecover(const std::filesystem::path& file, int busyTimeoutMs);

    // Checks the database and copies it to its backup file; logs and returns false on failure.
    static bool Backup(PrefsDatabase& db);

    // "player.db" -> "player.db.backup".
    static std::filesystem::path BackupFileFor(const std::filesystem::path& file);

    // Renames file and its -wal/-shm (whichever exist) to file.damaged-<UTC time>[-n] plus the same
    // suffixes, so the kept pair still opens together. Returns the new name, or empty with error.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

private:
    // Copies the backup beside file, checks the copy and renames it over file. A backup that fails
    // the check is moved aside too.
    static bool RestoreBackup(const std::filesystem::path& file, int busyTimeoutMs);
};

}  // namespace vorin
