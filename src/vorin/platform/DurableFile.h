#pragma once
// Moves files so that a crash or power cut leaves either the old or the new file in place: data
// flushed to disk before the rename, the folder entry flushed after it.
#include <filesystem>
#include <string>

namespace vorin {

class DurableFile {
public:
    // fsync of the file's contents.
    static bool Sync(const std::filesystem::path& file, std::string& error);
    // fsync of the folder holding file, which makes a rename or a new name in it durable.
    static bool SyncFolderOf(const std::filesystem::path& file, std::string& error);
    // Sync(from), rename(from, to) over any existing to, SyncFolderOf(to).
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
};

}  // namespace vorin
