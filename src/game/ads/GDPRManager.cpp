/*
 * Runs the player's consent step and then has the ad manager start the ad SDK. OnConsentInfoGDRP
 * sends the consent request, its callback loads the form if one is required, and the form's
 * callback starts the SDK and refreshes the privacy button. Each stage continues in a callback, so
 * the component may be gone when the next one runs; the captured references are tested before use.
 * The button lets the player reopen the privacy options later.
 */
#include "game/ads/GDPRManager.h"

#include "game/ads/AdManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/AdSdk.h"
#include "vorin/platform/ConsentSdk.h"

namespace dravenna {
using namespace vorin;

void GDPRManager::Start() {
    if (!adManager)
        if (GameObject* go = GameObject::FindWithTag("AdManager")) adManager = go->GetComponent<AdManager>();
    // listenedButton_ keeps a second run from adding the same listener twice, which would open the
    // form twice for one click. The button stays hidden until UpdatePrivacyButton finds that
    // options are required.
    if (Button* b = privacyButton; b && listenedButton_.get() != b) {
        b->gameObject()->SetActive(false);
        Ref<GDPRManager> self(this);
        b->onClick.AddListener([self] {
            if (self) self->OnConsentPrivacyForm();
        });
        listenedButton_ = b;
    }
}

void GDPRManager::OnConsentInfoGDRP() {
    // The ad manager may start the step before this component's own Start has run.
    if (!adManager)
        if (GameObject* go = GameObject::FindWithTag("AdManager")) adManager = go->GetComponent<AdManager>();
    AdManager* ads = adManager;
    ConsentSdk& consent = ConsentSdk::Get();
    ConsentRequestParameters request;
    // Test mode clears earlier consent and places the device in the EEA, so the form can be tried
    // anywhere. The debug settings must be in the request before Update sends it. Without an ad
    // manager this block is skipped and the request still goes out.
    if (ads && ads->testMode) {
        AdSdk& sdk = AdSdk::Get();
        sdk.SetEventsOnMainThread(true);
        consent.Reset();
        sdk.SetRequestConfiguration(RequestConfiguration{{"SIMULATOR", ads->deviceID}});
        request.debugSettings.debugGeography = DebugGeography::EEA;
        request.debugSettings.testDeviceHashedIds = {ads->deviceID};
    }
    request.tagForUnderAgeOfConsent = false;
    Ref<GDPRManager> self(this);
    consent.Update(request, [self](const FormError* e) {
        if (self) self->OnConsentInfoUpdated(e);
    });
}

void GDPRManager::OnConsentInfoUpdated(const FormError* consentError) {
    // The manager is captured apart from this component, so the SDK is still started if this
    // component is destroyed while the form is open.
    Ref<AdManager> ads = adManager;
    // A failed update skips the form and leaves the privacy button as it was.
    if (consentError) {
        Log::Error("GDPRManager: Consent information update error: " + consentError->message +
                   ". Attempting to initialize SDK anyway.");
        if (ads) ads->InitializeSDK();
        return;
    }
    Log::Info("GDPRManager: Consent form is loading and displayed when required!");
    Ref<GDPRManager> self(this);
    ConsentSdk::Get().LoadAndShowConsentFormIfRequired([ads, self](const FormError* formError) {
        // These branches choose the log line and nothing else; InitializeSDK is called after each
        // of them.
        if (formError) {
            Log::Error("GDPRManager: Consent form error: " + formError->message + ". Attempting to initialize SDK anyway.");
        } else if (ConsentSdk::Get().CanRequestAds()) {
            Log::Info("GDPRManager: Ad requests are allowed. Mobile Ads SDK is initializing.");
        } else {
            Log::Info("GDPRManager: Permission denied for personalized ads. Non-personalized ads.");
        }
        if (AdManager* m = ads) m->InitializeSDK();
        // The button can only be needed once the step has settled whether the player has options.
        if (self) self->UpdatePrivacyButton();
    });
}

void GDPRManager::OnConsentPrivacyForm() {
    Log::Info("UMP: Showing privacy options form.");
    Ref<GDPRManager> self(this);
    ConsentSdk::Get().ShowPrivacyOptionsForm([self](const FormError* e) {
        if (e) Log::Error("UMP: Error showing privacy options form: " + e->message);
        // The status is read again after an error too, so the button follows what the consent SDK
        // reports now.
        if (self) self->UpdatePrivacyButton();
    });
}

void GDPRManager::UpdatePrivacyButton() {
    Button* b = privacyButton;
    if (!b) return;
    const bool required = ConsentSdk::Get().privacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required;
    b->gameObject()->SetActive(required);
    b->interactable = required;
    Log::Info(std::string("UMP: Privacy Button status set to: ") + (required ? "Active" : "Inactive"));
}

void GDPRManager::Reflect(TypeInfo& t) { VORIN_METHODS(t, GDPRManager, OnConsentInfoGDRP, OnConsentPrivacyForm, UpdatePrivacyButton); }

}  // namespace dravenna
