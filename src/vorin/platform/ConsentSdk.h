#pragma once
// The user-consent SDK: the consent-information update, the consent form (loaded and shown when
// consent is required), the privacy-options form and its requirement status, whether ads may be
// requested, and a reset of the stored answer. Callbacks come on the main thread; a null error
// pointer means success.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorin {

struct FormError {
    int code = 0;
    std::string message;
};

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

using ConsentCallback = std::function<void(const FormError*)>;

class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;
    static ConsentSdk& Get();
    static void Install(std::shared_ptr<ConsentSdk> sdk);  // null: back to the house form

    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentCallback dismissed) = 0;
    virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    // Ads may be requested without restriction: consent is not needed here, or the player gave it.
    // False: only non-personalised ads.
    virtual bool CanRequestAds() const = 0;
    // True only when the player agreed to personalised ads.
    virtual bool PersonalizedAdsAllowed() const = 0;
    virtual void Reset() = 0;
};

}  // namespace vorin
