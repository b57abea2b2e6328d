#pragma once
// A towing hitch: ties a point of this object's rigid body to a point of another body (a ball
// joint with all three offsets locked) and lets the two turn against each other only within
// limits: yaw about the hitch's up axis, pitch about its right axis, a little roll. Past a limit
// the joint stops the swing. The bodies still collide with each other, so a swing that the limits
// allow cannot push one through the other.
//
// The joint exists while this component is enabled and both bodies are in the physics world; it
// follows changes of either body's centre of mass. Angles in degrees, anchors in metres in each
// object's own frame.
#include <memory>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/Rigidbody.h"

class btGeneric6DofSpring2Constraint;

namespace vorin {

class HitchJoint final : public Component {
    VORIN_COMPONENT(HitchJoint)
public:
    Ref<Rigidbody> connectedBody;  // the towing body
    Vector3 anchor;                // m, the hitch point in this object's frame
    Vector3 connectedAnchor;       // m, the same point in the connected object's frame
    float yawLimit = 60.0f;        // deg either way
    float pitchLimit = 15.0f;      // deg either way
    float rollLimit = 4.0f;        // deg either way

    HitchJoint();
    ~HitchJoint() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The joint is in the physics world now.
    bool isConnected() const;
    // This body's yaw against the connected body's, deg in (-180, 180]; 0 when straight behind.
    float relativeYaw() const;

    static void Reflect(class TypeInfo& t);

private:
    void Connect();
    void Release();

    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;
    Vector3 builtComA_, builtComB_;
};

}  // namespace vorin
