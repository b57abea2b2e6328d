// The first-person walker headless at 60 frames a second (physics at 50 steps): the jump's arc and
// landing, slopes, the look's tilt limits, footsteps by distance and pushing loose crates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/characters/FirstPersonCamera.h"
#include "game/characters/FirstPersonShooter.h"
#include "game/driving/MainManager.h"
#include "support/FreshWorld.h"
#include "vorin/audio/SynthHits.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/CharacterController.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Camera.h"

namespace dravenna::testing {
namespace {
using namespace vorin;
using State = FirstPersonShooter::CharacterState;

// A frame of 16.7 ms is shorter than the 20 ms physics step, so six frames hold five steps and
// some frames run none.
constexpr float kDt = 1.0f / 60.0f;

// Builds a keyboard-driven walker on flat ground for each test. The pointers are filled in SetUp
// and are not freed here; TearDown ends the world instead.
class FirstPersonFixture : public ::testing::Test {
protected:
    GameObject* body = nullptr;
    FirstPersonShooter* walker = nullptr;
    FirstPersonCamera* look = nullptr;
    CharacterController* capsule = nullptr;
    Camera* eyes = nullptr;
    MainManager* manager = nullptr;

    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        // A slab 1 m thick centred at -0.5 puts the walking surface at y = 0.
        Block("Ground", {0, -0.5f, 0}, {400, 1, 400});
        manager = GameObject::Create("Manager")->AddComponent<MainManager>();
        manager->mobileController = false;
        body = GameObject::Create("Character");
        capsule = body->AddComponent<CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        // Half the height plus the skin leaves the capsule's lowest point one skin width above the
        // body's origin, so the origin itself can stand at ground level and Feet can read it
        // directly.
        capsule->center = {0, 0.9f + capsule->skinWidth, 0};
        GameObject* cam = GameObject::Create("Eyes", body->transform());
        // The eyes are a child of the body, so their world height is the body's height plus this
        // offset: 1.65 m when standing at y = 0.
        cam->transform()->SetLocalPosition({0, 1.65f, 0});
        eyes = cam->AddComponent<Camera>();
        look = cam->AddComponent<FirstPersonCamera>();
        // The references between body, camera and manager are set by hand, and before the first
        // frame runs.
        look->mainManager = manager;
        walker = body->AddComponent<FirstPersonShooter>();
        walker->mainCamera = eyes;
        walker->characterCamera = look;
        walker->mainManager = manager;
        walker->footstepSounds = {synth::Footstep(0), synth::Footstep(1), synth::Footstep(2)};
        walker->jumpSound = synth::Footstep(1);
        walker->landSound = synth::Footstep(2);
        Frames(20);  // settle on the ground
    }
    // Keys and physics settings are shared between tests, so a key still held or a changed setting
    // must not reach the next one.
    void TearDown() override {
        Input::Reset();
        EndWorld();
        Physics::ResetSettings();
    }

    // The position is the box's centre, not its base, and the angles are in degrees. Without a
    // Rigidbody added by the caller the box stays a fixed obstacle.
    static GameObject* Block(const char* name, Vector3 at, Vector3 size, Vector3 euler = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kDt);
    }
    float Feet() const { return body->transform()->position().y; }
};

// The key is down for a single frame, then the arc is followed until touchdown. The checks after
// the loop rely on it stopping in the very frame of the landing.
TEST_F(FirstPersonFixture, StandingJumpRisesAbout0p64mAndTheLandingDelaysTheNextStep) {
    ASSERT_TRUE(walker->IsGrounded());
    const float start = Feet();
    Input::SimulateKey(KeyCode::LeftShift, true);
    Frames(1);
    Input::SimulateKey(KeyCode::LeftShift, false);
    float apex = start;
    bool sawJumping = false, landed = false;
    for (int i = 0; i < 120 && !landed; ++i) {
        Frames(1);
        apex = std::max(apex, Feet());
        sawJumping = sawJumping || walker->_characterState == State::Jumping;
        // The first six frames are passed over so that the ground contact at take-off is not taken
        // for the landing. The flight lasts about 2 x 5 / 19.62 = 0.51 s, or 31 frames, well
        // inside the limit of 120.
        landed = i > 5 && walker->IsGrounded() && !walker->jumping;
    }
    ASSERT_TRUE(landed);
    EXPECT_TRUE(sawJumping);
    // v² / (2 × 2 × 9.81) = 25 / 39.24 = 0.637 m, less a step's worth of discrete integration.
    EXPECT_NEAR(apex - start, 0.637f, 0.06f);
    // Landing puts the next footstep half a unit of the step cycle ahead, so the landing sound is
    // not followed at once by a step.
    EXPECT_FLOAT_EQ(walker->nextStep, walker->stepCycle + 0.5f);
    EXPECT_EQ(walker->audioSource->clip, walker->landSound);
    EXPECT_NEAR(Feet(), start, 0.02f);
}

