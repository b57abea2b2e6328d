#pragma once
// Shared by the store's tests: a scratch folder, a log recorder, a second SQLite connection that
// reads the file as an outsider would, and a count of the transactions in a -wal file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vorin/core/Log.h"

namespace prefs_test {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() /
               ("dravenna-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path operator/(const std::string& name) const { return path / name; }
    // Names in the folder that contain part, e.g. ".damaged-".
    std::vector<std::string> NamesContaining(const std::string& part) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) {
            std::string name = entry.path().filename().string();
            if (name.find(part) != std::string::npos) names.push_back(name);
        }
        return names;
    }
    fs::path path;
};

class LogRecorder {
public:
    LogRecorder() {
        id = vorin::Log::AddListener([this](const std::string& message, const std::string&, vorin::LogType type) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back({type, message});
        });
    }
    ~LogRecorder() { vorin::Log::RemoveListener(id); }
    int Count(vorin::LogType type, const std::string& part = "") {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const auto& line : lines) n += line.type == type && line.text.find(part) != std::string::npos;
        return n;
    }

private:
    struct Line {
        vorin::LogType type;
        std::string text;
    };
    int id = 0;
    std::mutex mutex;
    std::vector<Line> lines;
};

// A plain connection to the file, not going through the store.
class OutsideReader {
public:
    explicit OutsideReader(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
        sqlite3_busy_timeout(db, 5000);
    }
    ~OutsideReader() { sqlite3_close_v2(db); }

    bool Exec(const std::string& sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            lastError = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
        }
        return rc == SQLITE_OK;
    }
    // The ivalue of key, nullopt when the row is missing or the query fails.
    std::optional<std::int64_t> Int(const std::string& key) {
        return QueryInt("SELECT ivalue FROM prefs WHERE key = ?1", &key);
    }
    std::optional<std::int64_t> QueryInt(const std::string& sql, const std::string* param = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::int64_t> result;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            if (param) sqlite3_bind_text(stmt, 1, param->data(), static_cast<int>(param->size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return result;
    }
    std::string QuickCheck() {
        sqlite3_stmt* stmt = nullptr;
        std::string result = "cannot run quick_check";
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
        return result;
    }

    sqlite3* db = nullptr;
    std::string lastError;
};

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Transactions in the current generation of a -wal file: frames whose "database size after
// commit" field is set, counted while the frame salts match the header's (older frames from before
// a log restart carry other salts).
inline int CountWalCommits(const fs::path& wal) {
    std::string bytes = ReadBytes(wal);
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    if (bytes.size() < 32) return 0;
    const std::size_t pageSize = be32(8);
    const std::uint32_t salt1 = be32(16), salt2 = be32(20);
    int commits = 0;
    for (std::size_t at = 32; at + 24 + pageSize <= bytes.size(); at += 24 + pageSize) {
        if (be32(at + 8) != salt1 || be32(at + 12) != salt2) break;
        if (be32(at + 4) != 0) ++commits;
    }
    return commits;
}

}  // namespace prefs_test
