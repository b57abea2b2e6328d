#pragma once
// What the house ad network puts on screen, drawn in the game's look: the full-screen card of an
// interstitial, app-open or rewarded ad (promoting the game's cars, garage and missions) with its
// close button after the format's delay and the rewarded countdown, and the banner strips at the
// top and bottom. One persistent canvas above the loading screen; it mirrors the network's state
// every frame.
#include <vector>

#include "game/core/TextTable.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

struct HouseCreative {
    const char* titleEnglish;
    const char* titleTurkish;
    const char* lineEnglish;
    const char* lineTurkish;
    const char* callEnglish;   // the card's action button
    const char* callTurkish;
    vorin::Color accent;
};

// The promotions, in the order the network numbers them.
const std::vector<HouseCreative>& HouseCreatives();

class HouseAdScreens final : public vorin::Component {
    VORIN_COMPONENT(HouseAdScreens)
public:
    vorin::Ref<vorin::GameObject> card, closeButton, topBanner, bottomBanner;
    vorin::Ref<vorin::Text> adTag, title, line, countdown, topText, bottomText;
    vorin::Ref<vorin::Image> cardArt, cardStripe, topAccent, bottomAccent;
    vorin::Ref<vorin::Button> callButton;
    TextTable texts;  // fixed labels

    // Makes the screens once per world (the boot scene asks).
    static HouseAdScreens* Create();
    void LateUpdate() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    int language_ = -1;
};

}  // namespace dravenna
