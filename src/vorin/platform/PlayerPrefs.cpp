#include "vorin/platform/PlayerPrefs.h"

#include "vorin/core/Log.h"
#include "vorin/platform/DataDir.h"

namespace vorin {
namespace {

PrefsStore& Instance() {
    // Touch the log first so it is constructed before, and so destroyed after, the store: the
    // store's destructor commits and may still need to log at program exit.
    static const bool logReady = (Log::Enabled(), true);
    (void)logReady;
    static PrefsStore store;
    return store;
}

}  // namespace

std::filesystem::path PlayerPrefs::DefaultFile() { return DataDir::Path() / "player.db"; }

PrefsStore& PlayerPrefs::Store() {
    PrefsStore& store = Instance();
    if (!store.IsOpen()) store.Open(DefaultFile());
    return store;
}

bool PlayerPrefs::Open(const std::filesystem::path& file) { return Instance().Open(file); }
void PlayerPrefs::Close() { Instance().Close(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Flush(); }
void PlayerPrefs::Flush() { Store().Flush(); }
void PlayerPrefs::BackupSoon() { Store().BackupSoon(); }

void PlayerPrefs::EndFrame() {
    // The frame loop runs before anyone may have used the store; that must not open it.
    PrefsStore& store = Instance();
    if (store.IsOpen()) store.EndFrame();
}

}  // namespace vorin
