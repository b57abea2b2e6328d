/*
 * Turns a clip's keyframes into bone poses and into the ground travel of its root bone. Sample
 * does not wrap its time, while RootMotion takes running times and folds them into the clip
 * itself. With inPlace set, Sample removes the same travel that RootMotion reports, so a mover can
 * apply it without counting it twice.
 */
#include "vorin/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace vorin {

namespace {

template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // The last key at or before t (keys are in time order).
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // Of several keys at the same time the last one wins; a time before the first key gives index
    // 0.
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

Vector3 Ground(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

Vector3 SampleCurve(const std::vector<Vector3Key>& keys, float t) {
    if (keys.empty()) return Vector3::zero();
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two end checks leave t strictly inside the curve, so a following key exists. The span
    // test below keeps nearly coincident keys from dividing by almost zero.
    const size_t i = KeyBefore(keys, t);
    const Vector3Key& a = keys[i];
    const Vector3Key& b = keys[std::min(i + 1, keys.size() - 1)];
    const float span = b.time - a.time;
    return span > 1e-6f ? Vector3::LerpUnclamped(a.value, b.value, (t - a.time) / span) : a.value;
}

Quaternion SampleCurve(const std::vector<QuaternionKey>& keys, float t) {
    if (keys.empty()) return Quaternion::identity();
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const size_t i = KeyBefore(keys, t);
    const QuaternionKey& a = keys[i];
    const QuaternionKey& b = keys[std::min(i + 1, keys.size() - 1)];
    const float span = b.time - a.time;
    return span > 1e-6f ? Quaternion::Slerp(a.value, b.value, (t - a.time) / span) : a.value;
}

BoneCurve& AnimationClip::Curve(const std::string& bone) {
    for (BoneCurve& c : curves)
        if (c.bone == bone) return c;
    // Appending may move the curves, so a reference from an earlier call must not be kept across
    // this one.
    curves.push_back({bone, {}, {}});
    return curves.back();
}

const BoneCurve* AnimationClip::FindCurve(const std::string& bone) const {
    for (const BoneCurve& c : curves)
        if (c.bone == bone) return &c;
    return nullptr;
}

float AnimationClip::WrappedTime(float time, float length, AnimationWrapMode mode) {
    if (!std::isfinite(time) || length <= 1e-6f) return 0.0f;
    switch (mode) {
        case AnimationWrapMode::Loop: {
            const float t = std::fmod(time, length);
            // fmod keeps the sign of the time: with a length of 2 s, -0.5 s becomes 1.5 s.
            return t < 0 ? t + length : t;
        }
        case AnimationWrapMode::PingPong: {
            float t = std::fmod(std::fabs(time), 2.0f * length);
            // The second half of the double length runs backwards: with a length of 2 s, 3 s reads
            // as 1 s.
            return t > length ? 2.0f * length - t : t;
        }
        case AnimationWrapMode::Once:
        case AnimationWrapMode::ClampForever: return std::clamp(time, 0.0f, length);
    }
    return 0.0f;
}

const std::vector<int>& AnimationClip::BoneIndices(const Skeleton& skeleton) const {
    // The bone lookups are cached for one skeleton, known by its address, and redone when that or
    // the number of curves changes.
    if (indexedFor_ != &skeleton || indexedCurves_ != curves.size() || boneIndex_.size() != curves.size()) {
        boneIndex_.resize(curves.size());
        for (size_t k = 0; k < curves.size(); ++k) boneIndex_[k] = skeleton.IndexOf(curves[k].bone);
        indexedFor_ = &skeleton;
        indexedCurves_ = curves.size();
    }
    return boneIndex_;
}

void AnimationClip::Sample(const Skeleton& skeleton, float t, Pose& pose, bool inPlace) const {
    // The pose only grows, and bones without keys keep what the caller put there.
    if (pose.size() < static_cast<size_t>(skeleton.boneCount())) pose.resize(static_cast<size_t>(skeleton.boneCount()));
    const std::vector<int>& indices = BoneIndices(skeleton);
    for (size_t k = 0; k < curves.size(); ++k) {
        const BoneCurve& c = curves[k];
        const int i = indices[k];
        if (i < 0) continue;
        BoneTransform& b = pose[static_cast<size_t>(i)];
        if (!c.translation.empty()) {
            b.position = SampleCurve(c.translation, t);
            if (inPlace && c.bone == rootBone) {
                // The ground-plane travel is motion of the whole body, not of the hips in it.
                const Vector3 start = c.translation.front().value;
                // Height still follows the curve, so the body's bob stays in the pose.
                b.position = {start.x, b.position.y, start.z};
            }
        }
        if (!c.rotation.empty()) b.rotation = SampleCurve(c.rotation, t);
    }
}

Vector3 AnimationClip::RootTravelAt(float t) const {
    const BoneCurve* c = rootBone.empty() ? nullptr : FindCurve(rootBone);
    if (!c || c->translation.empty()) return Vector3::zero();
    return Ground(SampleCurve(c->translation, t) - c->translation.front().value);
}

Vector3 AnimationClip::RootMotion(float fromTime, float toTime, AnimationWrapMode mode) const {
    if (rootBone.empty() || length <= 1e-6f || !std::isfinite(fromTime) || !std::isfinite(toTime)) return Vector3::zero();
    if (mode != AnimationWrapMode::Loop) {
        // A clamped clip past its end yields zero, and the returning half of a ping-pong gives the
        // travel back.
        return RootTravelAt(WrappedTime(toTime, length, mode)) - RootTravelAt(WrappedTime(fromTime, length, mode));
    }
    // Whole cycles between the two times, then the partial ones at both ends.
    const float fromCycle = std::floor(fromTime / length), toCycle = std::floor(toTime / length);
    const Vector3 cycle = RootTravelAt(length);
    // At a steady 1 m/s in a 2 s loop, going from 1.5 s to 2.5 s gives 2 + 0.5 - 1.5 = 1 m, with
    // no jump back at the seam.
    return cycle * (toCycle - fromCycle) + RootTravelAt(toTime - toCycle * length) -
           RootTravelAt(fromTime - fromCycle * length);
}

}  // namespace vorin
