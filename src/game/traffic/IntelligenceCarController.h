#pragma once
// A background traffic car that glides along a closed loop of waypoints and stops for the
// player's car or the walking character ahead of it, seen by a look-ahead ray. Its speed drops
// at once (150 m/s²) and comes back slowly (5 m/s²). It moves its object directly; its rigid
// body (kinematic) only lets others hit it.
#include <vector>

#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {
class Rigidbody;
class TypeInfo;
}  // namespace vorin

namespace dravenna {

class IntelligenceCarController final : public vorin::Component {
    VORIN_COMPONENT(IntelligenceCarController)
public:
    std::vector<vorin::Ref<vorin::Transform>> WheelTransforms;  // wheel meshes to spin
    vorin::Ref<vorin::GameObject> BrakeLights;
    vorin::Ref<vorin::AudioSource> EngineSound;
    float WheelSpeed = 0.0f;      // turn rate: share of the remaining turn taken per second
    float EnginePower = 0.0f;     // m/s now; the value set in the scene is the cruising speed
    bool IsMoving = false;        // the way ahead is clear
    std::vector<vorin::Ref<vorin::Transform>> Points;  // the waypoint loop
    int CurrentPoint = 0;
    float WheelRotation = 0.0f;   // deg, wheel spin step
    float DistanceThreshold = 0.5f;  // m², arrival test on the squared distance
    float _EnginePower = 0.0f;    // m/s, the cruising speed saved at start
    float RayLength = 5.0f;       // m, look-ahead

    void Start() override;
    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Rigidbody* body_ = nullptr;
};

}  // namespace dravenna
