#pragma once
// Where the game keeps the player's files: $XDG_DATA_HOME/dravenna (or ~/.local/share/dravenna),
// unless --data-dir names another folder. Everything the game writes goes below this folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorin {

class DataDir {
public:
    // The folder, created on first use.
    static const std::filesystem::path& Path();
    static void Override(const std::filesystem::path& dir);
    // Creates the folder and checks that the game can write in it. False with a reason when it
    // cannot (a file in its place, no permission): the game then refuses to start rather than
    // play a session it cannot keep.
    static bool Prepare(std::string& error);

    // Resolves a file name given by a script or a player setting to a path inside the data folder.
    // Absolute paths, ".." components and empty names are refused (nullopt).
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
};

}  // namespace vorin
