// The animation components in a running world: the pass poses bone objects in headless frames,
// between Update and LateUpdate, and the animator's IK pass moves a hand onto its goal.
#include <gtest/gtest.h>

#include <memory>

#include "vorin/animation/Animation.h"
#include "vorin/animation/Animator.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"

namespace {
using namespace vorin;

// Root "Model" with Hips > Chest > UpperArm.L > LowerArm.L > Hand.L, the arm hanging down.
std::shared_ptr<Skeleton> ArmSkeleton() {
    auto s = std::make_shared<Skeleton>();
    // Offsets are relative to the parent bone and add up: the hand binds at x -0.2 and height 1 +
    // 0.4 + 0.1 - 0.3 - 0.25 = 0.95.
    const int hips = s->AddBone("Hips", -1, {0, 1.0f, 0});
    const int chest = s->AddBone("Chest", hips, {0, 0.4f, 0});
    const int upper = s->AddBone("UpperArm.L", chest, {-0.2f, 0.1f, 0});
    const int lower = s->AddBone("LowerArm.L", upper, {0, -0.3f, 0});
    s->AddBone("Hand.L", lower, {0, -0.25f, 0});
    s->AddBone("Head", chest, {0, 0.3f, 0});
    return s;
}

// Mirrors the skeleton as objects named after the bones, so they can be found by path. made[i]
// belongs to bone i, which works only while parents come before their children in the list; a
// negative parent hangs the bone from the model itself.
GameObject* BuildModel(const Skeleton& s) {
    GameObject* model = GameObject::Create("Model");
    std::vector<Transform*> made;
    for (const Bone& b : s.bones()) {
        Transform* parent = b.parent < 0 ? model->transform() : made[static_cast<size_t>(b.parent)];
        GameObject* go = GameObject::Create(b.name, parent);
        go->transform()->SetLocalPosition(b.bind.position);
        made.push_back(go->transform());
    }
    return model;
}

// Records where the hips were when LateUpdate ran.
struct LateReader final : Component {
    // Must be set before the first frame, as LateUpdate dereferences it unchecked.
    Transform* hips = nullptr;
    float seenY = 0;
    void LateUpdate() override { seenY = hips->localPosition().y; }
};

TEST(AnimationComponent, PosesBonesEveryHeadlessFrameBeforeLateUpdate) {
    auto skeleton = ArmSkeleton();
    GameObject* model = BuildModel(*skeleton);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "bob";
    clip->length = 1.0f;
    clip->Curve("Hips").translation = {{0, {0, 1.0f, 0}}, {0.5f, {0, 1.1f, 0}}, {1.0f, {0, 1.0f, 0}}};
    auto* anim = model->AddComponent<Animation>();
    anim->skeleton = skeleton;
    anim->AddClip(clip);
    anim->Play("bob");
    auto* reader = model->AddComponent<LateReader>();
    reader->hips = model->transform()->Find("Hips");
    // Halfway between the keys at 0 s and 0.5 s, so the height is halfway from 1.0 to 1.1.
    for (int i = 0; i < 25; ++i) World::Get().Frame(0.01f);  // a quarter second
    EXPECT_NEAR(reader->hips->localPosition().y, 1.05f, 1e-4f);
    // Posing after LateUpdate would leave the reader one frame behind, at 1.048, outside the
    // tolerance.
    EXPECT_NEAR(reader->seenY, 1.05f, 1e-4f);
}

struct HandGoal final : Component, AnimatorIKHandler {
    Vector3 target;
    float weight = 1.0f;
    // Sets the goals anew in each IK pass, so a weight changed between frames counts from the next
    // one.
    void OnAnimatorIK(int) override {
        auto* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, weight);
        a->SetIKPosition(AvatarIKGoal::LeftHand, target);
        a->SetLookAtWeight(1.0f, 0.0f, 1.0f);
        a->SetLookAtPosition(target);
    }
};

TEST(AnimatorComponent, IKPassPutsTheHandOnItsGoal) {
    auto skeleton = ArmSkeleton();
    GameObject* model = BuildModel(*skeleton);
    // Away from the origin, so a goal mistaken for model space would be missed.
    model->transform()->SetPosition({3, 0, -2});
    auto* animator = model->AddComponent<Animator>();
    animator->skeleton = skeleton;
    auto* goal = model->AddComponent<HandGoal>();
    // About 0.42 m from the shoulder at (2.8, 1.5, -2), within the arm's 0.55 m reach, so the hand
    // can get there exactly.
    goal->target = Vector3{3.0f - 0.3f, 1.3f, -2.0f + 0.35f};
    World::Get().Frame(0.02f);
    Transform* hand = model->transform()->Find("Hips/Chest/UpperArm.L/LowerArm.L/Hand.L");
    ASSERT_NE(hand, nullptr);
    EXPECT_LT(Vector3::Distance(hand->position(), goal->target), 0.001f);
    EXPECT_TRUE(animator->ikApplied());
    Transform* head = model->transform()->Find("Hips/Chest/Head");
    // Half the way to the goal at weight 0.5 (the pose is re-evaluated from the clip first).
    goal->weight = 0.5f;
    World::Get().Frame(0.02f);
    // The unsolved hand in world space: chest height 1.4, less 0.45 down the arm. The midpoint to
    // the goal is (2.75, 1.125, -1.825); blending from the last frame's solved pose would leave
    // the hand on the goal, 0.25 m off.
    const Vector3 bindHand{3.0f - 0.2f, 1.4f - 0.45f, -2.0f};
    EXPECT_LT(Vector3::Distance(hand->position(), (bindHand + goal->target) * 0.5f), 0.001f);
    // A dot product above 0.5 puts the head's forward within 60 degrees of the goal's direction.
    EXPECT_GT(Vector3::Dot(head->forward(), (goal->target - head->position()).normalized()), 0.5f);
}

}  // namespace
