#include "game/ads/AdManager.h"

#include "game/core/DatabaseKeys.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

void AdManager::UpdateConsent() {
    Log::Info(Application::companyName + " and " + Application::productName);
}

void AdManager::InitializeSDK() { isInitialized = true; }

void AdManager::UpdateLanguage() {
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
}

void AdManager::ShowInterstitialAd() {
    // Without an ad network nothing covers the screen, so a level change is safe at once.
    isLevelChangeSafe = true;
}

void AdManager::DisplayBanner(const std::string& bannerStatus) {
    // Without an ad network there is no banner to load; say what was asked so a scene's wiring
    // can be checked.
    Log::Info("AdManager: " + bannerStatus + " (no banner network).");
}

void AdManager::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, AdManager, isInitialized, isInternet, isLevelChangeSafe, adDisplayDuration, language);
}

}  // namespace dravenna
