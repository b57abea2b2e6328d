/*
 * Gives each test a settled walker and the means to step time and measure it. SetUp resets the
 * shared time, physics and input state, builds the scene, wires the walker to its clip player,
 * camera and manager, and runs ten frames so that a test starts standing. Tests then press keys or
 * set phone input, advance with Frames, and read the result from the component pointers or the
 * helpers. TearDown releases the input and ends the world before restoring the physics settings.
 */
#pragma once
// A walking character on flat ground, headless at a fixed 1/60 s frame: the body with its capsule,
// the third-person mover and the figure's clip player, a camera looking along +Z, and a scene
// manager for phone input.
#include <gtest/gtest.h>

#include <cmath>

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidModel.h"
#include "content/characters/HumanoidSkeleton.h"
#include "game/characters/ThirdPersonShooter.h"
#include "game/driving/MainManager.h"
#include "support/FreshWorld.h"
#include "vorin/animation/Animation.h"
#include "vorin/animation/BoneBinding.h"
#include "vorin/audio/SynthHits.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CharacterController.h"
#include "vorin/physics/Physics.h"
#include "vorin/render/Camera.h"

namespace dravenna::testing {

class WalkerFixture : public ::testing::Test {
protected:
    // Tests turn frame counts into seconds with this value, so it must stay the length that Frames
    // passes to the world.
    static constexpr float kDt = 1.0f / 60.0f;
    using State = ThirdPersonShooter::CharacterState;

    vorin::GameObject* ground = nullptr;
    vorin::GameObject* body = nullptr;
    ThirdPersonShooter* walker = nullptr;
    vorin::CharacterController* capsule = nullptr;
    vorin::Animation* animation = nullptr;
    vorin::Camera* camera = nullptr;
    MainManager* manager = nullptr;

    void SetUp() override {
        vorin::Time::Reset();
        vorin::Physics::ResetSettings();
        vorin::Input::Init();
        ground = Block("Ground", {0, -0.5f, 0}, {400, 1, 400});
        manager = vorin::GameObject::Create("Manager")->AddComponent<MainManager>();
        // Keyboard input is the starting point; a test for the phone joystick switches this on
        // itself.
        manager->mobileController = false;
        vorin::GameObject* cam = vorin::GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 2, -4});
        camera = cam->AddComponent<vorin::Camera>();
        body = vorin::GameObject::Create("Walker");
        capsule = body->AddComponent<vorin::CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        // The capsule's bottom lies one skin width above the body's origin: 0.9 + skin - 0.9.
        // FeetHeight relies on this.
        capsule->center = {0, 0.9f + capsule->skinWidth, 0};
        // The model hangs below the body, which is why a search from the body finds its bones.
        humanoid::Model model = humanoid::Build("Model", body->transform());
        animation = model.root->AddComponent<vorin::Animation>();
        animation->skeleton = humanoid::Skeleton();
        for (const auto& c : humanoid::AllClips()) animation->AddClip(c);
        walker = body->AddComponent<ThirdPersonShooter>();
        walker->_animation = animation;
        walker->mainCamera = camera;
        walker->mainManager = manager;
        walker->m_JumpSound = vorin::synth::Footstep(1);
        walker->m_LandSound = vorin::synth::Footstep(2);
        // Settle on the ground.
        Frames(10);
    }
    void TearDown() override {
        vorin::Input::Reset();
        EndWorld();
        vorin::Physics::ResetSettings();
    }

    static vorin::GameObject* Block(const char* name, vorin::Vector3 at, vorin::Vector3 size) {
        vorin::GameObject* go = vorin::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<vorin::BoxCollider>()->size = size;
        return go;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) vorin::World::Get().Frame(kDt);
    }
    // The key is down for exactly one frame, and no further frame runs after the release, so the
    // caller can still read the state of the frame that saw the press.
    static void Tap(vorin::KeyCode key) {
        vorin::Input::SimulateKey(key, true);
        Frames(1);
        vorin::Input::SimulateKey(key, false);
    }
    // A bone object of the walker's model by name.
    vorin::Transform* BoneBindingFind(const std::string& name) const {
        return vorin::BoneBinding::FindDeep(body->transform(), name);
    }
    float FeetHeight() const { return body->transform()->position().y; }
    // Leaves out the vertical part, so jumping or falling does not count as speed over the ground.
    float GroundSpeed() const {
        const vorin::Vector3 v = capsule->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};

}  // namespace dravenna::testing
