/*
 * Chooses the data folder, creates it and maps relative names into it. The choice sits in one
 * function-local path that stays empty until Override sets it or Path or Prepare fills in the
 * default. Override must therefore come first, or files already resolved stay under the earlier
 * folder.
 */
#include "vorin/platform/DataDir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vorin/core/Log.h"

namespace vorin {
namespace {

std::filesystem::path& Current() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path DefaultDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dravenna";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dravenna";
    return std::filesystem::current_path() / "dravenna-data";
}

}  // namespace

const std::filesystem::path& DataDir::Path() {
    auto& dir = Current();
    if (dir.empty()) dir = DefaultDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Could not create the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

bool DataDir::Prepare(std::string& error) {
    auto& dir = Current();
    if (dir.empty()) dir = DefaultDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // This test decides, not the result of create_directories; it also overwrites ec, so the
    // message describes this check.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "the data folder " + dir.string() + " cannot be used" + (ec ? ": " + ec.message() : " (it is not a folder)");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "the data folder " + dir.string() + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Made absolute so that a later change of working directory does not move the folder.
void DataDir::Override(const std::filesystem::path& dir) { Current() = std::filesystem::absolute(dir); }

std::optional<std::filesystem::path> DataDir::Resolve(std::string_view relative) {
    if (relative.empty()) return std::nullopt;
    std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Refuses a ".." component anywhere, even in "a/../b", which would normalise to a harmless
    // "b"; a name such as "a..b" passes.
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    return Path() / rel.lexically_normal();
}

}  // namespace vorin
