// The driver at the wheel: hands on the wheel targets by IK, the look point following the
// steering, glasses and material by camera, hidden when switched off or outside a driving scene.
#include <gtest/gtest.h>

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "game/characters/CharacterIKController.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "support/FreshWorld.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

namespace dravenna {
namespace {
using namespace vorin;

// Builds a car with a seated driver whose hands are solved onto targets by IK, then checks the
// result after whole world frames. Each test writes the inputs, the car's steering and the
// manager's flags, runs frames, and reads back bone positions, the look target, the body's
// visibility and material, and the glasses. SetUp adds no manager, so a test can begin without one
// and bring it in later through AddManager. The car component is disabled, which leaves the
// steering value as the test wrote it.
class DriverIKTest : public ::testing::Test {
protected:
    VehicleController* car = nullptr;
    CharacterIKController* ik = nullptr;
    Animator* animator = nullptr;
    humanoid::Model model;
    std::vector<Transform*> targets;
    GameObject* glassesOut = nullptr;
    GameObject* glassesIn = nullptr;

    void SetUp() override {
        Time::Reset();
        GameObject* carObject = GameObject::Create("Car");
        car = carObject->AddComponent<VehicleController>();
        car->SetEnabled(false);  // the test writes its steering
        model = humanoid::Build("Driver", carObject->transform());
        model.root->transform()->SetLocalPosition({-0.4f, 0.3f, 0.0f});
        animator = model.root->AddComponent<Animator>();
        animator->skeleton = humanoid::Skeleton();
        animator->controller.AddState({"Seated", humanoid::Clip(humanoid::clips::kSeated), 1.0f, {}});
        ik = model.root->AddComponent<CharacterIKController>();
        ik->animator = animator;
        ik->skinMesh = model.body;
        // Index 0 is expected on the body in the outside view and index 1 in the interior view;
        // the glasses below follow the same order.
        ik->materials = {std::make_shared<Material>(Color::white()), std::make_shared<Material>(Color::FromHex("#808080"))};
        const humanoid::Glasses g = humanoid::AddSunglasses(model);
        glassesOut = g.outside;
        glassesIn = g.interior;
        ik->glasses = {g.outside, g.interior};
        // Wheel targets in reach in front of the seated chest (driver space: +Z ahead).
        const Vector3 seat = model.root->transform()->localPosition();
        // The offset is given from the driver's seat but stored in the car's space, as the
        // target's parent is the car. Left becomes (-0.4 - 0.17, 0.3 + 0.48, 0.32) = (-0.57, 0.78,
        // 0.32). The sum holds because the driver is not rotated against the car.
        auto target = [&](const char* name, Vector3 local) {
            GameObject* t = GameObject::Create(name, carObject->transform());
            t->transform()->SetLocalPosition(seat + local);
            return t->transform();
        };
        targets = {target("Left", {-0.17f, 0.48f, 0.32f}), target("Right", {0.17f, 0.48f, 0.32f}),
                   target("Look", {0.0f, 0.85f, 1.0f}), target("Left Interior", {-0.12f, 0.56f, 0.30f})};
        // Order matters, since the controller picks targets by index: 0 left hand, 1 right hand, 2
        // look point, 3 left hand in the interior view.
        for (Transform* t : targets) ik->IKLooking.emplace_back(t);
    }
    void TearDown() override { testing::EndWorld(); }

    MainManager* AddManager() {
        GameObject* go = GameObject::Create("Manager");
        go->tag = "Manager";
        auto* m = go->AddComponent<MainManager>();
        m->isInVehicle = true;
        return m;
    }
    // World position of a bone, read straight from its object after the frames have run. The name
    // must exist under the model, because the result is dereferenced at once.
    Vector3 Hand(const char* bone) const { return BoneBinding::FindDeep(model.root->transform(), bone)->position(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(0.02f);
    }
};

TEST_F(DriverIKTest, HandsOnTheWheelTargetsAndTheLookPointSlidesWithTheSteering) {
    MainManager* m = AddManager();
    car->steerInput = -1.0f;  // fully left
    Frames(2);
    // The look point's x is 0.2 times the steering, measured from the car's middle and not from
    // the seat: it started at -0.4 and lands on -0.2. Its z keeps the value from SetUp.
    EXPECT_FLOAT_EQ(targets[2]->localPosition().x, -0.2f);
    EXPECT_FLOAT_EQ(targets[2]->localPosition().z, model.root->transform()->localPosition().z + 1.0f);
    EXPECT_LT(Vector3::Distance(Hand("Hand.L"), targets[0]->position()), 0.001f);
    EXPECT_LT(Vector3::Distance(Hand("Hand.R"), targets[1]->position()), 0.001f);
    EXPECT_TRUE(model.body->enabled());
    EXPECT_EQ(model.body->materials[0], ik->materials[0]);
    EXPECT_TRUE(glassesOut->activeSelf());
    EXPECT_FALSE(glassesIn->activeSelf());
    car->steerInput = 0.5f;
    Frames(1);
    // One frame takes the point from -0.2 to 0.5 x 0.2 = 0.1, so it follows the steering without
    // easing.
    EXPECT_FLOAT_EQ(targets[2]->localPosition().x, 0.1f);

    // The interior camera: the left hand goes to target 3, the right stays on 1, the interior
    // glasses and material.
    m->CameraTypeChoise = MainManager::CameraType::Interior;
    Frames(2);
    // Targets 0 and 3 lie about 0.1 m apart, so a hand within 1 mm of one cannot also pass for the
    // other.
    EXPECT_LT(Vector3::Distance(Hand("Hand.L"), targets[3]->position()), 0.001f);
    EXPECT_LT(Vector3::Distance(Hand("Hand.R"), targets[1]->position()), 0.001f);
    EXPECT_FALSE(glassesOut->activeSelf());
    EXPECT_TRUE(glassesIn->activeSelf());
    EXPECT_EQ(model.body->materials[0], ik->materials[1]);
}

TEST_F(DriverIKTest, SwitchedOffTheBodyIsHiddenAndNoIKIsApplied) {
    MainManager* m = AddManager();
    // Overrides the true that AddManager sets, before any frame has run with it.
    m->isInVehicle = false;
    Frames(2);
    EXPECT_FALSE(model.body->enabled());
    EXPECT_FALSE(animator->ikApplied());
    // The clip alone leaves the hand over 2 cm from the target, which shows that the 1 mm match in
    // the driving test comes from IK.
    EXPECT_GT(Vector3::Distance(Hand("Hand.L"), targets[0]->position()), 0.02f);
}

TEST_F(DriverIKTest, WithoutASceneManagerTheBodyHidesAndTheLookupIsRetried) {
    Frames(3);
    EXPECT_FALSE(model.body->enabled());
    // With no manager to name a camera, the glasses stay in their outside arrangement although the
    // body is hidden.
    EXPECT_TRUE(glassesOut->activeSelf());
    EXPECT_FALSE(glassesIn->activeSelf());
    EXPECT_FALSE(animator->ikApplied());
    // A manager that turns up later is found.
    AddManager();
    Frames(2);
    EXPECT_TRUE(ik->mainManager);
    EXPECT_TRUE(model.body->enabled());
    EXPECT_TRUE(animator->ikApplied());
}

}  // namespace
}  // namespace dravenna
