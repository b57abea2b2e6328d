#pragma once
// The garage's rewarded advert: the FREE CASH button, the waiting line and the five result panels
// of RewardAds.
namespace vorin {
class Transform;
}

namespace dravenna {

class GarageManager;

// Adds the button to the garage's top bar (`root`) and the panels on a canvas of their own.
void BuildRewardPanels(GarageManager& garage, vorin::Transform* root);

}  // namespace dravenna
