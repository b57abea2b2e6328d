#pragma once
// The police car's roof bar and siren: the red and the blue half flash in turn while the car is
// to drive, and the siren wails with them; a parked police car is dark and quiet.
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ArtificialVehicleController;

class PoliceBeacon final : public vorin::Component {
    VORIN_COMPONENT(PoliceBeacon)
public:
    vorin::Ref<vorin::GameObject> redLights, blueLights;
    vorin::Ref<vorin::AudioSource> siren;
    vorin::Ref<ArtificialVehicleController> car;  // flashes while it is to move
    float flashSeconds = 0.22f;                   // s each half stays lit

    void Update() override;
    void OnDisable() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    float phase_ = 0.0f;  // s into the current flash
    bool redOn_ = true;
};

}  // namespace dravenna
