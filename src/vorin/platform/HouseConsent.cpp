/*
 * Runs an offline consent flow in a component whose GameObject outlives scene changes; it serves
 * as the ConsentSdk unless another one is installed. Update works out whether consent is required
 * and sets the status, LoadAndShowConsentFormIfRequired opens the form if the status is Required,
 * and Answer moves between its pages until Finish stores the choice and calls the waiting
 * callback. An Update must succeed before a form can open. Replies that need no player go through
 * HouseAdNetwork::Later.
 */
#include "vorin/platform/HouseConsent.h"

#include <fstream>
#include <memory>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/DurableFile.h"
#include "vorin/platform/HouseAdNetwork.h"
#include "vorin/platform/HouseAdSettings.h"

namespace vorin {

namespace {

Ref<HouseConsent>& Current() {
    static Ref<HouseConsent> current;
    return current;
}

std::shared_ptr<ConsentSdk>& Installed() {
    static std::shared_ptr<ConsentSdk> sdk;
    return sdk;
}

}  // namespace

ConsentSdk& ConsentSdk::Get() {
    // The reference is good only while something owns the installed SDK, so a caller should not
    // keep it across an Install.
    if (Installed()) return *Installed();
    return *HouseConsent::Instance();
}

// Installing null brings the house form back, since Get then falls through to HouseConsent.
void ConsentSdk::Install(std::shared_ptr<ConsentSdk> sdk) { Installed() = std::move(sdk); }

HouseConsent* HouseConsent::Instance() {
    if (HouseConsent* c = Current().get()) return c;
    GameObject* go = GameObject::Create("House Consent");
    DontDestroyOnLoad(go);
    HouseConsent* c = go->AddComponent<HouseConsent>();
    Current() = c;
    return c;
}

std::filesystem::path HouseConsent::AnswerFile() { return DataDir::Path() / "consent.txt"; }

void HouseConsent::Awake() {
    // The switches are copied here and the requests read the copies, so a later change to the
    // settings file does not reach them by itself.
    const HouseAdSettings s = HouseAdSettings::FromSettingsFile();
    eea = s.eea;
    updateFails = s.consentUpdateFails;
    formFails = s.consentFormFails;
    hasAnswer_ = ReadAnswer();
}

// Only an exact line counts, and with several the last one wins. A missing file returns before
// personalized_ is touched.
bool HouseConsent::ReadAnswer() {
    std::ifstream in(AnswerFile());
    if (!in) return false;
    std::string line;
    bool answered = false;
    while (std::getline(in, line)) {
        if (line == "personalized=1") personalized_ = true, answered = true;
        else if (line == "personalized=0") personalized_ = false, answered = true;
    }
    // Anything else is not an answer we wrote: the player is asked again.
    if (!answered) personalized_ = false;
    return answered;
}

void HouseConsent::WriteAnswer() {
    const auto file = AnswerFile();
    const auto temp = file.string() + ".new";
    {
        // The inner block ends the stream's life, so the text is flushed and the file closed
        // before Replace takes it. The old answer stays in place until then.
        std::ofstream out(temp, std::ios::trunc);
        out << "personalized=" << (personalized_ ? 1 : 0) << "\n";
        if (!out) {
            Log::Error("The consent answer cannot be written to " + temp + "; it holds for this run only.");
            return;
        }
    }
    std::string error;
    if (!DurableFile::Replace(temp, file, error))
        Log::Error("The consent answer cannot be stored (" + error + "); it holds for this run only.");
}

void HouseConsent::Update(const ConsentRequestParameters& parameters, ConsentCallback done) {
    ++updates;
    // Either source is enough: with eea false, a request carrying the EEA debug geography still
    // requires consent.
    const bool required = eea || parameters.debugSettings.debugGeography == DebugGeography::EEA;
    Ref<HouseConsent> self(this);
    HouseAdNetwork* net = HouseAdNetwork::Instance();
    const bool reachable = net && net->network;
    // required and reachable are fixed when the request is made, while updateFails and hasAnswer_
    // are read when the reply is due. If the component is gone by then, the callback is not
    // called.
    auto answer = [self, required, reachable, done = std::move(done)] {
        if (!self) return;
        if (!reachable || self->updateFails) {
            // The error is a local, so its pointer is good only during the callback; null means
            // success. A failed update leaves the earlier statuses as they were.
            const FormError e{reachable ? 0 : 2, reachable ? "Internal error" : "Network error, no connection"};
            done(&e);
            return;
        }
        // With consent required, an answer read from disk gives Obtained and no form is shown;
        // without one the status is Required.
        self->status_ = !required ? ConsentStatus::NotRequired
                                  : (self->hasAnswer_ ? ConsentStatus::Obtained : ConsentStatus::Required);
        self->privacyStatus_ =
            required ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
        self->statusValue_ = static_cast<int>(self->status_);
        self->privacyValue_ = static_cast<int>(self->privacyStatus_);
        done(nullptr);
    };
    if (net) net->Later(latency, std::move(answer));
}

void HouseConsent::LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) {
    Ref<HouseConsent> self(this);
    HouseAdNetwork* net = HouseAdNetwork::Instance();
    // Unknown takes this path too: without a successful Update no form opens and the callback gets
    // no error.
    if (status_ != ConsentStatus::Required) {
        net->Later(0, [self, dismissed = std::move(dismissed)] {
            if (self) dismissed(nullptr);
        });
        return;
    }
    if (formFails) {
        net->Later(latency, [self, dismissed = std::move(dismissed)] {
            if (!self) return;
            const FormError e{1, "The consent form could not be loaded"};
            dismissed(&e);
        });
        return;
    }
    ++formsShown;
    // The options page's switch starts on here, whereas ShowPrivacyOptionsForm starts it at the
    // stored choice.
    form_ = Form{Page::Consent, false, true};
    formDone_ = std::move(dismissed);
}

