// The car reads its driver through DriverInputs alone: any component carrying those fields on the
// "Manager" object drives it (as traffic or a replay would), and one-shots are cleared after use.
#include <gtest/gtest.h>

#include "game/vehicle/DriverInputs.h"
#include "VehicleTestScene.h"
#include "vorin/core/Component.h"

namespace dravenna::testing {
namespace {

// A driver that is not the driving scene's manager.
class PlainDriver final : public vorin::Component, public DriverInputs {
    VORIN_COMPONENT(PlainDriver)
};

struct PlainDriverCar {
    PlainDriver* driver = nullptr;
    TestCar car;
};

PlainDriverCar SpawnWithPlainDriver() {
    BuildAsphalt();
    PlainDriverCar out;
    {
        vorin::World::ConstructionScope scope;
        vorin::GameObject* m = vorin::GameObject::Create("Manager");
        m->tag = "Manager";
        out.driver = m->AddComponent<PlainDriver>();
    }
    out.car = SpawnStarterCar({}, vorin::Quaternion::identity(), /*withManager=*/false);
    return out;
}

TEST(DriverInputsTest, APlainDriverStartsAndDrivesTheCarAndItsOneShotIsCleared) {
    PlainDriverCar t = SpawnWithPlainDriver();
    RunFrames(2);
    ASSERT_EQ(t.car.car->driver(), t.driver);
    t.driver->ignition = true;
    RunFrames(1);
    EXPECT_FALSE(t.driver->ignition);  // one press of the ignition acts once
    RunSeconds(1.5f);                  // the starter turns for a second
    ASSERT_TRUE(t.car.car->canControl);
    t.driver->vertical = 1.0f;
    RunSeconds(3.0f);
    EXPECT_GT(t.car.car->carSpeed, 20.0f);  // speed units (2 x m/s): well under way
}

TEST(DriverInputsTest, ACarWhoseDriverIsDestroyedStandsOnItsSpringsWithoutCrashing) {
    PlainDriverCar t = SpawnWithPlainDriver();
    RunFrames(2);
    ASSERT_NE(t.car.car->driver(), nullptr);
    vorin::World::Get().DestroyImmediate(t.driver->gameObject());
    EXPECT_EQ(t.car.car->driver(), nullptr);
    RunSeconds(1.0f);
    EXPECT_LT(t.car.body->velocity().magnitude(), 0.5f);
}

TEST(DriverInputsTest, AManagerObjectWithoutDriverInputsLeavesTheCarWithoutADriver) {
    BuildAsphalt();
    {
        vorin::World::ConstructionScope scope;
        vorin::GameObject* m = vorin::GameObject::Create("Manager");
        m->tag = "Manager";
        m->AddComponent<vorin::BoxCollider>();  // some other component only
    }
    TestCar car = SpawnStarterCar({0.0f, 0.0f, 20.0f}, vorin::Quaternion::identity(), /*withManager=*/false);
    RunFrames(2);
    EXPECT_EQ(car.car->driver(), nullptr);
}

}  // namespace
}  // namespace dravenna::testing
