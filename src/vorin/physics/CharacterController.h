#pragma once
// A kinematic capsule mover: Move sweeps the capsule, slides along what it meets, climbs steps
// up to stepOffset and slopes up to slopeLimit, and reports where it touched. It applies no
// gravity and never pushes bodies; bodies and triggers see it as a capsule.
#include "vorin/physics/Collider.h"
#include "vorin/physics/ControllerColliderHit.h"

namespace vorin {

class CharacterController final : public Collider {
    VORIN_COMPONENT(CharacterController)

    Vector3 center;               // capsule centre in the object's frame, m
    float radius = 0.5f;          // m
    float height = 2.0f;          // full capsule length, m
    float slopeLimit = 45.0f;     // steepest walkable slope, degrees
    float stepOffset = 0.3f;      // highest step climbed without jumping, m
    float skinWidth = 0.08f;      // gap kept to surfaces, m
    float minMoveDistance = 0.001f;  // shorter moves are ignored, m

    // Moves by the displacement (world space, m) and returns the CollisionFlags bits.
    int Move(Vector3 motion);
    // Move with the speed per second (m/s) over the frame time, plus gravity.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return flags_; }
    Vector3 velocity() const { return velocity_; }

    ShapeKey MakeShapeKey(Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
    Vector3 ShapeCenter() const override { return center; }
    float Volume(Vector3 scale) const override;
    bool IsController() const override { return true; }

private:
    int flags_ = 0;
    Vector3 velocity_;
    Vector3 movedTo_;      // where the last move left the object
    float fallSpeed_ = 0;  // SimpleMove's gravity, m/s
};

}  // namespace vorin
