// The garage's settings screen and its language: the settings reach the showroom camera (draw
// distance, colour correction) and the garage's music.
#include "game/core/DatabaseKeys.h"
#include "game/core/GameSettings.h"
#include "game/garage/GarageManager.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

void GarageManager::LoadSettings() {
    GameSettings* s = settings;
    if (!s) return;
    // The music source is handed over before LoadWidgets runs, so it is in place for anything the
    // loading does with it.
    s->musicSource = musicSource;
    s->LoadWidgets();
}

void GarageManager::ApplyGameSettings(const std::string& settingType) {
    GameSettings* s = settings;
    if (!s) return;
    // Emptying the list first keeps repeated calls from adding the same camera twice. Without a
    // camera the list stays empty, and the settings are still applied.
    s->cameras.clear();
    if (Transform* t = mainCamera)
        if (Camera* cam = t->gameObject()->GetComponent<Camera>()) s->cameras.emplace_back(cam);
    s->ApplyGameSettings(settingType);
}

void GarageManager::SetResolutionByRatio(int targetWidth, int targetHeight, float screenRatio, float screenDPI) {
    if (GameSettings* s = settings) s->SetResolutionByRatio(targetWidth, targetHeight, screenRatio, screenDPI);
}

// "Everything" covers both parts, and an unknown word does nothing. Both parts read the language
// field, so it must be set beforehand.
void GarageManager::UpdateLanguage(const std::string& languageType) {
    const bool everything = languageType == "Everything";
    if (everything || languageType == "Settings")
        if (GameSettings* s = settings) s->TranslateOptions(language == "Turkish");
    if (everything || languageType == "Language") texts.Apply(language);
}

void GarageManager::SwitchLanguage(const std::string& chosen) {
    // Any other name leaves the field and the stored number (1 for Turkish, 0 for English) as they
    // were.
    if (chosen != "English" && chosen != "Turkish") return;
    language = chosen;
    PlayerPrefs::SetInt(keys::Language, chosen == "Turkish" ? 1 : 0);
    UpdateLanguage("Everything");
}

}  // namespace dravenna
