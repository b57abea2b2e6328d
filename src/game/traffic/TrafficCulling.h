#pragma once
// Takes a simple traffic car out of the physics world while it is far from the camera, where
// nothing can meet it: its rigid body off and its colliders' objects inactive, so all it costs
// out there is moving its transform. Back in when it comes near again; the two distances differ
// so a car on the edge does not flicker in and out.
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna {

class TrafficCulling final : public vorin::Component {
    VORIN_COMPONENT(TrafficCulling)
public:
    vorin::Ref<vorin::Rigidbody> body;
    std::vector<vorin::Ref<vorin::GameObject>> colliders;  // objects carrying the car's colliders
    float farDistance = 130.0f;   // m from the camera: out of the world beyond it
    float nearDistance = 110.0f;  // m: back in within it

    void Update() override;
    bool inWorld() const { return inWorld_; }

private:
    void Set(bool on);
    bool inWorld_ = true;
};

}  // namespace dravenna
