#include "vorin/platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "vorin/platform/DurableFile.h"

namespace vorin {
namespace {

// Our one table. WITHOUT ROWID because the key is the only way rows are found. A float keeps its
// exact bits in ivalue (REAL columns turn NaN into NULL and -0.0 into 0); fvalue holds the same
// number readably for anyone reading the file with other tools.
constexpr const char* kCreateSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "ivalue INTEGER NOT NULL, fvalue REAL) WITHOUT ROWID";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

struct Column {
    const char* name;
    bool primaryKey;
};
constexpr Column kColumns[] = {{"key", true}, {"kind", false}, {"ivalue", false}, {"fvalue", false}};

// Codes that say the bytes are wrong, as opposed to the file being out of reach.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

PrefsDatabase::OpenResult Fail(PrefsFileState state, std::string reason) {
    PrefsDatabase::OpenResult result;
    result.state = state;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_close_v2(db);
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file, int busyTimeoutMs) {
    // Looking at a WAL-mode file creates its -wal and -shm. When the file turns out unusable,
    // those two are ours, hold nothing, and would only clutter what is kept of the player's file.
    std::filesystem::path wal = file, shm = file;
    wal += "-wal";
    shm += "-shm";
    std::error_code ec;
    const bool hadWal = std::filesystem::exists(wal, ec), hadShm = std::filesystem::exists(shm, ec);
    OpenResult result = Examine(file, busyTimeoutMs);
    if (!result.db) {
        if (!hadWal) std::filesystem::remove(wal, ec);
        if (!hadShm) std::filesystem::remove(shm, ec);
    }
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::Examine(const std::filesystem::path& file, int busyTimeoutMs) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        sqlite3_close_v2(raw);
        return Fail(IsDamageCode(rc) ? PrefsFileState::Damaged : PrefsFileState::Unavailable, reason);
    }
    std::unique_ptr<PrefsDatabase> self(new PrefsDatabase(raw, file));
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // While we do not yet know the file is ours, closing must not fold a -wal into it: a damaged
    // file is kept exactly as found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto failFromSqlite = [&](int code) {
        return Fail(IsDamageCode(code) ? PrefsFileState::Damaged : PrefsFileState::Unavailable, self->LastError());
    };

    // The integrity check reads every page, so a truncated or overwritten file shows up here even
    // when its first page still looks right.
    std::string problem;
    rc = self->QuickCheck(problem);
    if (rc != SQLITE_OK) return failFromSqlite(rc);
    if (!problem.empty()) return Fail(PrefsFileState::Damaged, "integrity check failed: " + problem);

    int objects = 0;
    int columnsSeen = 0;
    bool shapeOk = true;
    {
        Statement count;
        rc = sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &count.stmt, nullptr);
        if (rc != SQLITE_OK) return failFromSqlite(rc);
        rc = sqlite3_step(count.stmt);
        if (rc != SQLITE_ROW) return failFromSqlite(rc);
        objects = sqlite3_column_int(count.stmt, 0);
    }
    {
        Statement info;
        rc = sqlite3_prepare_v2(raw, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &info.stmt,
                                nullptr);
        if (rc != SQLITE_OK) return failFromSqlite(rc);
        while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 0));
            bool pk = sqlite3_column_int(info.stmt, 1) != 0;
            if (columnsSeen >= static_cast<int>(std::size(kColumns)) || !name ||
                std::string_view(name) != kColumns[columnsSeen].name || pk != kColumns[columnsSeen].primaryKey) {
                shapeOk = false;
            }
            ++columnsSeen;
        }
        if (rc != SQLITE_DONE) return failFromSqlite(rc);
    }

    OpenResult result;
    if (columnsSeen == 0) {
        if (objects > 0) return Fail(PrefsFileState::Damaged, "it is a database without our prefs table");
        result.state = PrefsFileState::Blank;
    } else if (!shapeOk || columnsSeen != static_cast<int>(std::size(kColumns))) {
        return Fail(PrefsFileState::Damaged, "its prefs table has the wrong columns");
    } else {
        result.state = PrefsFileState::Ready;
    }

    // A Blank file stays untouched until CreateSchema: switching its journal mode would already
    // write a header into it.
    if (result.state == PrefsFileState::Ready) {
        std::string error;
        if (!self->UseWal(error)) return Fail(PrefsFileState::Unavailable, error);
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    result.db = std::move(self);
    return result;
}

bool PrefsDatabase::UseWal(std::string& error) {
    // WAL: a commit appends to the log and a reader never sees half of it; synchronous=FULL makes
    // every commit wait for the disk, which is what "saved" has to mean for the player's progress.
    Statement mode;
    if (!Prepare(mode.stmt, "PRAGMA journal_mode=WAL", error)) return false;
    if (sqlite3_step(mode.stmt) != SQLITE_ROW) {
        error = LastError();
        return false;
    }
    return Exec("PRAGMA synchronous=FULL", error);
}

