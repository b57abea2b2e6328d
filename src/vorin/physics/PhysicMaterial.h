#pragma once
// Surface friction and bounce of a collider. Bullet keeps one friction per collision object, so
// dynamicFriction is the one used while sliding and at rest; contacts combine by averaging.
namespace vorin {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;  // Coulomb coefficient, 0..
    float staticFriction = 0.6f;   // kept for completeness; Bullet uses dynamicFriction
    float bounciness = 0.0f;       // restitution 0..1
};

}  // namespace vorin
