#pragma once
// Our own consent form (ConsentSdk.h), offline: the requirement comes from the player's region
// (the settings file's ads.eea, or the EEA debug geography of a test-mode request), the form is an
// in-game dialog the game draws (it polls form()), and the answer is kept in the data folder as
// "consent.txt" so it survives restarts.
#include <filesystem>
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/platform/ConsentSdk.h"

namespace vorin {

class TypeInfo;

class HouseConsent final : public Component, public ConsentSdk {
    VORIN_COMPONENT(HouseConsent)
public:
    bool eea = false;           // the player is in the EEA: consent is required
    bool updateFails = false;   // the information update answers with an error
    bool formFails = false;     // the form answers with an error
    float latency = 0.3f;       // s from a request to its answer
    int updates = 0;            // information updates asked for (tests)
    int formsShown = 0;

    static HouseConsent* Instance();
    static std::filesystem::path AnswerFile();

    // The dialog on screen.
    enum class Page { None, Consent, Options };
    struct Form {
        Page page = Page::None;
        bool privacyOptions = false;  // opened from the privacy button
        bool personalizedChoice = true;  // the options page's switch
    };
    const Form& form() const { return form_; }
    // The dialog's buttons: "Consent", "Do Not Consent", "Manage Options", "Toggle Personalized",
    // "Confirm", "Back". Anything else does nothing.
    void Answer(const std::string& choice);

    // ConsentSdk
    void Update(const ConsentRequestParameters& parameters, ConsentCallback done) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback dismissed) override;
    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override { return privacyStatus_; }
    ConsentStatus consentStatus() const override { return status_; }
    bool CanRequestAds() const override;
    bool PersonalizedAdsAllowed() const override;
    void Reset() override;

    void Awake() override;
    static void Reflect(TypeInfo& t);

private:
    void Finish(bool personalized);
    bool ReadAnswer();
    void WriteAnswer();

    ConsentStatus status_ = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacyStatus_ = PrivacyOptionsRequirementStatus::Unknown;
    bool hasAnswer_ = false;
    bool personalized_ = false;
    Form form_;
    ConsentCallback formDone_;
    int statusValue_ = 0;  // for scripts: consentStatus as a number
    int privacyValue_ = 0;
};

}  // namespace vorin
