#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider and the contacts, seen from the
// receiving object (normals point toward it).
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // toward the receiving collider
    float separation = 0;  // negative when penetrating, m
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body (null when static)
    GameObject* gameObject = nullptr; // the other body's object, else the other collider's
    Transform* transform = nullptr;
    // Velocity of the other object relative to the receiver at the first contact, taken before the
    // contact solver ran (the approach velocity), m/s.
    Vector3 relativeVelocity;
    Vector3 impulse;  // total impulse the solver applied to the receiver this step, N*s
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace vorin
