#pragma once
// One SQLite connection to a player database file: checks it, creates our table, loads every row,
// writes a batch as one transaction and copies itself to a backup file. Used by one thread at a time
// (the opening thread, then the committer).
#include <filesystem>
#include <memory>
#include <string>

#include "vorin/platform/PrefValue.h"
#include "vorin/platform/PrefsBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vorin {

// What a look at a file found.
enum class PrefsFileState {
    Ready,        // passes the integrity check and holds our table
    Blank,        // a zero-length file or a database with no tables: nothing to lose, nothing to read
    Damaged,      // not a database, fails the integrity check, or holds something other than our table
    Unavailable,  // could not be opened or read (permissions, I/O, locked): the file itself is untouched
};

class PrefsDatabase {
public:
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> db;  // set for Ready and Blank
        PrefsFileState state = PrefsFileState::Unavailable;
        std::string reason;  // why the file is Damaged or Unavailable, as a sentence fragment
    };

    // Opens (creating if missing) and checks the file. A Ready database is switched to WAL with
    // synchronous=FULL, so each commit is durable once it returns; a Blank one only by CreateSchema.
    static OpenResult Open(const std::filesystem::path& file, int busyTimeoutMs);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Turns a Blank file into an empty store.
    bool CreateSchema(std::string& error);
    // Rows with a kind we do not know are skipped; skipped counts them.
    bool LoadAll(PrefKeyMap<PrefValue>& out, int& skipped, std::string& error);
    // All of the batch or nothing: one transaction.
    bool Write(const PrefsBatch& batch, std::string& error);
    // PRAGMA quick_check; problem gets the first complaint.
    bool Check(std::string& problem);
    // A consistent copy of the whole database, written beside the target and renamed over it, so
    // the target is always either the old backup or the complete new one.
    bool BackupTo(const std::filesystem::path& target, std::string& error);

    const std::filesystem::path& File() const { return file; }

private:
    PrefsDatabase(sqlite3* db, std::filesystem::path file);
    static OpenResult Examine(const std::filesystem::path& file, int busyTimeoutMs);
    bool UseWal(std::string& error);
    // Runs PRAGMA quick_check: an SQLite result code, and the first complaint if it ran.
    int QuickCheck(std::string& firstProblem);
    bool Exec(const char* sql, std::string& error);
    bool Prepare(sqlite3_stmt*& stmt, const char* sql, std::string& error);
    std::string LastError() const;

    sqlite3* db = nullptr;
    std::filesystem::path file;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
};

}  // namespace vorin
