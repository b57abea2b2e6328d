#pragma once
// When the police car of the driving scene drives: from the moment the player's car passes
// `chaseSpeed` until it has all but stopped (under `giveUpSpeed`), never while the player stands
// or walks, so a parked car is not shoved down the road by one that only knows full throttle.
// Its lights and siren follow.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ArtificialVehicleController;
class MainManager;

class PoliceChase final : public vorin::Component {
    VORIN_COMPONENT(PoliceChase)
public:
    vorin::Ref<ArtificialVehicleController> police;
    vorin::Ref<MainManager> mainManager;
    float chaseSpeed = 20.0f;   // speed value (2 x m/s) of the player's car that starts the chase
    float giveUpSpeed = 6.0f;   // speed value under which it ends

    void Update() override;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
