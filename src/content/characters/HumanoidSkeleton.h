#pragma once
// The walking figure's bones and proportions, shared by its mesh, its clips and the tests. The
// model's origin is on the ground between the feet, facing +Z; bones are named as the animator's
// limb chains expect ("UpperArm.L", ...; left is -X).
#include <memory>

#include "vorin/animation/Skeleton.h"

namespace dravenna::humanoid {

// Proportions, m.
constexpr float kHipHeight = 0.95f;      // hips bone above the ground, standing
constexpr float kUpperLeg = 0.43f;       // hip joint to knee
constexpr float kLowerLeg = 0.42f;       // knee to ankle
constexpr float kAnkleHeight = 0.05f;    // ankle above the ground
constexpr float kHipWidth = 0.10f;       // hip joint off the middle
constexpr float kHipDrop = 0.05f;        // hip joints below the hips bone
constexpr float kUpperArm = 0.28f;
constexpr float kLowerArm = 0.25f;
constexpr float kShoulderWidth = 0.20f;  // shoulder joint off the middle
constexpr float kShoulderRise = 0.17f;   // shoulder joints above the chest bone

std::shared_ptr<const vorin::Skeleton> Skeleton();

}  // namespace dravenna::humanoid
