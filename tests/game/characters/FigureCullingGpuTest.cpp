// Figures posed only while seen, with the renderer deciding what is seen: a figure behind the
// camera keeps stale bones, and the first frame the camera turns to it draws it posed exactly as
// a twin posed every frame. Skips when no GL ES 3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/characters/CharacterAnimatorController.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "game/characters/CullingFigure.h"
#include "support/DrawingSuite.h"
#include "vorin/animation/Animator.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/Window.h"

namespace dravenna::testing {
namespace {
using namespace vorin;

class FigureCullingGpu : public dravenna::testing::DrawingSuite<FigureCullingGpu, 160, 120> {};

Figure Walking(const char* name, float x, AnimationCulling culling) {
    Figure f = MakeFigure(name, x, culling);
    f.animator->SetFloat("Forward", 0.5f);
    return f;
}

float Difference(GameObject* a, GameObject* b) {
    float worst = 0.0f;
    for (const Bone& bone : humanoid::Skeleton()->bones()) {
        Transform* ta = BoneBinding::FindDeep(a->transform(), bone.name);
        Transform* tb = BoneBinding::FindDeep(b->transform(), bone.name);
        worst = std::max(worst, Vector3::Distance(ta->localPosition(), tb->localPosition()));
        worst = std::max(worst, 1.0f - std::fabs(Quaternion::Dot(ta->localRotation(), tb->localRotation())));
    }
    return worst;
}

TEST_F(FigureCullingGpu, BehindTheCameraTheBonesWaitAndTheFirstFrameInViewDrawsThemPosed) {
    Figure twin = Walking("Twin", -1.0f, AnimationCulling::AlwaysAnimate);
    Figure hidden = Walking("Hidden", 1.0f, AnimationCulling::PoseWhenSeen);
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 1, -6});
    cam->transform()->LookAt({0, 1, -20});  // facing away
    for (int f = 0; f < 20; ++f) World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(hidden.body->isVisible());
    EXPECT_TRUE(hidden.animator->poseStale());
    EXPECT_GT(Difference(hidden.root, twin.root), 0.01f);

    // The camera turns round: in that very frame the figure is drawn from this frame's pose.
    cam->transform()->LookAt({0, 1, 0});
    World::Get().Frame(1.0f / 60);
    EXPECT_TRUE(hidden.body->isVisible());
    EXPECT_FALSE(hidden.animator->poseStale());
    EXPECT_LT(Difference(hidden.root, twin.root), 1e-6f);
    // Seen, it poses in the animation pass from now on.
    for (int f = 0; f < 5; ++f) {
        World::Get().Frame(1.0f / 60);
        EXPECT_LT(Difference(hidden.root, twin.root), 1e-6f);
    }
}

}  // namespace
}  // namespace dravenna::testing
