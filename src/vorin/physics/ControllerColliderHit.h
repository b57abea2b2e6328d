#pragma once
// What OnControllerColliderHit receives for each collider a Move touched.
#include "vorin/core/Vector.h"

namespace vorin {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

namespace CollisionFlags {
constexpr int None = 0;
constexpr int Sides = 1;
constexpr int Above = 2;
constexpr int Below = 4;
}  // namespace CollisionFlags

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;  // unit direction of the Move
    float moveLength = 0;   // length of the Move, m
};

}  // namespace vorin
