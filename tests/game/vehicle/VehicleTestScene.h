/*
 * Builds the scene the vehicle tests share and steps its clock. A test lays the ground, spawns the
 * car and its manager, presses controls through the returned pointers, then runs frames for them
 * to take effect. The fixture's SetUp resets the clock, physics settings and input but builds
 * nothing, so the scene is left to the test.
 */
#pragma once
// A starter car on a large flat asphalt square with a scene manager driving it through its
// on-screen flags (button scheme), shared by the vehicle tests.
#include <gtest/gtest.h>

#include "content/vehicles/StarterHatch.h"
#include "content/vehicles/VehicleContent.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Physics.h"

namespace dravenna::testing {

// The pointers are borrowed from the running world and die with it. manager stays null when the
// car is spawned without one.
struct TestCar {
    MainManager* manager = nullptr;
    VehicleController* car = nullptr;
    vorin::Rigidbody* body = nullptr;
    vorin::GameObject* root = nullptr;

    vorin::WheelCollider* wheel(size_t i) const { return VehicleController::ColliderOf(car->allWheelColliders[i]); }
};

// Flat asphalt of `size` metres square, its top at y = 0.
inline vorin::GameObject* BuildAsphalt(float size = 4000.0f) {
    vorin::World::ConstructionScope scope;
    vorin::GameObject* ground = vorin::GameObject::Create("Asphalt");
    ground->tag = "Asphalt";
    // The box is 1 m thick and centred half a metre down, so its top face lies at -0.5 + 0.5 = 0.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<vorin::BoxCollider>()->size = {size, 1.0f, size};
    return ground;
}

// The starter car at rest height over `position` (ground level), with or without a manager.
inline TestCar SpawnStarterCar(vorin::Vector3 position = {}, vorin::Quaternion rotation = vorin::Quaternion::identity(),
                               bool withManager = true,
                               VehicleController::ControllerType type = VehicleController::ControllerType::Default) {
    // Must come before the car's template is looked up by name below.
    RegisterVehicleContent();
    TestCar t;
    vorin::World::ConstructionScope scope;
    if (withManager) {
        vorin::GameObject* m = vorin::GameObject::Create("Manager");
        m->tag = "Manager";
        t.manager = m->AddComponent<MainManager>();
        t.manager->mobileController = true;
        t.manager->ControllerChoise = MainManager::ControllerType::Buttons;
    }
    t.root = vorin::Instantiate(vorin::Templates::Find(kStarterHatchTemplate),
                                position + vorin::Vector3{0.0f, StarterHatchRestHeight(), 0.0f}, rotation);
    t.car = t.root->GetComponent<VehicleController>();
    t.car->controllerType = type;
    t.body = t.root->GetComponent<vorin::Rigidbody>();
    if (t.manager) t.manager->vehicle = t.car;
    return t;
}

inline void RunFrames(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) vorin::World::Get().Frame(dt);
}

// Adding 0.5 rounds to the nearest whole frame: 0.5 s at 0.02 s gives 25.5, cut to 25, even where
// the division lands just under 25.
inline void RunSeconds(float seconds, float dt = 0.02f) { RunFrames(static_cast<int>(seconds / dt + 0.5f), dt); }

class VehicleWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorin::Time::Reset();
        vorin::Physics::ResetSettings();
        vorin::Input::Init();
        vorin::Input::Reset();
    }
};

}  // namespace dravenna::testing
