#include "content/characters/HumanoidClips.h"

#include <algorithm>
#include <cmath>

#include "content/characters/HumanoidSkeleton.h"
#include "vorin/animation/InverseKinematics.h"
#include "vorin/core/Mathf.h"

namespace dravenna::humanoid {
using namespace vorin;

namespace {

constexpr float kTau = 6.28318531f;
constexpr int kKeysPerClip = 24;

// A turn that tilts `from` (a unit axis) towards +Z by `degrees` and out along X by `outDegrees`.
Quaternion Tilt(Vector3 from, float degrees, float outDegrees = 0.0f) {
    const float a = degrees * Mathf::Deg2Rad, o = outDegrees * Mathf::Deg2Rad;
    const Vector3 sideways = from.y < 0 ? Vector3{std::sin(o), -std::cos(o), 0} : Vector3{std::sin(o), std::cos(o), 0};
    const Vector3 to = sideways * std::cos(a) + Vector3::forward() * std::sin(a) * (from.y < 0 ? 1.0f : 1.0f);
    return Quaternion::FromToRotation(from, to.normalized());
}

// The body's pose at one instant, set part by part, then written as keys.
struct Frame {
    Vector3 hips{0, kHipHeight, 0};
    float hipYaw = 0, hipPitch = 0, hipRoll = 0;  // degrees
    float spineLean = 0, chestLean = 0, chestYaw = 0, headPitch = 0, headYaw = 0;
    struct Arm {
        float swing = 0, out = 6, elbow = 10;  // degrees: forward, away from the body, elbow bend
    } arm[2];                                   // 0 left, 1 right
    struct Leg {
        Vector3 foot;          // ankle target, model space
        float footPitch = 0;   // degrees, toes down positive
        Vector3 knee{0, 0, 1}; // direction the knee points
    } leg[2];
};

struct ClipWriter {
    std::shared_ptr<const vorin::Skeleton> skeleton = humanoid::Skeleton();
    std::shared_ptr<AnimationClip> clip = std::make_shared<AnimationClip>();

