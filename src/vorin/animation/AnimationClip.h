#pragma once
// A keyframed clip: translation and rotation curves per bone (by name), events at times, and
// optionally a root bone whose ground-plane travel is root motion. Translation keys blend
// linearly, rotation keys by the shorter slerp.
#include <string>
#include <vector>

#include "vorin/animation/Skeleton.h"

namespace vorin {

// How time past the clip's end is read: Once and ClampForever hold the last key (Once stops the
// state playing), Loop wraps around, PingPong runs back and forth.
enum class AnimationWrapMode { Once, Loop, PingPong, ClampForever };

struct Vector3Key {
    float time;
    Vector3 value;
};
struct QuaternionKey {
    float time;
    Quaternion value;
};

struct BoneCurve {
    std::string bone;
    std::vector<Vector3Key> translation;  // empty: the bone keeps its bind position
    std::vector<QuaternionKey> rotation;  // empty: the bone keeps its bind rotation
};

struct AnimationEvent {
    float time;  // s into the clip
    std::string name;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // s
    AnimationWrapMode wrapMode = AnimationWrapMode::Loop;
    std::vector<BoneCurve> curves;
    std::vector<AnimationEvent> events;
    // The bone whose travel in the ground plane (x, z) is root motion; empty for none.
    std::string rootBone;

    BoneCurve& Curve(const std::string& bone);  // the bone's curve, made on first use

    // The clip's own time for a playing time under a wrap mode.
    static float WrappedTime(float time, float length, AnimationWrapMode mode);

    // Writes the clip at clip time `t` into `pose` (bones without curves keep what is there).
    // With `inPlace` the root bone's ground-plane travel is left out (it is read as root motion).
    void Sample(const Skeleton& skeleton, float t, Pose& pose, bool inPlace) const;

    // The root bone's ground-plane position at clip time t (zero without a root bone).
    Vector3 RootTravelAt(float t) const;
    // Ground-plane travel of the root between two playing times (before wrapping): whole loops
    // in between count their full travel, so a long frame loses nothing.
    Vector3 RootMotion(float fromTime, float toTime, AnimationWrapMode mode) const;

private:
    const BoneCurve* FindCurve(const std::string& bone) const;
    // Each curve's bone index in the skeleton last sampled, so a frame does not look bones up by
    // name. Rebuilt when another skeleton (or a changed curve list) is sampled.
    const std::vector<int>& BoneIndices(const Skeleton& skeleton) const;
    mutable const Skeleton* indexedFor_ = nullptr;
    mutable size_t indexedCurves_ = 0;
    mutable std::vector<int> boneIndex_;
};

Vector3 SampleCurve(const std::vector<Vector3Key>& keys, float t);
Quaternion SampleCurve(const std::vector<QuaternionKey>& keys, float t);

}  // namespace vorin
