#include "vorin/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

namespace vorin {

AnimationState* ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return nullptr;
    if (name.empty()) name = clip->name;
    if (AnimationState* s = Find(name)) {
        s->clip = std::move(clip);
        return s;
    }
    AnimationState s;
    s.wrapMode = clip->wrapMode;
    s.clip = std::move(clip);
    s.name = std::move(name);
    states_.push_back(std::move(s));
    fadeFrom_.push_back(0.0f);
    return &states_.back();
}

AnimationState* ClipPlayer::Find(const std::string& name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* ClipPlayer::Find(const std::string& name) const {
    return const_cast<ClipPlayer*>(this)->Find(name);
}

bool ClipPlayer::Play(const std::string& name) {
    AnimationState* target = Find(name);
    if (!target) return false;
    for (AnimationState& s : states_) {
        s.weight = 0.0f;
        s.enabled = false;
    }
    target->weight = 1.0f;
    target->enabled = true;
    fadeTarget_ = -1;
    fadeProgress_ = 1.0f;
    return true;
}

bool ClipPlayer::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* target = Find(name);
    if (!target) return false;
    const int index = IndexOf(target);
    if (index == fadeTarget_ || (target->weight >= 1.0f && fadeTarget_ < 0)) {
        target->enabled = true;
        return true;
    }
    // A clip that had stopped (a clamped one run out, or one faded out) starts from its
    // beginning; one still blending carries on where it is.
    if (target->weight <= 0.0f && target->wrapMode != AnimationWrapMode::Loop) target->time = 0.0f;
    if (!std::isfinite(fadeLength) || fadeLength <= 1e-4f || totalWeight() <= 1e-6f) return Play(name);
    const float total = totalWeight();
    for (size_t i = 0; i < states_.size(); ++i) fadeFrom_[i] = states_[i].weight / total;
    fadeTarget_ = index;
    fadeLength_ = fadeLength;
    fadeProgress_ = 0.0f;
    target->enabled = true;
    return true;
}

int ClipPlayer::IndexOf(const AnimationState* s) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (&states_[i] == s) return static_cast<int>(i);
    return -1;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled && s->weight > 0.0f;
}

void ClipPlayer::Stop() {
    for (AnimationState& s : states_) s.weight = 0.0f, s.enabled = false;
    fadeTarget_ = -1;
    fadeProgress_ = 1.0f;
}

float ClipPlayer::totalWeight() const {
    float sum = 0.0f;
    for (const AnimationState& s : states_) sum += s.weight;
    return sum;
}

void ClipPlayer::Advance(float dt, const std::function<void(const AnimationEvent&)>& onEvent) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    // Fades first, so the weights used for this frame's root motion are the frame's own.
    if (fadeTarget_ >= 0) {
        fadeProgress_ = std::min(1.0f, fadeProgress_ + dt / fadeLength_);
        const float p = fadeProgress_;
        for (size_t i = 0; i < states_.size(); ++i) {
            const float from = fadeFrom_[i];
            // The target grows from its share to 1; the others shrink in proportion: the sum of
            // from + (1 - from)p for the target and from(1 - p) for the rest is exactly 1.
            states_[i].weight = static_cast<int>(i) == fadeTarget_ ? from + (1.0f - from) * p : from * (1.0f - p);
            if (states_[i].weight <= 0.0f && static_cast<int>(i) != fadeTarget_) states_[i].enabled = false;
        }
        if (fadeProgress_ >= 1.0f) fadeTarget_ = -1;
    }
    for (AnimationState& s : states_) {
        if (!s.enabled || !s.clip) continue;
        const float before = s.time;
        const float step = dt * (std::isfinite(s.speed) ? s.speed : 0.0f);
        s.time += step;
        const float len = s.clip->length;
        if (s.wrapMode == AnimationWrapMode::Once && s.time >= len) {
            s.time = len;
        }
        if (s.wrapMode == AnimationWrapMode::ClampForever || s.wrapMode == AnimationWrapMode::Once) s.time = std::clamp(s.time, 0.0f, len);
        // Keep looping times small so float precision holds over a long session.
        float shift = 0.0f;
        if (s.wrapMode == AnimationWrapMode::Loop && len > 1e-6f && std::fabs(s.time) > 1000.0f * len) {
            shift = std::floor(s.time / len) * len;
        }
        rootMotion_ += s.clip->RootMotion(before, s.time, s.wrapMode) * s.weight;
        if (onEvent && !s.clip->events.empty() && step != 0.0f && len > 1e-6f) {
            // Events whose clip time lies in (before, after], across wraps for looping clips.
            const float lo = std::min(before, s.time), hi = std::max(before, s.time);
            const float firstCycle = std::floor(lo / len), lastCycle = std::floor(hi / len);
            for (float c = firstCycle; c <= lastCycle && c - firstCycle < 64.0f; c += 1.0f) {
                if (s.wrapMode != AnimationWrapMode::Loop && c != 0.0f) continue;
                for (const AnimationEvent& e : s.clip->events) {
                    const float at = c * len + e.time;
                    if (at > lo && at <= hi) onEvent(e);
                }
            }
        }
        s.time -= shift;
    }
}

void ClipPlayer::Sample(const Skeleton& skeleton, Pose& pose, bool inPlace) const {
    skeleton.BindPose(pose);
    const float total = totalWeight();
    if (total <= 1e-6f) return;
    // Blend in order: each state is mixed in with its share of the weight seen so far, so the
    // result is the weighted average whatever the order.
    float seen = 0.0f;
    for (const AnimationState& s : states_) {
        if (s.weight <= 0.0f || !s.clip) continue;
        if (seen <= 0.0f) {
            // The first clip takes its whole share (weight / weight): it is sampled straight onto
            // the bind pose rather than blended in at t = 1.
            s.clip->Sample(skeleton, AnimationClip::WrappedTime(s.time, s.clip->length, s.wrapMode), pose, inPlace);
            seen = s.weight;
            continue;
        }
        skeleton.BindPose(scratch_);
        s.clip->Sample(skeleton, AnimationClip::WrappedTime(s.time, s.clip->length, s.wrapMode), scratch_, inPlace);
        seen += s.weight;
        const float t = s.weight / seen;
        for (size_t i = 0; i < pose.size(); ++i) {
            pose[i].position = Vector3::LerpUnclamped(pose[i].position, scratch_[i].position, t);
            pose[i].rotation = Quaternion::Slerp(pose[i].rotation, scratch_[i].rotation, t);
        }
    }
}

Vector3 ClipPlayer::TakeRootMotion() {
    const Vector3 m = rootMotion_;
    rootMotion_ = Vector3::zero();
    return m;
}

}  // namespace vorin
