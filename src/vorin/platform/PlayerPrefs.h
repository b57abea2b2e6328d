#pragma once
// The game's static access to the one player-preference store (see PrefsStore for the rules).
// The store opens DataDir::Path()/"player.db" on first use unless Open named another file first,
// and closes (committing everything) at Close or at program exit.
#include <filesystem>
#include <string_view>

#include "vorin/platform/PrefsStore.h"

namespace vorin {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    // A key stored as an int reads as defaultValue here, and a float key reads as defaultValue in GetInt.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits everything pending and waits until it is durable (same as Flush).
    static void Save();

    static bool Open(const std::filesystem::path& file = DefaultFile());
    static void Close();
    // Called by the frame loop once per frame, at its end.
    static void EndFrame();
    static void Flush();
    // A moment worth keeping, such as a purchase: the backup file is refreshed soon, off the
    // main thread.
    static void BackupSoon();

    static std::filesystem::path DefaultFile();
    // The store behind the facade, opened if it was not.
    static PrefsStore& Store();
};

}  // namespace vorin
