#pragma once
// The base of every collider. A collider belongs to the nearest rigid body in its parents (it
// becomes one shape of that body's compound); with no body above it, it is static. Triggers get a
// collision object of their own that reports overlaps but never pushes.
#include "vorin/core/EditedField.h"
#include <array>
#include <memory>

#include "vorin/core/Component.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/PhysicMaterial.h"

class btCollisionObject;
class btCollisionShape;

namespace vorin {

class Rigidbody;

class Collider : public Component {
    VORIN_COMPONENT(Collider)

    EditedField<bool> isTrigger = false;
    PhysicMaterial material;

    // The body this collider is part of, null when static.
    Rigidbody* attachedRigidbody() const { return owner_; }

    Collider();
    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    // --- used by the physics layer ------------------------------------------------------------
    // The shape's parameters at the given world scale; when they change the shape is rebuilt.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey MakeShapeKey(Vector3 scale) const = 0;
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    // Offset of the shape's centre in the collider's own (unscaled) frame.
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }
    // Rough volume for the automatic centre of mass and inertia, m^3.
    virtual float Volume(Vector3 scale) const = 0;
    // A mover rather than a solid: the character controller.
    virtual bool IsController() const { return false; }

protected:
    // Takes the collider out of the physics world (safe to call twice).
    void Unregister();
    // Rebuilds the shape on the next step (mesh colliders when their mesh changes).
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    std::unique_ptr<btCollisionShape> shape_;
    ShapeKey key_{};
    Vector3 builtScale_ = Vector3::one();
    Vector3 builtCenter_;
    bool shapeDirty_ = true;
    // Own collision object for static colliders, triggers and the character controller.
    std::unique_ptr<btCollisionObject> object_;
    Rigidbody* owner_ = nullptr;
    bool registered_ = false;
    bool controller_ = false;  // IsController(), noted at registration
    bool movesListed_ = false;  // a standalone static: its transform's moves are listed
    bool builtTrigger_ = false;
    int layer_ = 0;
    unsigned long long syncedChange_ = 0;
    // Pose of the shape relative to the owner body's frame (compound children).
    Vector3 relPosition_;
    Quaternion relRotation_;
};

}  // namespace vorin
