// The three resets, ground contact and the ground-tag ray.
#include <cmath>

#include "VehicleTestScene.h"
#include "vorin/core/Mathf.h"

namespace dravenna::testing {
namespace {

using vorin::Quaternion;
using vorin::Vector3;

class ResetTest : public VehicleWorldTest {};

TEST_F(ResetTest, ResetKeyLiftsThreeMetresAndKeepsHorizontalVelocity) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    RunSeconds(1.0f);
    t.car->SetEnabled(false);
    const Vector3 before = t.body->position();
    t.body->SetVelocity({6.0f, -2.0f, 9.0f});
    t.body->SetRotation(Quaternion::Euler(20.0f, 75.0f, 30.0f));
    t.manager->reset = true;
    t.car->resetKey = true;
    t.car->ResetVehicle();
    EXPECT_FALSE(t.manager->reset) << "the reset is consumed";
    EXPECT_FLOAT_EQ(t.car->resetTimer, 0.0f);
    const Vector3 v = t.body->velocity();
    EXPECT_FLOAT_EQ(v.x, 6.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 9.0f);
    RunFrames(1);  // the move happens in the next physics step
    const Vector3 after = t.body->position();
    EXPECT_NEAR(after.y, before.y + 3.0f, 0.05f);
    const Vector3 e = t.body->rotation().eulerAngles();
    EXPECT_NEAR(std::fabs(vorin::Mathf::DeltaAngle(0.0f, e.x)), 0.0f, 0.5f);
    EXPECT_NEAR(std::fabs(vorin::Mathf::DeltaAngle(0.0f, e.z)), 0.0f, 0.5f);
    EXPECT_NEAR(vorin::Mathf::DeltaAngle(75.0f, e.y), 0.0f, 0.5f) << "heading kept";
}

TEST_F(ResetTest, FallingOutOfTheWorldReturnsToTheStart) {
    BuildAsphalt(200.0f);
    TestCar t = SpawnStarterCar({0.0f, 0.0f, 30.0f});
    RunFrames(2);
    const Vector3 start = t.car->thisTransform;
    // Off the edge at speed and falling; below -300 the next frame puts it back.
    t.body->SetPosition({500.0f, -350.0f, 80.0f});
    t.body->SetVelocity({30.0f, -60.0f, 0.0f});
    RunFrames(2);
    EXPECT_NEAR(t.body->position().x, start.x, 0.05f);
    EXPECT_NEAR(t.body->position().z, start.z, 0.05f);
    EXPECT_NEAR(t.body->position().y, start.y + 3.0f, 0.1f);
    EXPECT_LT(t.body->velocity().magnitude(), 0.5f) << "only a step of gravity since the reset";
}

TEST_F(ResetTest, OnItsRoofAtStandstillItIsPutUprightAfterFourSeconds) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar({0.0f, 1.6f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 180.0f));
    RunSeconds(1.0f);  // drops onto its roof and settles
    ASSERT_LT(t.root->transform()->up().y, -0.9f);
    float uprightAt = -1.0f;
    for (int i = 0; i < 400 && uprightAt < 0.0f; ++i) {
        RunFrames(1);
        if (t.root->transform()->up().y > 0.9f) uprightAt = vorin::Time::time();
    }
    ASSERT_GT(uprightAt, 0.0f);
    // The timer wraps to 0 on the first tipped frame at standstill and fires just past 4 s of
    // it; the drop onto the roof (above speed 5) does not count.
    EXPECT_GT(uprightAt, 4.0f);
    EXPECT_LT(uprightAt, 4.6f);
}

TEST_F(ResetTest, TippedButMovingOrOnItsWheelsDoesNotCount) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    RunSeconds(0.5f);
    t.car->SetEnabled(false);
    t.car->resetTimer = 2.0f;
    t.car->isMoving = false;
    t.car->ResetVehicle();  // upright: the timer keeps its value
    EXPECT_FLOAT_EQ(t.car->resetTimer, 2.0f);
    t.body->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    t.car->isMoving = true;
    t.car->ResetVehicle();
    EXPECT_FLOAT_EQ(t.car->resetTimer, 2.0f);
}

class GroundTest : public VehicleWorldTest {};

TEST_F(GroundTest, ContactAndSurfaceTag) {
    BuildAsphalt(40.0f);
    {
        vorin::World::ConstructionScope scope;
        vorin::GameObject* grass = vorin::GameObject::Create("Grass");
        grass->tag = "Grass";
        grass->transform()->SetPosition({0.0f, -0.49f, 60.0f});
        grass->AddComponent<vorin::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    }
    TestCar t = SpawnStarterCar();
    RunSeconds(1.0f);
    EXPECT_TRUE(t.car->isGround);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(t.car->wheelHitsAny[i]);
        EXPECT_GT(t.car->wheelHits[i].force, 1000.0f) << "a quarter of the car's weight or so";
    }
    EXPECT_EQ(t.car->wheelTag, "Asphalt");

    t.body->SetPosition({0.0f, 0.5f, 60.0f});
    RunSeconds(0.5f);
    EXPECT_EQ(t.car->wheelTag, "Grass");

    // In the air: no contact, and the tag stays what it was.
    t.body->SetPosition({0.0f, 30.0f, 200.0f});
    RunFrames(2);
    EXPECT_FALSE(t.car->isGround);
    EXPECT_FALSE(t.car->wheelHitsAny[0]);
    EXPECT_FLOAT_EQ(t.car->wheelHits[2].sidewaysSlip, 0.0f);
    EXPECT_EQ(t.car->wheelTag, "Grass");
}

}  // namespace
}  // namespace dravenna::testing
