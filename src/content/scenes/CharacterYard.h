#pragma once
// "CharacterYard": a small walled yard for the animator-driven walker and its orbit camera, with
// a low roof to crouch under, a flight of steps up to a ledge, and a slope.
#include "vorin/core/GameObject.h"
#include "vorin/core/Vector.h"

namespace dravenna {

inline constexpr const char* kCharacterYardScene = "CharacterYard";

void RegisterCharacterYard();

// The walker alone (body with rigid body, capsule, animator and figure) standing at `at`; tests
// build it on their own ground.
vorin::GameObject* BuildAnimatorCharacter(vorin::Vector3 at);

}  // namespace dravenna