TEST_F(FirstPersonFixture, JumpRequestedInTheAirDoesNothing) {
    body->transform()->SetPosition({0, 3.0f, 0});
    // Two frames are 33 ms, so at least one physics step has run and the grounded state is up to
    // date after the move.
    Frames(2);
    ASSERT_FALSE(walker->IsGrounded());
    Input::SimulateKey(KeyCode::LeftShift, true);
    Frames(1);
    Input::SimulateKey(KeyCode::LeftShift, false);
    EXPECT_FALSE(walker->jumping);
    // Falling 3 m at 19.62 m/s² takes about 0.55 s, so 1.5 s is ample for landing and returning to
    // Idle.
    Frames(90);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_FALSE(walker->jumping);
    EXPECT_EQ(walker->_characterState, State::Idle);
}

TEST_F(FirstPersonFixture, WalkingDownATwentyDegreeSlopeKeepsContact) {
    // A long ramp falling away along +z; the walker starts on its top.
    const float angle = 20.0f, len = 40.0f;
    // The ramp is placed by its centre: half its length drops sin(20°) x 20 = 6.84 m and reaches
    // cos(20°) x 20 = 18.79 m forward. The term 0.2 / cos(20°) = 0.213 m is the half thickness
    // measured vertically.
    const float rad = angle * 3.14159265f / 180.0f;
    // Its top face meets the flat top's at z = 5.
    Block("Ramp", {0, 4.0f - std::sin(rad) * len * 0.5f - 0.2f / std::cos(rad), 5.0f + std::cos(rad) * len * 0.5f},
          {6, 0.4f, len}, {angle, 0, 0});
    // A plate 0.4 m thick centred at y = 3.8 has its surface at 4 and ends at z = 5, flush with
    // the ramp's upper edge.
    Block("Top", {0, 4.0f - 0.2f, 0}, {6, 0.4f, 10});
    body->transform()->SetPosition({0, 4.1f, 0});
    Frames(30);
    ASSERT_TRUE(walker->IsGrounded());
    Input::SimulateKey(KeyCode::W, true);
    int airborne = 0, onRamp = 0;
    for (int i = 0; i < 300 && body->transform()->position().z < 5.0f + std::cos(rad) * len * 0.8f; ++i) {
        Frames(1);
        // Counting begins a metre past the crest, so the flat top does not add to the frames
        // counted.
        if (body->transform()->position().z > 6.0f) {
            ++onRamp;
            if (!walker->IsGrounded()) ++airborne;
        }
    }
    Input::SimulateKey(KeyCode::W, false);
    // Without this a walker that stayed on the flat top would pass, since it would have no
    // airborne frames to count.
    ASSERT_GT(onRamp, 100);
    // A frame off the ground at the crest at most; down the ramp the stick force holds the body on.
    EXPECT_LE(airborne, 2);
}

// Calls LookRotation directly with set mouse values and runs no frames in between, so the turn
// depends on these inputs alone.
TEST_F(FirstPersonFixture, TiltStaysWithinFiftyDegreesUnlessTheClampIsOff) {
    struct Case {
        bool clamp;
        float mouseY;
        float minTilt, maxTilt;
    } cases[] = {{true, 10.0f, -50.01f, -49.99f}, {true, -10.0f, 49.99f, 50.01f}, {false, 10.0f, -180.0f, -60.0f}};
    for (const Case& c : cases) {
        look->clampRotaion = c.clamp;
        look->Init(body->transform(), eyes->transform());
        // A level target makes each case start from zero, whatever tilt the case before left on
        // the eyes.
        look->m_CameraTargetRot = Quaternion::identity();
        look->rightMouseKey = true;
        // Four calls of 20° ask for 80°, which is past the 50° limit, so the clamped cases end on
        // the limit and the free one goes beyond -60°. A positive mouseY gives a negative tilt.
        for (int i = 0; i < 4; ++i) {
            look->mouseX = 0.0f;
            look->mouseY = c.mouseY;  // 20° a call
            look->LookRotation(body->transform(), eyes->transform());
        }
        const float tilt = look->TiltDegrees();
        EXPECT_GE(tilt, c.minTilt) << "clamp " << c.clamp << " mouseY " << c.mouseY;
        EXPECT_LE(tilt, c.maxTilt) << "clamp " << c.clamp << " mouseY " << c.mouseY;
    }
    // Without the look button held nothing turns.
    look->rightMouseKey = false;
    const Quaternion before = body->transform()->localRotation();
    look->mouseX = 30.0f;
    look->LookRotation(body->transform(), eyes->transform());
    EXPECT_NEAR(Quaternion::Angle(before, body->transform()->localRotation()), 0.0f, 1e-3f);
}

