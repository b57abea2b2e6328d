/*
 * Poses a model from its state machine, then bends the result with inverse kinematics. Evaluate
 * binds the skeleton, steps the controller and takes its root motion; unless culling skips the
 * pose, PoseBones samples the blended clips onto the bones, lets the IK handlers fill goals_ and
 * the look fields, and solves from those. A skipped pose is marked stale and made later by
 * UpdatePose, from the clip times reached by then.
 */
#include "vorin/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "vorin/animation/InverseKinematics.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Registry.h"

namespace vorin {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
// A non-finite weight counts as 0, which switches that influence off; others are clamped to 0..1,
// so 1.7 becomes 1.
float Weight(float w) { return std::isfinite(w) ? Mathf::Clamp01(w) : 0.0f; }

}  // namespace

Animator::Animator() { Registry<Animator>::Add(this); }
Animator::~Animator() { Registry<Animator>::Remove(this); }

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { goals_[static_cast<size_t>(goal)].positionWeight = Weight(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { goals_[static_cast<size_t>(goal)].rotationWeight = Weight(weight); }
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (Finite(position)) goals_[static_cast<size_t>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    if (Finite(rotation)) goals_[static_cast<size_t>(goal)].rotation = Quaternion::Normalize(rotation);
}
void Animator::SetIKHintPosition(AvatarIKGoal goal, Vector3 position) {
    if (!Finite(position)) return;
    goals_[static_cast<size_t>(goal)].hasHint = true;
    goals_[static_cast<size_t>(goal)].hint = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float, float clampWeight) {
    lookWeight_ = Weight(weight);
    lookBody_ = Weight(bodyWeight);
    lookHead_ = Weight(headWeight);
    lookClamp_ = Weight(clampWeight);
}

void Animator::SetLookAtPosition(Vector3 position) {
    if (Finite(position)) lookAt_ = position;
}

void Animator::Evaluate(float dt) {
    if (!binding_.Bind(skeleton, transform())) return;
    controller.speed = speed;
    controller.Update(dt);
    // Root motion comes out of the player in the model's own space, so the object's rotation turns
    // it to world space. It is taken before the culling test, or the travel of unseen frames would
    // pile up.
    deltaPosition_ = transform()->rotation() * controller.player().TakeRootMotion();
    if (culling == AnimationCulling::PoseWhenSeen && !culling_.Seen(*gameObject())) {
        culling_.MarkStale(this);
        return;
    }
    PoseBones();
}

void Animator::UpdatePose() {
    if (culling_.stale() && binding_.Bind(skeleton, transform())) PoseBones();
}

float Animator::stalePoseReach() const {
    return skeleton ? 2.0f * culling_.Reach(*skeleton, controller.player(), true) : 0.0f;
}

void Animator::PoseBones() {
    // Marked fresh before anything else: a handler that calls boneTransform or ikApplied comes
    // back through UpdatePose, and a pose still stale would start PoseBones again.
    culling_.MarkFresh();
    // Sampled in place, because the root's ground travel already goes out through deltaPosition_.
    controller.player().Sample(*skeleton, pose_, true);
    binding_.Apply(pose_);

    ikApplied_ = false;
    // Goals, hints and the look weight last for one pass, so a handler has to set them again each
    // time it is called.
    for (Goal& g : goals_) g = Goal{};
    lookWeight_ = 0.0f;
    bool any = false;
    for (const auto& c : gameObject()->components()) {
        if (auto* handler = dynamic_cast<AnimatorIKHandler*>(c.get())) {
            handler->OnAnimatorIK(0);
            any = true;
        }
    }
    if (!any) return;
    // The look turns the chest first, so the limbs are solved from where the shoulders end up.
    SolveLookAt();
    for (size_t i = 0; i < goals_.size(); ++i) SolveLimb(limbs[i], goals_[i]);
}

void Animator::SolveLimb(const IKChainBones& bones, const Goal& goal) {
    if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) return;
    Transform* upper = Bone(bones.upper);
    Transform* lower = Bone(bones.lower);
    Transform* end = Bone(bones.end);
    if (!upper || !lower || !end) return;
    if (goal.positionWeight > 0.0f) {
        const Vector3 a = upper->position(), b = lower->position(), c = end->position();
        // The weight moves the target, not the solved rotations: with weight 0.25 and a goal 0.4 m
        // from the end bone, the limb reaches for a point 0.1 m away.
        const Vector3 target = Vector3::LerpUnclamped(c, goal.position, goal.positionWeight);
        // Without a hint the limb keeps bending the way the clip bends it.
        const Vector3 pole = goal.hasHint ? goal.hint : b + (b - (a + c) * 0.5f);
        const TwoBoneSolution s = SolveTwoBone(a, b, c, target, pole);
        upper->SetRotation(s.rootDelta * upper->rotation());
        // The rotation is read after the upper bone has turned, so for a lower bone parented to it
        // midDelta lands on top of that turn.
        lower->SetRotation(s.midDelta * lower->rotation());
    }
    // Done last, since turning the limb carries its end bone along and would spoil a rotation set
    // earlier.
    if (goal.rotationWeight > 0.0f)
        end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    ikApplied_ = true;
}

void Animator::SolveLookAt() {
    if (lookWeight_ <= 0.0f) return;
    // The clamp keeps the turn within (1 - clamp) of a half turn: 0.5 lets the head turn 90 degrees.
    const float maxDegrees = 180.0f * (1.0f - lookClamp_);
    if (Transform* spine = Bone(spineBone); spine && lookBody_ > 0.0f) {
        spine->SetRotation(LookRotationDelta(spine->position(), spine->forward(), lookAt_, lookWeight_ * lookBody_, maxDegrees) *
                           spine->rotation());
    }
    if (Transform* head = Bone(headBone); head && lookHead_ > 0.0f) {
        head->SetRotation(LookRotationDelta(head->position(), head->forward(), lookAt_, lookWeight_ * lookHead_, maxDegrees) *
                          head->rotation());
        ikApplied_ = true;
    }
}

}  // namespace vorin