void HouseConsent::ShowPrivacyOptionsForm(ConsentCallback dismissed) {
    HouseAdNetwork* net = HouseAdNetwork::Instance();
    Ref<HouseConsent> self(this);
    // There is one form_ and one formDone_, so a request made while a form is open is refused.
    if (privacyStatus_ != PrivacyOptionsRequirementStatus::Required || form_.page != Page::None) {
        net->Later(0, [self, dismissed = std::move(dismissed)] {
            if (!self) return;
            const FormError e{3, "The privacy options form is not available"};
            dismissed(&e);
        });
        return;
    }
    ++formsShown;
    form_ = Form{Page::Consent, true, personalized_};
    formDone_ = std::move(dismissed);
}

// "Consent" and "Do Not Consent" work on both pages; the switch, "Confirm" and "Back" only on the
// options page. On a first form, "Manage Options", "Toggle Personalized", "Confirm" turns the
// switch from true to false and ends in Finish(false).
void HouseConsent::Answer(const std::string& choice) {
    if (form_.page == Page::None) return;
    if (choice == "Consent") Finish(true);
    else if (choice == "Do Not Consent") Finish(false);
    else if (choice == "Manage Options") form_.page = Page::Options;
    else if (choice == "Toggle Personalized" && form_.page == Page::Options) form_.personalizedChoice = !form_.personalizedChoice;
    else if (choice == "Confirm" && form_.page == Page::Options) Finish(form_.personalizedChoice);
    else if (choice == "Back" && form_.page == Page::Options) form_.page = Page::Consent;
}

void HouseConsent::Finish(bool personalized) {
    personalized_ = personalized;
    hasAnswer_ = true;
    status_ = ConsentStatus::Obtained;
    statusValue_ = static_cast<int>(status_);
    WriteAnswer();
    form_ = Form{};
    if (formDone_) {
        // The form is closed and the callback moved out before the call, so a callback that opens
        // another form does not have its new formDone_ cleared afterwards.
        auto done = std::move(formDone_);
        formDone_ = nullptr;
        done(nullptr);
    }
}

bool HouseConsent::CanRequestAds() const {
    // A player who said no still gets the game's adverts, but only the ones picked at random.
    return status_ == ConsentStatus::NotRequired || (status_ == ConsentStatus::Obtained && personalized_);
}

bool HouseConsent::PersonalizedAdsAllowed() const {
    // Outside the EEA nobody was asked, and an answer never given is no consent.
    return status_ == ConsentStatus::Obtained && personalized_;
}

void HouseConsent::Reset() {
    std::error_code ec;
    // The error_code overload does not throw, and a file that is already missing is no problem.
    std::filesystem::remove(AnswerFile(), ec);
    hasAnswer_ = false;
    personalized_ = false;
    status_ = ConsentStatus::Unknown;
    privacyStatus_ = PrivacyOptionsRequirementStatus::Unknown;
    statusValue_ = privacyValue_ = 0;
}

void HouseConsent::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, HouseConsent, eea, updateFails, formFails, latency, updates, formsShown, statusValue_,
                 privacyValue_, personalized_);
    VORIN_METHODS(t, HouseConsent, Answer);
    t.Method("Reset", &HouseConsent::Reset);
}

}  // namespace vorin