// A step is heard as a rise in the number of one-shots playing from one frame to the next; a fall
// only means that a clip has ended.
TEST_F(FirstPersonFixture, WalkingAtFourMetresASecondStepsEveryTwentyNineHundredths) {
    Input::SimulateKey(KeyCode::W, true);
    Frames(60);  // up to speed
    std::vector<float> stepTimes;
    int last = walker->audioSource->oneShotsPlaying();
    float t = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        t += kDt;
        const int now = walker->audioSource->oneShotsPlaying();
        if (now > last) stepTimes.push_back(t);
        last = now;
    }
    Input::SimulateKey(KeyCode::W, false);
    ASSERT_GE(stepTimes.size(), 6u);
    // The mean spans the first to the last step, n times giving n - 1 intervals, so the part
    // interval before the first step does not count.
    const float mean = (stepTimes.back() - stepTimes.front()) / static_cast<float>(stepTimes.size() - 1);
    // 2 / (4 + 0.7 × 4) = 0.294 s; one 20 ms physics step either way.
    EXPECT_NEAR(mean, 2.0f / 6.8f, 0.02f);
    EXPECT_EQ(walker->_characterState, State::Sprint);
}

TEST_F(FirstPersonFixture, WalkingIntoALooseCratePushesItStandingOnItDoesNot) {
    GameObject* crate = Block("Crate", {0, 0.35f, 2.0f}, {0.7f, 0.7f, 0.7f});
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->mass = 2.0f;
    Frames(30);
    // Taken after the crate has settled, so its own settling is not counted as a push.
    const Vector3 rest = crate->transform()->position();
    Input::SimulateKey(KeyCode::W, true);
    Frames(60);
    Input::SimulateKey(KeyCode::W, false);
    Frames(30);
    // Each touch gives a tenth of the walker's speed as an impulse: a 2 kg crate creeps ahead.
    EXPECT_GT(crate->transform()->position().z - rest.z, 0.02f) << "the crate was pushed ahead";

    // On top of a crate that sits still, with the stick centred: only collided-below touches.
    GameObject* second = Block("Crate 2", {5.0f, 0.35f, 0.0f}, {0.7f, 0.7f, 0.7f});
    second->AddComponent<Rigidbody>()->mass = 2.0f;
    Frames(30);
    // The crate's top is at 0.7 m, so the body drops the last 0.15 m onto it.
    body->transform()->SetPosition({5.0f, 0.85f, 0.0f});
    Frames(60);
    // Measured a second after the drop, which leaves the landing itself out of the comparison.
    const Vector3 under = second->transform()->position();
    Frames(60);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_LT((second->transform()->position() - under).magnitude(), 0.01f);
}

TEST_F(FirstPersonFixture, CrouchLowersTheEyesAndStandingUpKeepsTheFeetOnTheGround) {
    const float eyesStanding = eyes->transform()->position().y;
    Input::SimulateKey(KeyCode::LeftControl, true);
    Frames(60);
    EXPECT_TRUE(walker->isCrouching);
    // The eyes come down by half of the 1.8 m height, from 1.65 m to about 0.75 m. The second of
    // frames before gives the movement time to finish.
    EXPECT_NEAR(eyes->transform()->position().y, eyesStanding - 0.9f, 0.05f);
    Input::SimulateKey(KeyCode::LeftControl, false);
    Frames(30);
    EXPECT_FALSE(walker->isCrouching);
    EXPECT_NEAR(eyes->transform()->position().y, eyesStanding, 0.05f);
    EXPECT_TRUE(walker->IsGrounded());
}

}  // namespace
}  // namespace dravenna::testing