    void Key(float t, const Frame& f) {
        const vorin::Skeleton& s = *skeleton;
        Pose local = s.BindPose();
        auto at = [&](const char* n) -> BoneTransform& { return local[static_cast<size_t>(s.IndexOf(n))]; };
        at("Hips").position = f.hips;
        at("Hips").rotation = Quaternion::Euler(f.hipPitch, f.hipYaw, f.hipRoll);
        at("Spine").rotation = Quaternion::Euler(f.spineLean, 0, 0);
        at("Chest").rotation = Quaternion::Euler(f.chestLean, f.chestYaw - f.hipYaw, 0);
        at("Head").rotation = Quaternion::Euler(f.headPitch, f.headYaw, 0);
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            const std::string tag = i == 0 ? ".L" : ".R";
            const Frame::Arm& a = f.arm[i];
            at(("UpperArm" + tag).c_str()).rotation = Tilt(Vector3::down(), a.swing, side * a.out);
            at(("LowerArm" + tag).c_str()).rotation = Tilt(Vector3::down(), a.elbow);
        }
        // Legs: each foot put on its target by the solver, knees towards their hint.
        for (int i = 0; i < 2; ++i) {
            const std::string tag = i == 0 ? ".L" : ".R";
            const int upper = s.IndexOf("UpperLeg" + tag), lower = s.IndexOf("LowerLeg" + tag), foot = s.IndexOf("Foot" + tag);
            Pose model;
            s.ToModelSpace(local, model);
            const Vector3 a = model[static_cast<size_t>(upper)].position, b = model[static_cast<size_t>(lower)].position,
                          c = model[static_cast<size_t>(foot)].position;
            const Frame::Leg& leg = f.leg[i];
            const TwoBoneSolution sol = SolveTwoBone(a, b, c, leg.foot, b + leg.knee);
            const Quaternion parent = model[static_cast<size_t>(s.bone(upper).parent)].rotation;
            const Quaternion upperWorld = sol.rootDelta * model[static_cast<size_t>(upper)].rotation;
            const Quaternion lowerWorld = sol.midDelta * (sol.rootDelta * model[static_cast<size_t>(lower)].rotation);
            local[static_cast<size_t>(upper)].rotation = Quaternion::Inverse(parent) * upperWorld;
            local[static_cast<size_t>(lower)].rotation = Quaternion::Inverse(upperWorld) * lowerWorld;
            // The foot keeps to the ground plane (turned with the hips), pitched by the frame.
            const Quaternion footWorld = Quaternion::Euler(leg.footPitch, f.hipYaw * 0.5f, 0);
            local[static_cast<size_t>(foot)].rotation = Quaternion::Inverse(lowerWorld) * footWorld;
        }
        for (int i = 0; i < s.boneCount(); ++i) {
            BoneCurve& c = clip->Curve(s.bone(i).name);
            if (i == s.IndexOf("Hips")) c.translation.push_back({t, local[static_cast<size_t>(i)].position});
            c.rotation.push_back({t, local[static_cast<size_t>(i)].rotation});
        }
    }
    std::shared_ptr<const AnimationClip> Done() { return clip; }
};

// A gait's shape besides its timing.
struct GaitShape {
    float stance;       // share of the cycle a foot is on the ground
    float hipHeight;    // m
    float bob;          // m; positive: highest at mid-stance (walking), negative: lowest (running)
    float lift;         // m of foot lift in the swing
    float heelKick;     // m the swing foot rises behind (running)
    float armSwing;     // degrees either way
    float elbow, elbowSwing;  // degrees
    float lean;         // degrees forward
    float hipYaw;       // degrees either way
    float width;        // m of each foot off the middle
};

// Eases 0..1 with zero speed at both ends (the swing foot leaves and lands gently).
float Ease(float u) { return u - std::sin(kTau * u) / kTau; }

std::shared_ptr<const AnimationClip> Gait(const char* name, GaitTiming timing, const GaitShape& g) {
    ClipWriter w;
    w.clip->name = name;
    w.clip->length = timing.cycle;
    w.clip->wrapMode = AnimationWrapMode::Loop;
    w.clip->rootBone = "Hips";
    const float T = timing.cycle, v = timing.speed, stride = timing.stride();
    const float d = v * g.stance * T;  // hips travel while one foot is planted
    w.clip->events = {{0.0f, "FootL"}, {0.5f * T, "FootR"}};
    for (int k = 0; k <= kKeysPerClip; ++k) {
        const float t = T * k / kKeysPerClip;
        Frame f;
        const float hipsZ = v * t;
        const float midStance = g.stance * 0.5f;
        f.hips = {0, g.hipHeight + g.bob * std::cos(2.0f * kTau * (t / T - midStance)), hipsZ};
        float forwardness[2];
        for (int i = 0; i < 2; ++i) {
            float phase = t / T + (i == 0 ? 0.0f : 0.5f);
            const float cyclesIn = std::floor(phase + 1e-6f);
            phase -= cyclesIn;
            const float strike = t - phase * T;  // when this foot last touched down
            Frame::Leg& leg = f.leg[i];
            const float side = i == 0 ? -1.0f : 1.0f;
            float z, y = kAnkleHeight, pitch = 0;
            if (phase < g.stance) {
                z = v * strike + d * 0.5f;
                // Heel first, rolling onto the toes before it leaves.
                const float s = phase / g.stance;
                pitch = s < 0.15f ? -10.0f * (1.0f - s / 0.15f) : (s > 0.7f ? 18.0f * (s - 0.7f) / 0.3f : 0.0f);
            } else {
                const float u = (phase - g.stance) / (1.0f - g.stance);
                z = v * (strike + g.stance * T) - d * 0.5f + stride * Ease(u);
                y += g.lift * std::sin(Mathf::PI * u) + g.heelKick * std::sin(Mathf::PI * std::min(1.0f, u * 1.6f));
                z -= g.heelKick * 0.6f * std::sin(Mathf::PI * std::min(1.0f, u * 1.6f));
                pitch = 25.0f * std::sin(Mathf::PI * u) - 10.0f * u * u;
            }
            leg.foot = {side * g.width, y, z};
            leg.footPitch = pitch;
            leg.knee = {0, -0.2f, 1};
            forwardness[i] = std::clamp((z - hipsZ) / std::max(0.05f, stride * 0.5f), -1.0f, 1.0f);
        }
        // The hips turn with the leg in front; the chest and arms answer the other way.
        f.hipYaw = g.hipYaw * (forwardness[1] - forwardness[0]) * 0.5f;
        f.chestYaw = -f.hipYaw * 0.6f;
        f.hipRoll = 2.0f * (forwardness[0] - forwardness[1]) * 0.5f;
        f.spineLean = g.lean * 0.4f;
        f.chestLean = g.lean * 0.6f;
        f.headPitch = -g.lean * 0.8f;
        for (int i = 0; i < 2; ++i) {
            const float other = forwardness[1 - i];  // each arm swings with the opposite leg
            f.arm[i].swing = g.armSwing * other;
            f.arm[i].elbow = g.elbow + g.elbowSwing * std::max(0.0f, other);
            f.arm[i].out = 7.0f;
        }
        w.Key(t, f);
    }
    return w.Done();
}

// A standing pose held over a loop with breathing, weight shift and a glance.
std::shared_ptr<const AnimationClip> Idle() {
    ClipWriter w;
    w.clip->name = clips::kIdle;
    w.clip->length = 3.2f;
    for (int k = 0; k <= kKeysPerClip; ++k) {
        const float t = w.clip->length * k / kKeysPerClip, p = kTau * t / w.clip->length;
        Frame f;
        f.hips = {0.012f * std::sin(p), kHipHeight - 0.025f + 0.006f * std::cos(2 * p), 0};
        f.hipRoll = 1.5f * std::sin(p);
        f.chestLean = 1.5f * std::sin(2 * p);
        f.headYaw = 6.0f * std::sin(p + 0.8f);
        f.headPitch = -1.0f;
        for (int i = 0; i < 2; ++i) {
            f.arm[i].swing = 3.0f * std::sin(2 * p + i);
            f.arm[i].elbow = 12.0f;
            f.arm[i].out = 8.0f;
            f.leg[i].foot = {(i == 0 ? -1.0f : 1.0f) * 0.12f, kAnkleHeight, i == 0 ? 0.03f : -0.03f};
            f.leg[i].knee = {i == 0 ? -0.15f : 0.15f, 0, 1};
        }
        w.Key(t, f);
    }
    return w.Done();
}

std::shared_ptr<const AnimationClip> CrouchIdle() {
    ClipWriter w;
    w.clip->name = clips::kCrouchIdle;
    w.clip->length = 2.4f;
    for (int k = 0; k <= kKeysPerClip; ++k) {
        const float t = w.clip->length * k / kKeysPerClip, p = kTau * t / w.clip->length;
        Frame f;
        f.hips = {0, 0.58f + 0.008f * std::sin(2 * p), -0.04f};
        f.hipPitch = 18.0f;
        f.spineLean = 8.0f;
        f.chestLean = 6.0f + 1.5f * std::sin(2 * p);
        f.headPitch = -26.0f;
        f.headYaw = 8.0f * std::sin(p);
        for (int i = 0; i < 2; ++i) {
            f.arm[i].swing = 28.0f;
            f.arm[i].elbow = 35.0f;
            f.arm[i].out = 10.0f;
            f.leg[i].foot = {(i == 0 ? -1.0f : 1.0f) * 0.15f, kAnkleHeight, i == 0 ? 0.10f : -0.08f};
            f.leg[i].knee = {(i == 0 ? -0.3f : 0.3f), 0, 1};
        }
        w.Key(t, f);
    }
    return w.Done();
}

// Take-off into a tuck, held at the end (played clamped while rising).
std::shared_ptr<const AnimationClip> Jump() {
    ClipWriter w;
    w.clip->name = clips::kJump;
    w.clip->length = 0.3f;
    w.clip->wrapMode = AnimationWrapMode::ClampForever;
    for (int k = 0; k <= 12; ++k) {
        const float u = k / 12.0f;
        Frame f;
        f.hips = {0, kHipHeight, 0};
        f.chestLean = 8.0f * u;
        f.headPitch = -6.0f * u;
        for (int i = 0; i < 2; ++i) {
            f.arm[i].swing = -20.0f + 150.0f * Ease(u);
            f.arm[i].elbow = 20.0f + 20.0f * u;
            f.arm[i].out = 12.0f;
            const float tuck = Ease(u);
            f.leg[i].foot = {(i == 0 ? -1.0f : 1.0f) * 0.12f, kAnkleHeight + 0.32f * tuck + (i == 0 ? 0.06f : 0.0f) * tuck,
                             -0.08f * tuck + (i == 0 ? 0.08f : -0.02f)};
            f.leg[i].footPitch = 20.0f * tuck;
        }
        w.Key(w.clip->length * u, f);
    }
    return w.Done();
}

// Falling: arms out for balance, legs treading.
std::shared_ptr<const AnimationClip> Fall() {
    ClipWriter w;
    w.clip->name = clips::kFall;
    w.clip->length = 0.9f;
    for (int k = 0; k <= kKeysPerClip; ++k) {
        const float t = w.clip->length * k / kKeysPerClip, p = kTau * t / w.clip->length;
        Frame f;
        f.hips = {0, kHipHeight, 0};
        f.chestLean = -6.0f;
        f.headPitch = 12.0f;
        for (int i = 0; i < 2; ++i) {
            const float s = i == 0 ? 1.0f : -1.0f;
            f.arm[i].swing = 20.0f + 12.0f * std::sin(p + i * 2.0f);
            f.arm[i].out = 65.0f + 12.0f * std::sin(p * 2 + i);
            f.arm[i].elbow = 25.0f;
            f.leg[i].foot = {(i == 0 ? -1.0f : 1.0f) * 0.13f, 0.18f + 0.07f * std::sin(p + s), 0.12f * std::cos(p) * s};
            f.leg[i].footPitch = 15.0f;
        }
        w.Key(t, f);
    }
    return w.Done();
}

// Touch-down: knees give, then the body rises back into the standing pose.
std::shared_ptr<const AnimationClip> Land() {
    ClipWriter w;
    w.clip->name = clips::kLand;
    w.clip->length = 0.45f;
    w.clip->wrapMode = AnimationWrapMode::ClampForever;
    for (int k = 0; k <= 27; ++k) {
        const float u = k / 27.0f;
        const float give = u < 0.3f ? std::sin(Mathf::PI * 0.5f * u / 0.3f) : 1.0f - Ease((u - 0.3f) / 0.7f);
        Frame f;
        f.hips = {0, kHipHeight - 0.025f - 0.26f * give, -0.03f * give};
        f.hipPitch = 14.0f * give;
        f.chestLean = 12.0f * give;
        f.headPitch = -20.0f * give;
        for (int i = 0; i < 2; ++i) {
            f.arm[i].swing = 25.0f * give;
            f.arm[i].elbow = 12.0f + 25.0f * give;
            f.arm[i].out = 8.0f + 10.0f * give;
            f.leg[i].foot = {(i == 0 ? -1.0f : 1.0f) * 0.13f, kAnkleHeight, i == 0 ? 0.05f : -0.04f};
            f.leg[i].knee = {(i == 0 ? -0.2f : 0.2f), 0, 1};
        }
        w.Key(w.clip->length * u, f);
    }
    return w.Done();
}

// At the wheel: hips on the cushion, back against the seat, knees up, feet forward on the
// pedals, hands forward (IK puts them on the rim), breathing and a small sway.
std::shared_ptr<const AnimationClip> Seated() {
    ClipWriter w;
    w.clip->name = clips::kSeated;
    w.clip->length = 3.0f;
    for (int k = 0; k <= 12; ++k) {
        const float t = w.clip->length * k / 12, p = kTau * t / w.clip->length;
        Frame f;
        f.hips = {0, 0.10f, 0};
        f.hipPitch = -6.0f;
        f.spineLean = 0.0f;
        f.chestLean = 6.0f + 1.0f * std::sin(2 * p);
        f.headPitch = 2.0f;
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            f.arm[i].swing = 55.0f;
            f.arm[i].out = 12.0f;
            f.arm[i].elbow = 35.0f;
            f.leg[i].foot = {side * 0.15f, -0.30f, 0.62f + (i == 1 ? 0.03f * std::sin(p) : 0.0f)};
            f.leg[i].knee = {side * 0.1f, 1, 0.3f};
            f.leg[i].footPitch = -25.0f;
        }
        w.Key(t, f);
    }
    return w.Done();
}

}  // namespace

