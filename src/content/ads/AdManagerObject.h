#pragma once
// The persistent "AdManager" object the boot scene makes: the ad manager with its consent step,
// the refuelling and connection-lost panels and the fuel warning line, and the house network's
// screens and consent dialog.
namespace vorin {
class Button;
}

namespace dravenna {

class AdManager;

// Makes the object (a second one destroys itself, as the manager does) and returns the manager
// in charge. `privacyButton` (may be null) opens the privacy options.
AdManager* CreateAdManagerObject(vorin::Button* privacyButton);

}  // namespace dravenna
