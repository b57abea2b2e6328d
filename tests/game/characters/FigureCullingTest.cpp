// Figures posed only while seen. Headless nothing is drawn, so nothing is seen: the state machine,
// the clips' times and root motion go on every frame while the bones wait, and a bone read, a view
// that may show the figure or a frame after it was drawn brings the pose up to date. Each hidden
// figure is checked against a twin that poses every frame and is given the same parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/characters/CharacterAnimatorController.h"
#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "content/scenes/CharacterYard.h"
#include "game/characters/CullingFigure.h"
#include "game/characters/CharacterIKController.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "support/FreshWorld.h"
#include "vorin/animation/Animation.h"
#include "vorin/animation/Animator.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Frustum.h"
#include "vorin/render/SkinnedDraw.h"

namespace dravenna::testing {
namespace {
using namespace vorin;

constexpr float kDt = 1.0f / 60.0f;

// Every bone's local pose as its object holds it (read straight from the objects, so the read
// itself does not bring anything up to date).
std::vector<BoneTransform> BonesOf(GameObject* root) {
    std::vector<BoneTransform> out;
    for (const Bone& b : humanoid::Skeleton()->bones()) {
        Transform* t = BoneBinding::FindDeep(root->transform(), b.name);
        out.push_back(t ? BoneTransform{t->localPosition(), t->localRotation()} : BoneTransform{});
    }
    return out;
}

float Difference(const std::vector<BoneTransform>& a, const std::vector<BoneTransform>& b) {
    float worst = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        worst = std::max(worst, Vector3::Distance(a[i].position, b[i].position));
        worst = std::max(worst, 1.0f - std::fabs(Quaternion::Dot(a[i].rotation, b[i].rotation)));
    }
    return worst;
}

// The same parameters on both figures for frame `f`: walk, jump, land, crouch.
void Script(int f, Animator& a) {
    a.SetFloat("Forward", f < 40 ? 0.5f : 0.0f);
    a.SetBool("OnGround", f < 40 || f >= 70);
    a.SetFloat("Jump", f < 55 ? 1.0f : -1.0f);
    a.SetBool("Crouch", f >= 90);
}

TEST(FigureCulling, AnUnseenFigureRunsItsStateMachineAndRootMotionAndPosesWhenABoneIsRead) {
    Figure seen = MakeFigure("Twin", -3.0f, AnimationCulling::AlwaysAnimate);
    Figure hidden = MakeFigure("Hidden", 3.0f, AnimationCulling::PoseWhenSeen);
    const std::vector<BoneTransform> built = BonesOf(hidden.root);
    std::vector<std::string> states;
    float travel = 0.0f;
    for (int f = 0; f < 120; ++f) {
        Script(f, *seen.animator);
        Script(f, *hidden.animator);
        World::Get().Frame(kDt);
        for (const char* s : {"Grounded", "Airborne", "Crouching"})
            ASSERT_EQ(hidden.animator->IsInState(s), seen.animator->IsInState(s)) << s << " at frame " << f;
        ASSERT_EQ(hidden.animator->normalizedTime(), seen.animator->normalizedTime()) << f;
        ASSERT_LT(Vector3::Distance(hidden.animator->deltaPosition(), seen.animator->deltaPosition()), 1e-7f) << f;
        travel += seen.animator->deltaPosition().magnitude();
        for (const char* s : {"Grounded", "Airborne", "Crouching"})
            if (hidden.animator->IsInState(s) && (states.empty() || states.back() != s)) states.emplace_back(s);
        ASSERT_TRUE(hidden.animator->poseStale());
    }
    // It went through every state, root motion carried the twin, and the hidden bones never moved.
    EXPECT_EQ(states, (std::vector<std::string>{"Grounded", "Airborne", "Grounded", "Crouching"}));
    EXPECT_GT(travel, 0.5f);
    EXPECT_EQ(Difference(BonesOf(hidden.root), built), 0.0f);
    EXPECT_GT(Difference(BonesOf(seen.root), built), 0.01f);

    // Reading one bone through the animator poses the whole figure as its twin is posed.
    ASSERT_NE(hidden.animator->boneTransform("Hand.L"), nullptr);
    EXPECT_FALSE(hidden.animator->poseStale());
    EXPECT_LT(Difference(BonesOf(hidden.root), BonesOf(seen.root)), 1e-6f);
}

// Records a bone's local rotation when LateUpdate runs.
struct LateBoneReader final : Component {
    Transform* bone = nullptr;
    Quaternion seen;
    void LateUpdate() override { seen = bone->localRotation(); }
};

TEST(FigureCulling, AViewThatMayShowAStaleFigurePosesItFirstAndADrawnFigurePosesEveryFrame) {
    Figure twin = MakeFigure("Twin", -3.0f, AnimationCulling::AlwaysAnimate);
    Figure hidden = MakeFigure("Hidden", 3.0f, AnimationCulling::PoseWhenSeen);
    for (Animator* a : {twin.animator, hidden.animator}) a->SetFloat("Forward", 0.5f);
    GameObject* camObject = GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->farClipPlane = 100.0f;
    auto frustum = [&](Vector3 at, Vector3 lookTowards) {
        camObject->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(lookTowards - at));
        return Frustum(cam->projectionMatrix() * cam->worldToCameraMatrix());
    };
    // A view that cannot show the figure leaves it stale: behind the camera, beyond its far
    // plane, or a camera that does not draw the figure's layer. One that may show it poses it,
    // even where the old bones are out of view: the new ones may not be.
    struct Case {
        const char* what;
        Vector3 at, towards;
        unsigned mask;
        bool posed;
    };
    const Vector3 figure{3, 1, 0};
    for (const Case c : {Case{"behind the camera", figure + Vector3{0, 0, 8}, figure + Vector3{0, 0, 20}, ~0u, false},
                         Case{"past the far plane", figure + Vector3{0, 0, -150}, figure, ~0u, false},
                         Case{"layer not drawn", figure + Vector3{0, 0, -5}, figure, ~1u, false},
                         Case{"in front of the camera", figure + Vector3{0, 0, -5}, figure, ~0u, true},
                         Case{"its old bones just outside the view", figure + Vector3{-5, 0, -3}, figure + Vector3{-5, 0, 10}, ~0u, true}}) {
        SCOPED_TRACE(c.what);
        World::Get().Frame(kDt);
        ASSERT_TRUE(hidden.animator->poseStale());
        const std::vector<BoneTransform> before = BonesOf(hidden.root);
        skinning::PrepareView(frustum(c.at, c.towards), c.mask);
        EXPECT_EQ(!hidden.animator->poseStale(), c.posed);
        if (c.posed)
            EXPECT_LT(Difference(BonesOf(hidden.root), BonesOf(twin.root)), 1e-6f);
        else
            EXPECT_EQ(Difference(BonesOf(hidden.root), before), 0.0f);
    }

