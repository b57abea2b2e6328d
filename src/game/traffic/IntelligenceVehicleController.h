#pragma once
// A background traffic car that glides along a closed loop of waypoints and stops while the
// player's car or the walking character is inside the trigger zone in front of it. Its speed
// falls at 50 m/s² and comes back at 5 m/s². Any collider leaving the zone releases it.
#include <vector>

#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class IntelligenceVehicleController final : public vorin::Component {
    VORIN_COMPONENT(IntelligenceVehicleController)
public:
    std::vector<vorin::Ref<vorin::Transform>> wheelTransforms;  // wheel meshes to spin
    vorin::Ref<vorin::Transform> centerOfMass;  // its local position becomes the body's centre of mass
    vorin::Ref<vorin::GameObject> brakeLights, nightLights;
    vorin::Ref<vorin::AudioSource> engineSound;
    float steeringSpeed = 2.0f;   // turn rate: share of the remaining turn taken per second
    float maxMotorTorque = 13.0f; // m/s, the cruising speed
    bool isMoving = false;        // the way ahead is clear; set in the scene, then by the zone
    bool areNightLightsOn = false;
    std::vector<vorin::Ref<vorin::Transform>> pathPoints;  // the waypoint loop
    int currentPathIndex = 0;
    vorin::Ref<vorin::Rigidbody> rb;
    float motorTorque = 0.0f;     // m/s now

    void Start() override;
    void Update() override;
    void OnTriggerEnter(vorin::Collider* other) override;
    void OnTriggerExit(vorin::Collider* other) override;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
