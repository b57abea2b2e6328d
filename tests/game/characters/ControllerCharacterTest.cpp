// The animator-driven walker headless at 60 frames a second on flat ground with a camera looking
// along +Z: jump refusals, the half-speed default and Left Shift, the ground ray through a jump,
// crouching under a low roof, footsteps and the missing-camera warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/CharacterYard.h"
#include "game/characters/ControllerCharacter.h"
#include "support/FreshWorld.h"
#include "vorin/animation/Animator.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CapsuleCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Camera.h"

namespace dravenna::testing {
namespace {
using namespace vorin;
using Movement = ControllerCharacter::MovementState;

constexpr float kDt = 1.0f / 60.0f;

class ControllerCharacterTest : public ::testing::Test {
protected:
    GameObject* body = nullptr;
    ControllerCharacter* character = nullptr;
    Animator* animator = nullptr;
    Rigidbody* rb = nullptr;
    CapsuleCollider* capsule = nullptr;

    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        Block("Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 2, -4});
        cam->AddComponent<Camera>();
        Spawn();
    }
    void TearDown() override {
        Input::Reset();
        EndWorld();
        Physics::ResetSettings();
    }
    void Spawn() {
        body = BuildAnimatorCharacter({0, 0, 0});
        character = body->GetComponent<ControllerCharacter>();
        animator = body->GetComponent<Animator>();
        rb = body->GetComponent<Rigidbody>();
        capsule = body->GetComponent<CapsuleCollider>();
        Frames(20);  // settles on the ground
    }
    static GameObject* Block(const char* name, Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kDt);
    }
    static void Key(KeyCode key, bool down) { Input::SimulateKey(key, down); }
};

TEST_F(ControllerCharacterTest, StandsGroundedOnTheGround) {
    EXPECT_TRUE(character->m_IsGrounded);
    EXPECT_TRUE(animator->IsInState("Grounded"));
    EXPECT_FALSE(character->m_Crouching);
    EXPECT_NEAR(body->transform()->position().y, 0.0f, 0.05f);
    EXPECT_EQ(character->m_MovementState, Movement::Idle);
}


TEST_F(ControllerCharacterTest, JumpOnlyFromGroundedAndNotCrouching) {
    struct Case {
        const char* what;
        bool crouch;
        bool animatorAirborne;  // the animator has not yet come back to "Grounded"
        bool jumps;
    };
    for (const Case c : {Case{"standing", false, false, true}, Case{"crouching", true, false, false},
                         Case{"animator not in Grounded", false, true, false}}) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        SetUp();
        if (c.animatorAirborne) {
            animator->controller.SetBool("OnGround", false);
            animator->controller.Update(0.0f);
            ASSERT_TRUE(animator->IsInState("Airborne"));
        }
        character->Move(Vector3::zero(), c.crouch, true);
        EXPECT_EQ(rb->velocity().y > 11.9f, c.jumps) << rb->velocity().y;
        EXPECT_EQ(character->m_IsGrounded, !c.jumps);
    }
}

TEST_F(ControllerCharacterTest, FullStickWalksAtHalfForwardAndRunsWithLeftShift) {
    // Forward amount, state, the ground speed the clips' root motion gives, and the step cycle's
    // rate (forward amount / step interval per second).
    struct Case {
        bool shift;
        float forward;
        Movement state;
        float minSpeed, maxSpeed;
        float stepRate;
    };
    for (const Case c : {Case{false, 0.5f, Movement::Walking, 1.0f, 1.6f, 0.5f / 0.5f},
                         Case{true, 1.0f, Movement::Running, 3.5f, 4.5f, 1.0f / 0.35f}}) {
        SCOPED_TRACE(c.shift ? "Left Shift" : "no Left Shift");
        FreshWorld();
        SetUp();
        if (c.shift) Key(KeyCode::LeftShift, true);
        Key(KeyCode::W, true);
        Frames(90);
        EXPECT_NEAR(character->m_ForwardAmount, c.forward, 1e-3f);
        EXPECT_NEAR(character->m_TurnAmount, 0.0f, 1e-3f);
        EXPECT_EQ(character->m_MovementState, c.state);
        const float z0 = body->transform()->position().z, cycle0 = character->m_StepCycle;
        Frames(60);
        const float speed = body->transform()->position().z - z0;
        EXPECT_GT(speed, c.minSpeed);
        EXPECT_LT(speed, c.maxSpeed);
        EXPECT_NEAR(character->m_StepCycle - cycle0, c.stepRate, 0.05f);
        EXPECT_GT(character->m_NextStep, character->m_StepCycle);
        EXPECT_TRUE(character->m_IsGrounded);
        EXPECT_NEAR(body->transform()->position().x, 0.0f, 0.05f);
    }
}

