#pragma once
// What the simple traffic cars stop for, told apart by the name of the collider's object: the
// player's car body and cabin, and the walking character.
#include <string>

namespace dravenna {

inline bool IsTrafficObstacle(const std::string& colliderObjectName) {
    return colliderObjectName == "Collision Box" || colliderObjectName == "Collision Mesh" ||
           colliderObjectName == "Character";
}

}  // namespace dravenna