bool PrefsDatabase::CreateSchema(std::string& error) {
    if (!UseWal(error) || !Exec(kCreateSql, error)) return false;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool PrefsDatabase::LoadAll(PrefKeyMap<PrefValue>& out, int& skipped, std::string& error) {
    skipped = 0;
    Statement select;
    if (!Prepare(select.stmt, "SELECT key, kind, ivalue FROM prefs", error)) return false;
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0)));
        std::int64_t kind = sqlite3_column_int64(select.stmt, 1);
        std::int64_t raw = sqlite3_column_int64(select.stmt, 2);
        if (kind == static_cast<std::int64_t>(PrefKind::Int) && raw >= std::numeric_limits<std::int32_t>::min() &&
            raw <= std::numeric_limits<std::int32_t>::max()) {
            out.insert_or_assign(std::move(key), PrefValue::FromInt(static_cast<std::int32_t>(raw)));
        } else if (kind == static_cast<std::int64_t>(PrefKind::Float) && raw >= 0 &&
                   raw <= std::numeric_limits<std::uint32_t>::max()) {
            float value = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
            out.insert_or_assign(std::move(key), PrefValue::FromFloat(value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

bool PrefsDatabase::Write(const PrefsBatch& batch, std::string& error) {
    if (!upsert && !Prepare(upsert, kUpsertSql, error)) return false;
    if (!remove && !Prepare(remove, kDeleteSql, error)) return false;
    // IMMEDIATE takes the write lock up front, so a busy file fails here rather than at COMMIT.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;

    bool ok = !batch.ClearsAll() || Exec("DELETE FROM prefs", error);
    for (const auto& [key, value] : batch.Changes()) {
        if (!ok) break;
        sqlite3_stmt* stmt = value ? upsert : remove;
        // The key is always a bound parameter: it is player- and content-supplied text.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(value->kind));
            if (value->kind == PrefKind::Int) {
                sqlite3_bind_int64(stmt, 3, value->intValue);
                sqlite3_bind_double(stmt, 4, static_cast<double>(value->intValue));
            } else {
                sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(value->floatValue));
                sqlite3_bind_double(stmt, 4, static_cast<double>(value->floatValue));
            }
        }
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            error = LastError();
            ok = false;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok && Exec("COMMIT", error)) return true;

    // Some errors (disk full, I/O) roll back by themselves; the rest need it said.
    if (!sqlite3_get_autocommit(db)) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
    }
    return false;
}

bool PrefsDatabase::Check(std::string& problem) {
    problem.clear();
    if (QuickCheck(problem) != SQLITE_OK) problem = LastError();
    return problem.empty();
}

int PrefsDatabase::QuickCheck(std::string& firstProblem) {
    Statement check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
        const char* row = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        std::string_view text = row ? row : "";
        if (text != "ok" && firstProblem.empty()) firstProblem = text.empty() ? "unknown problem" : std::string(text);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PrefsDatabase::BackupTo(const std::filesystem::path& target, std::string& error) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    // Left over from a run that stopped mid-copy.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::path leftover = temp;
        leftover += suffix;
        std::filesystem::remove(leftover, ec);
    }

    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(dest, "main", db, "main");
        if (copy) {
            rc = sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(dest);
        }
    }
    if (rc != SQLITE_OK) error = "cannot write " + temp.string() + ": " + (dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    if (rc == SQLITE_OK) {
        // The copy itself is what becomes the backup, so it is the copy that must pass the check.
        Statement check;
        rc = sqlite3_prepare_v2(dest, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        std::string problem;
        while (rc == SQLITE_OK && sqlite3_step(check.stmt) == SQLITE_ROW) {
            const char* row = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
            if (!row || std::string_view(row) != "ok") problem = row ? row : "unknown problem";
        }
        if (rc != SQLITE_OK || !problem.empty()) {
            error = "the copy failed its check (" + (problem.empty() ? std::string(sqlite3_errmsg(dest)) : problem) + ")";
            rc = SQLITE_CORRUPT;
        }
    }
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = "cannot close " + temp.string();
    }
    if (rc != SQLITE_OK) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return DurableFile::Replace(temp, target, error);
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : LastError();
    sqlite3_free(message);
    return false;
}

bool PrefsDatabase::Prepare(sqlite3_stmt*& stmt, const char* sql, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return true;
    error = LastError();
    return false;
}

std::string PrefsDatabase::LastError() const { return sqlite3_errmsg(db); }

}  // namespace vorin
