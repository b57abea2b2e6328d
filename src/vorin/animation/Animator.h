#pragma once
// The state-machine animator of a humanoid model: parameters, states and transitions (an
// AnimatorController), root motion as a world-space delta, and an IK pass after the pose is
// written. Components on the same object that implement AnimatorIKHandler are called in that
// pass to set hand and foot goals and the look-at; the animator then solves the limbs with the
// two-bone solver and turns the spine and head towards the look point. With `culling` set to
// PoseWhenSeen the state machine and root motion run every frame but the pose and the IK pass
// (OnAnimatorIK included) only while the figure is seen or its bones are asked for (PoseCulling.h).
#include <array>
#include <memory>
#include <string>

#include "vorin/animation/AnimatorController.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/animation/PoseCulling.h"
#include "vorin/core/Component.h"

namespace vorin {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// The bone names of one limb: upper, lower and end bone.
struct IKChainBones {
    std::string upper, lower, end;
};

class AnimatorIKHandler {
public:
    virtual ~AnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator final : public Component, public SkinnedPoseSource {
    VORIN_COMPONENT(Animator)
public:
    Animator();
    ~Animator() override;

    std::shared_ptr<const Skeleton> skeleton;
    AnimatorController controller;
    bool applyRootMotion = false;  // the owner moves the body by deltaPosition
    float speed = 1.0f;            // playback rate while the owner says so
    AnimationCulling culling = AnimationCulling::AlwaysAnimate;
    // Limbs in AvatarIKGoal order, and the spine and head bones the look-at turns.
    std::array<IKChainBones, 4> limbs{{{"UpperLeg.L", "LowerLeg.L", "Foot.L"},
                                       {"UpperLeg.R", "LowerLeg.R", "Foot.R"},
                                       {"UpperArm.L", "LowerArm.L", "Hand.L"},
                                       {"UpperArm.R", "LowerArm.R", "Hand.R"}}};
    std::string spineBone = "Chest", headBone = "Head";

    // Parameters, forwarded to the controller.
    void SetFloat(const std::string& n, float v) { controller.SetFloat(n, v); }
    void SetFloat(const std::string& n, float v, float damp, float dt) { controller.SetFloat(n, v, damp, dt); }
    void SetBool(const std::string& n, bool v) { controller.SetBool(n, v); }
    void SetTrigger(const std::string& n) { controller.SetTrigger(n); }
    float GetFloat(const std::string& n) const { return controller.GetFloat(n); }
    bool GetBool(const std::string& n) const { return controller.GetBool(n); }
    bool IsInState(const std::string& n) const { return controller.IsInState(n); }
    float normalizedTime() const { return controller.normalizedTime(); }

    // World-space ground travel of the last evaluation (root motion), m.
    Vector3 deltaPosition() const { return deltaPosition_; }

    // IK goals, valid inside OnAnimatorIK; weights are 0 after each pass.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKHintPosition(AvatarIKGoal goal, Vector3 position);  // where the elbow or knee points
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 position);
    // The last pose's IK pass moved a limb or the head (a stale pose is brought up to date first).
    bool ikApplied() {
        UpdatePose();
        return ikApplied_;
    }

    // A bone object of the model, its pose up to date.
    Transform* boneTransform(const std::string& name) {
        UpdatePose();
        return Bone(name);
    }

    void Evaluate(float dt);
    // Poses the bones now if the last evaluation left them stale (a figure nobody saw).
    void UpdatePose();
    bool poseStale() const { return culling_.stale(); }

    // SkinnedPoseSource: a view about to show the figure.
    void BringPoseUpToDate() override { UpdatePose(); }
    float stalePoseReach() const override;

private:
    struct Goal {
        float positionWeight = 0, rotationWeight = 0;
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        bool hasHint = false;
        Vector3 hint;
    };
    void PoseBones();
    Transform* Bone(const std::string& name) const { return binding_.bone(binding_.Index(name)); }
    void SolveLimb(const IKChainBones& bones, const Goal& goal);
    void SolveLookAt();

    BoneBinding binding_;
    Pose pose_;
    std::array<Goal, 4> goals_;
    float lookWeight_ = 0, lookBody_ = 0, lookHead_ = 1, lookClamp_ = 0.5f;
    Vector3 lookAt_;
    Vector3 deltaPosition_;
    bool ikApplied_ = false;
    mutable PoseCulling culling_;
};

}  // namespace vorin
