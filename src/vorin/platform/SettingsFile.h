#pragma once
// The game's settings that are not the player's (where reports go, how the stand-in ad network
// behaves): "key = value" lines of a plain text file, '#' starting a comment. Read once at start;
// a missing file is no settings at all.
#include <filesystem>
#include <map>
#include <string>

namespace vorin {

class SettingsFile {
public:
    // Replaces what was loaded. False (and a log line) when the file exists but cannot be read.
    static bool Load(const std::filesystem::path& file);
    static void Clear();
    // The value of `key`, or empty.
    static std::string Get(const std::string& key);
    static void Set(const std::string& key, const std::string& value);  // tests and the command line
    // Every key and value, for readers that check a whole group of keys.
    static std::map<std::string, std::string> All();
};

}  // namespace vorin
