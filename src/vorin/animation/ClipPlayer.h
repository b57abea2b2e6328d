#pragma once
// Plays clips on a skeleton and blends them: Play switches at once, CrossFade moves the weight to
// one clip over a fade time while every other clip gives up its share in proportion, so the
// weights always sum to 1. Each state has its own time, speed and wrap mode. Root motion of the
// playing clips is collected, weighted, for the owner to take. Pure data: headless runs and tests
// evaluate it without a scene.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vorin/animation/AnimationClip.h"

namespace vorin {

struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    std::string name;
    float time = 0.0f;   // s of playing time (before wrapping)
    float speed = 1.0f;  // playback rate; 0 holds, negative plays backwards
    AnimationWrapMode wrapMode = AnimationWrapMode::Loop;
    float weight = 0.0f;  // share in the blended pose, 0..1
    bool enabled = false;

    float length() const { return clip ? clip->length : 0.0f; }
    // Playing time in clip lengths (1.5: half-way through the second loop).
    float normalizedTime() const { return length() > 1e-6f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
};

class ClipPlayer {
public:
    static constexpr float kDefaultFadeLength = 0.3f;  // s

    // Adds (or replaces) a state for the clip under `name` (the clip's own name when empty).
    AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    AnimationState* Find(const std::string& name);
    const AnimationState* Find(const std::string& name) const;
    AnimationState* operator[](const std::string& name) { return Find(name); }
    // States keep their addresses as clips are added.
    const std::deque<AnimationState>& states() const { return states_; }

    // Plays the clip alone from its current time; false for an unknown name.
    bool Play(const std::string& name);
    // Fades the clip in over `fadeLength` seconds and every other clip out. Fading to the clip
    // already fading in (or fully in) keeps the fade going rather than restarting it.
    bool CrossFade(const std::string& name, float fadeLength = kDefaultFadeLength);
    bool IsPlaying(const std::string& name) const;
    void Stop();

    // Advances times and fades by dt seconds; events passed on the way are reported.
    void Advance(float dt, const std::function<void(const AnimationEvent&)>& onEvent = {});
    // The blend of every state with weight into `pose` (bones no clip moves keep the bind pose).
    void Sample(const Skeleton& skeleton, Pose& pose, bool inPlace) const;
    // Weighted ground-plane root travel since the last call (clip space), and forgets it.
    Vector3 TakeRootMotion();

    // Sum of the weights (1 while anything plays).
    float totalWeight() const;

private:
    int IndexOf(const AnimationState* s) const;
    std::deque<AnimationState> states_;
    std::vector<float> fadeFrom_;  // each state's weight when the running fade began
    int fadeTarget_ = -1;
    float fadeLength_ = 0.0f, fadeProgress_ = 1.0f;
    Vector3 rootMotion_;
    mutable Pose scratch_;
};

}  // namespace vorin
