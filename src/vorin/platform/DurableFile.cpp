/*
 * Flushes files and folders with fsync and builds an atomic replace from them. Each step reports
 * failure as false plus a message, and Replace stops at the first one.
 */
#include "vorin/platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vorin {
namespace {

bool SyncPath(const std::filesystem::path& path, int flags, std::string& error) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "cannot flush " + path.string() + " to disk: " + std::strerror(errno);
    ::close(fd);
    return ok;
}

}  // namespace

bool DurableFile::Sync(const std::filesystem::path& file, std::string& error) {
    return SyncPath(file, O_RDONLY, error);
}

bool DurableFile::SyncFolderOf(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "save.dat" has an empty parent path, which open would reject.
    if (folder.empty()) folder = ".";
    return SyncPath(folder, O_RDONLY | O_DIRECTORY, error);
}

bool DurableFile::Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // Contents must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    if (!Sync(from, error)) return false;
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
    }
    // False here means only the folder flush failed: the new file is already in place.
    return SyncFolderOf(to, error);
}

}  // namespace vorin
