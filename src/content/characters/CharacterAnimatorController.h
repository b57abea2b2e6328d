#pragma once
// The animator set-up of the animator-driven walker over the humanoid's clips: "Grounded" picks
// idle, walk or trot by the forward amount, "Crouching" picks crouch idle or crouch run, and
// "Airborne" the rising jump pose or the fall by the vertical speed.
#include "vorin/animation/AnimatorController.h"

namespace dravenna::humanoid {

void BuildCharacterAnimatorController(vorin::AnimatorController& controller);

}  // namespace dravenna::humanoid