GaitTiming WalkTiming() { return {4.0f / 3.0f, 1.0f}; }
GaitTiming TrotTiming() { return {4.0f, 0.72f}; }
GaitTiming RunTiming() { return {6.0f, 0.62f}; }
GaitTiming CrouchRunTiming() { return {2.0f, 0.8f}; }

const std::vector<std::shared_ptr<const AnimationClip>>& AllClips() {
    static const std::vector<std::shared_ptr<const AnimationClip>> all = {
        Idle(),
        Gait(clips::kWalk, WalkTiming(), {0.60f, 0.90f, 0.018f, 0.09f, 0.0f, 22.0f, 12.0f, 8.0f, 3.0f, 6.0f, 0.09f}),
        Gait(clips::kTrot, TrotTiming(), {0.38f, 0.89f, -0.03f, 0.16f, 0.12f, 34.0f, 60.0f, 25.0f, 9.0f, 8.0f, 0.07f}),
        Gait(clips::kRun, RunTiming(), {0.32f, 0.88f, -0.04f, 0.20f, 0.22f, 48.0f, 80.0f, 20.0f, 14.0f, 10.0f, 0.06f}),
        CrouchIdle(),
        Gait(clips::kCrouchRun, CrouchRunTiming(), {0.55f, 0.62f, 0.012f, 0.10f, 0.0f, 18.0f, 35.0f, 10.0f, 30.0f, 8.0f, 0.13f}),
        Jump(),
        Fall(),
        Land(),
        Seated(),
    };
    return all;
}

std::shared_ptr<const AnimationClip> Clip(const std::string& name) {
    for (const auto& c : AllClips())
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace dravenna::humanoid
