#pragma once
// The walking figure's clips, made from a handful of numbers per gait: the feet follow planted
// stance paths and lifted swings (legs solved by two-bone IK at authoring time, so a foot on the
// ground does not slide), the arms swing against the legs, the hips bob and turn with the stride.
// Gaits carry their forward travel on the hips as root motion: one cycle travels one stride.
#include <memory>
#include <string>
#include <vector>

#include "vorin/animation/AnimationClip.h"

namespace dravenna::humanoid {

// Clip names, as the third-person walker addresses them.
namespace clips {
constexpr const char* kIdle = "idle";
constexpr const char* kWalk = "walk";
constexpr const char* kTrot = "run";       // trotting
constexpr const char* kRun = "sprint";     // running with the run button
constexpr const char* kCrouchIdle = "crouch";
constexpr const char* kCrouchRun = "crouchrun";
constexpr const char* kJump = "jump";
constexpr const char* kFall = "fall";
constexpr const char* kLand = "land";
constexpr const char* kSeated = "seated";
}  // namespace clips

// Ground speed each gait clip was authored for at playback speed 1, m/s, and its cycle, s.
struct GaitTiming {
    float speed;
    float cycle;
    float stride() const { return speed * cycle; }
};
GaitTiming WalkTiming();
GaitTiming TrotTiming();
GaitTiming RunTiming();
GaitTiming CrouchRunTiming();

std::shared_ptr<const vorin::AnimationClip> Clip(const std::string& name);  // null for an unknown name
const std::vector<std::shared_ptr<const vorin::AnimationClip>>& AllClips();

}  // namespace dravenna::humanoid
