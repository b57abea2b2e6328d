// A binding answers from its last check while nothing was destroyed; these pin that a bone that
// went is still found gone on the next bind, and a new bone of its name is bound in its place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/animation/Skeleton.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"

namespace {
using namespace vorin;

std::shared_ptr<Skeleton> LegSkeleton() {
    auto s = std::make_shared<Skeleton>();
    const int hips = s->AddBone("Hips", -1, {0, 1.0f, 0});
    const int upper = s->AddBone("UpperLeg.L", hips, {-0.1f, -0.1f, 0});
    s->AddBone("LowerLeg.L", upper, {0, -0.45f, 0});
    return s;
}

TEST(BoneBinding, ABoneDestroyedAfterABindIsFoundGoneOnTheNext) {
    struct Case {
        std::string name;
        // Ends the lower leg (or not) and says what bone 2 should bind to afterwards.
        std::function<Transform*(GameObject* model, Transform* lower)> change;
    };
    const std::vector<Case> cases = {
        {"nothing destroyed", [](GameObject*, Transform* lower) { return lower; }},
        {"another object destroyed",
         [](GameObject*, Transform* lower) {
             World::Get().DestroyImmediate(GameObject::Create("Bystander"));
             return lower;
         }},
        {"the bone destroyed", [](GameObject*, Transform* lower) {
             World::Get().DestroyImmediate(lower->gameObject());
             return static_cast<Transform*>(nullptr);
         }},
        {"the bone replaced by one of its name", [](GameObject*, Transform* lower) {
             Transform* upper = lower->parent();
             World::Get().DestroyImmediate(lower->gameObject());
             return GameObject::Create("LowerLeg.L", upper)->transform();
         }},
        {"the bone's parent destroyed", [](GameObject*, Transform* lower) {
             World::Get().DestroyImmediate(lower->parent()->gameObject());
             return static_cast<Transform*>(nullptr);
         }},
    };
    const auto skeleton = LegSkeleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        GameObject* model = GameObject::Create("Model");
        Transform* hips = GameObject::Create("Hips", model->transform())->transform();
        Transform* upper = GameObject::Create("UpperLeg.L", hips)->transform();
        Transform* lower = GameObject::Create("LowerLeg.L", upper)->transform();
        BoneBinding binding;
        ASSERT_TRUE(binding.Bind(skeleton, model->transform()));
        ASSERT_TRUE(binding.Bind(skeleton, model->transform()));  // answered from the kept check
        ASSERT_EQ(binding.bone(2), lower);
        Transform* expected = c.change(model, lower);
        ASSERT_TRUE(binding.Bind(skeleton, model->transform()));
        EXPECT_EQ(binding.bone(2), expected);
        EXPECT_EQ(binding.bone(0), hips);
    }
}

}  // namespace
