/*
 * Keeps one process-wide table of text settings behind a mutex. Load parses a file into a map of
 * its own and moves it into the table in one step, so other threads see no half-read file. Get and
 * All return copies, which stay valid after the lock is released.
 */
#include "vorin/platform/SettingsFile.h"

#include <fstream>
#include <map>
#include <mutex>

#include "vorin/core/Log.h"

namespace vorin {

namespace {

constexpr std::size_t kMaxLineBytes = 4096;

struct Settings {
    std::mutex lock;
    std::map<std::string, std::string> values;
};

Settings& S() {
    static Settings s;
    return s;
}

// '\r' counts as blank so files with Windows line ends read the same. " a b \r" gives "a b"; a
// string of blanks gives an empty one.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool SettingsFile::Load(const std::filesystem::path& file) {
    // Clearing comes first, so a missing or unreadable file leaves no old values behind. Values
    // from Set are lost too: overrides have to be set after Load.
    Clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    // Opening a directory as a stream can succeed on Linux, hence the separate test.
    if (!in || std::filesystem::is_directory(file, ec)) {
        Log::Warning("The settings file " + file.string() + " cannot be read; the game runs without it.");
        return false;
    }
    std::map<std::string, std::string> values;
    std::string line;
    int number = 0;
    while (std::getline(in, line) && number < 10000) {
        ++number;
        if (line.size() > kMaxLineBytes) {
            Log::Warning("The settings file " + file.string() + " line " + std::to_string(number) +
                         " is too long; it is left out.");
            continue;
        }
        // The comment is cut off before '=' is looked for, so a value cannot contain '#': "k =
        // a#b" stores "a".
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || Trim(line.substr(0, eq)).empty()) {
            Log::Warning("The settings file " + file.string() + " line " + std::to_string(number) +
                         " is not \"key = value\"; it is left out.");
            continue;
        }
        // Splits at the first '=', so "k = a=b" stores "a=b". A repeated key keeps its last value,
        // and "k =" stores an empty one, which Get cannot tell from a missing key.
        values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    std::lock_guard<std::mutex> guard(S().lock);
    S().values = std::move(values);
    return true;
}

void SettingsFile::Clear() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().values.clear();
}

std::string SettingsFile::Get(const std::string& key) {
    std::lock_guard<std::mutex> guard(S().lock);
    const auto it = S().values.find(key);
    return it == S().values.end() ? std::string() : it->second;
}

void SettingsFile::Set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().values[key] = value;
}

std::map<std::string, std::string> SettingsFile::All() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().values;
}

}  // namespace vorin