    // Once drawn, the figure poses in the animation pass itself: what runs after it (LateUpdate)
    // sees this frame's bones. Not drawn in the last frame, it is stale again.
    auto* reader = hidden.root->AddComponent<LateBoneReader>();
    reader->bone = BoneBinding::FindDeep(hidden.root->transform(), "UpperLeg.L");
    Transform* twinLeg = BoneBinding::FindDeep(twin.root->transform(), "UpperLeg.L");
    hidden.body->SetVisible(true);  // as the renderer marks what it drew
    for (int f = 0; f < 10; ++f) {
        World::Get().Frame(kDt);
        EXPECT_FALSE(hidden.animator->poseStale());
        EXPECT_GT(std::fabs(Quaternion::Dot(reader->seen, twinLeg->localRotation())), 1.0f - 1e-6f) << f;
    }
    hidden.body->SetVisible(false);
    World::Get().Frame(kDt);
    EXPECT_TRUE(hidden.animator->poseStale());
}

TEST(FigureCulling, TheDriversHandsAreOnTheWheelTheFirstTimeAHiddenDriverIsRead) {
    GameObject* manager = GameObject::Create("Manager");
    manager->tag = "Manager";
    manager->AddComponent<MainManager>()->isInVehicle = true;
    GameObject* carObject = GameObject::Create("Car");
    auto* car = carObject->AddComponent<VehicleController>();
    car->SetEnabled(false);  // the test turns the wheel itself
    humanoid::Model model = humanoid::Build("Driver", carObject->transform());
    auto* animator = model.root->AddComponent<Animator>();
    animator->skeleton = humanoid::Skeleton();
    animator->culling = AnimationCulling::PoseWhenSeen;
    animator->controller.AddState({"Seated", humanoid::Clip(humanoid::clips::kSeated), 1.0f, {}});
    auto* ik = model.root->AddComponent<CharacterIKController>();
    ik->animator = animator;
    ik->skinMesh = model.body;
    GameObject* wheel = GameObject::Create("Wheel", carObject->transform());
    wheel->transform()->SetLocalPosition({0.0f, 0.48f, 0.32f});
    auto target = [&](const char* name, Vector3 local) {
        GameObject* t = GameObject::Create(name, wheel->transform());
        t->transform()->SetLocalPosition(local);
        return t->transform();
    };
    Transform* left = target("Left", {-0.17f, 0, 0});
    Transform* right = target("Right", {0.17f, 0, 0});
    ik->IKLooking = {left, right, target("Look", {0, 0.4f, 0.7f})};
    for (int f = 0; f < 30; ++f) {
        // The wheel turns while nobody looks.
        wheel->transform()->SetLocalRotation(Quaternion::Euler(0, 0, static_cast<float>(f) * 1.5f));
        World::Get().Frame(kDt);
        ASSERT_TRUE(animator->poseStale());
    }
    EXPECT_TRUE(animator->ikApplied());  // a read of the pose: solved now, with the wheel as it is
    EXPECT_LT(Vector3::Distance(animator->boneTransform("Hand.L")->position(), left->position()), 0.002f);
    EXPECT_LT(Vector3::Distance(animator->boneTransform("Hand.R")->position(), right->position()), 0.002f);
}

class WalkerCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 2, -4});
        cam->AddComponent<Camera>();
    }
    void TearDown() override {
        Input::Reset();
        EndWorld();
        Physics::ResetSettings();
    }
};

TEST_F(WalkerCullingTest, RootMotionMovesAnUnseenWalkerExactlyAsOnePosedEveryFrame) {
    // Two walkers far enough apart not to meet, the same keys for both.
    GameObject* posed = BuildAnimatorCharacter({-20, 0, 0});
    GameObject* unseen = BuildAnimatorCharacter({20, 0, 0});
    posed->GetComponent<Animator>()->culling = AnimationCulling::AlwaysAnimate;
    ASSERT_EQ(unseen->GetComponent<Animator>()->culling, AnimationCulling::PoseWhenSeen);
    for (int f = 0; f < 20; ++f) World::Get().Frame(kDt);
    const Vector3 start0 = posed->transform()->position(), start1 = unseen->transform()->position();
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kDt);
    };
    Input::SimulateKey(KeyCode::W, true);
    frames(90);
    Input::SimulateKey(KeyCode::D, true);
    frames(30);
    Input::SimulateKey(KeyCode::LeftShift, true);
    frames(60);
    Input::SimulateKey(KeyCode::W, false);
    Input::SimulateKey(KeyCode::D, false);
    Input::SimulateKey(KeyCode::LeftShift, false);
    frames(30);
    const Vector3 moved0 = posed->transform()->position() - start0, moved1 = unseen->transform()->position() - start1;
    EXPECT_GT(moved0.magnitude(), 3.0f);
    EXPECT_LT(Vector3::Distance(moved0, moved1), 1e-3f);
    EXPECT_GT(Quaternion::Dot(posed->transform()->rotation(), unseen->transform()->rotation()), 1.0f - 1e-6f);
    EXPECT_TRUE(unseen->GetComponent<Animator>()->poseStale());
}

}  // namespace
}  // namespace dravenna::testing