TEST_F(ControllerCharacterTest, GroundRayThroughAJumpIsTenthThenHundredthThenItsStartValue) {
    // A start value of its own, so "back to the start" is told apart from the jump's 0.1 m.
    character->m_GroundCheckDistance = character->m_OrigGroundCheckDistance = 0.25f;
    Frames(2);
    ASSERT_TRUE(character->m_IsGrounded);
    Key(KeyCode::Space, true);
    Frames(1);
    Key(KeyCode::Space, false);
    std::vector<float> lengths;
    const float start = body->transform()->position().y;
    float apex = start;
    bool landed = false;
    for (int i = 0; i < 240 && !landed; ++i) {
        if (i > 0 && character->m_IsGrounded) landed = true;
        if (lengths.empty() || lengths.back() != character->m_GroundCheckDistance)
            lengths.push_back(character->m_GroundCheckDistance);
        apex = std::max(apex, body->transform()->position().y);
        Frames(1);
    }
    // The jump step sets 0.1 m (the first frame may still show it before the step ran).
    ASSERT_FALSE(lengths.empty());
    if (lengths.front() == 0.25f) lengths.erase(lengths.begin());
    EXPECT_EQ(lengths, (std::vector<float>{0.1f, 0.01f, 0.25f}));
    EXPECT_TRUE(landed);
    // The hard landing sinks the capsule a little; it is grounded again once pushed back out.
    for (int i = 0; i < 60 && character->m_CharacterState != ControllerCharacter::CharacterState::Grounded; ++i) Frames(1);
    EXPECT_EQ(character->m_CharacterState, ControllerCharacter::CharacterState::Grounded);
    // 12 m/s against 2 x 9.81 m/s²: 12² / (2 x 19.62) = 3.67 m, within a step of 0.02 s.
    EXPECT_NEAR(apex - start, 3.67f, 0.15f);
}

TEST_F(ControllerCharacterTest, StandingUpUnderALowRoofWaitsUntilTheHeadroomIsClear) {
    // Crouch (capsule 0.9 m) and slide a roof in 1.3 m above the ground.
    Key(KeyCode::C, true);
    Frames(5);
    ASSERT_TRUE(character->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height, 0.9f);
    GameObject* roof = Block("Roof", {0, 1.4f, 0}, {3, 0.2f, 3});
    Frames(2);
    Key(KeyCode::C, false);
    Frames(30);
    EXPECT_TRUE(character->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height, 0.9f);
    EXPECT_EQ(animator->controller.currentStateName(), "Crouching");
    // The roof goes: the next steps stand the body up.
    roof->transform()->SetPosition({0, 40, 0});
    Frames(10);
    EXPECT_FALSE(character->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    EXPECT_NEAR(capsule->center->y, 0.92f, 1e-4f);
    EXPECT_EQ(animator->controller.currentStateName(), "Grounded");
}

TEST(ControllerCharacterCamera, WithoutAMainCameraItWarnsOnceAndWalksAlongTheWorldAxes) {
    Physics::ResetSettings();
    Input::Init();
    int warnings = 0;
    const int id = Log::AddListener([&](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Warning && message.find("no main camera found") != std::string::npos) ++warnings;
    });
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {200, 1, 200};
    GameObject* b = BuildAnimatorCharacter({0, 0, 0});
    Input::SimulateKey(KeyCode::D, true);
    for (int i = 0; i < 120; ++i) World::Get().Frame(kDt);
    Log::RemoveListener(id);
    Input::Reset();
    EXPECT_EQ(warnings, 1);
    // D walks along world +X: the body turns that way and travels there.
    EXPECT_GT(b->transform()->position().x, 0.5f);
    EXPECT_GT(b->transform()->forward().x, 0.8f);
    EndWorld();
}

}  // namespace
}  // namespace dravenna::testing
