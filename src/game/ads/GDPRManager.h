#pragma once
// The consent step that comes before the ad SDK starts, and the privacy-options button. Whatever
// the step's outcome (granted, refused, not required, an error) it ends by asking the ad manager to
// start the SDK; the consent SDK decides whether the ads may be personalised.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"

namespace vorin {
class TypeInfo;
struct FormError;
}

namespace dravenna {

class AdManager;

class GDPRManager final : public vorin::Component {
    VORIN_COMPONENT(GDPRManager)
public:
    vorin::Ref<AdManager> adManager;
    vorin::Ref<vorin::Button> privacyButton;

    void Start() override;
    void OnConsentInfoGDRP();
    void OnConsentInfoUpdated(const vorin::FormError* consentError);
    void OnConsentPrivacyForm();
    void UpdatePrivacyButton();
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Ref<vorin::Button> listenedButton_;  // the button our click listener is on
};

}  // namespace dravenna
