/*
 * Ties a collider's place in the physics world to its being enabled, disabled or destroyed, and
 * picks the transform a ray hit reports.
 */
#include "vorin/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "vorin/core/Transform.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/physics/RaycastHit.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {

void Collider::OnEnable() { PhysicsWorld::Acquire().Register(this); }

void Collider::OnDisable() { Unregister(); }

void Collider::Unregister() {
    // Without a world there is nothing to leave, so a null Instance is skipped.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkQueryStale();
}

// Defined here because unique_ptr members need Bullet's complete types, which the header only
// forward-declares.
Collider::Collider() = default;

Collider::~Collider() { Unregister(); }

Transform* RaycastHit::transform() const {
    // The body wins over the collider, so hitting a child collider yields the body's transform;
    // with neither set the result is null.
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

}  // namespace vorin
