// The driver controls (throttle rule, automatic scheme, keyboard) and the lamps.
#include <cmath>
#include <vector>

#include "VehicleTestScene.h"
#include "game/vehicle/BlinkPhase.h"
#include "game/touch/SteeringWheel.h"
#include "support/FreshWorld.h"
#include "vorin/render/ParticleSystem.h"

namespace dravenna::testing {
namespace {

using S = MainManager::ControllerType;

class ControlsTest : public VehicleWorldTest {
protected:
    TestCar t;
    void SetUp() override {
        VehicleWorldTest::SetUp();
        BuildAsphalt();
        t = SpawnStarterCar();
        RunFrames(1);
        t.car->SetEnabled(false);
    }
};

TEST_F(ControlsTest, PulledBackThrottleBrakesToRestThenReverses) {
    // Frame by frame for one pull: while the car rolls forward the pull brakes; at rest it turns
    // into reverse after half a second held on, or at once on a fresh pull.
    struct Step {
        const char* name;
        float vertical, lastVelocity;
        int frames;  // of 0.02 s
        float motorInput;
        bool braking;
    };
    const std::vector<Step> sequence = {
        {"forward throttle", 0.7f, 5.0f, 1, 0.7f, false},
        {"out of range is clamped", 1.5f, 5.0f, 1, 1.0f, false},
        {"pulled back rolling forward: the brake", -1.0f, 5.0f, 10, 0.0f, true},
        {"now at rest, held on: still the brake", -1.0f, 0.0f, 20, 0.0f, true},
        {"held on half a second at rest: reverse", -1.0f, 0.0f, 6, -1.0f, false},
        {"reversing", -1.0f, -2.0f, 5, -1.0f, false},
        {"let go", 0.0f, -1.0f, 1, 0.0f, false},
        {"a fresh pull at rest reverses at once", -0.6f, 0.2f, 1, -0.6f, false},
        {"let go again", 0.0f, 0.0f, 1, 0.0f, false},
        {"a fresh pull rolling backwards reverses", -1.0f, -3.0f, 1, -1.0f, false},
        {"reverse drops out when the car rolls forward", -1.0f, 2.0f, 1, 0.0f, true},
    };
    for (S scheme : {S::Buttons, S::Steering, S::Accelerometer}) {
        t.manager->ControllerChoise = scheme;
        for (const Step& step : sequence) {
            SCOPED_TRACE(step.name);
            t.car->lastVelocity = step.lastVelocity;
            t.manager->vertical = step.vertical;
            for (int i = 0; i < step.frames; ++i) t.car->Controls();  // the last frame's 0.02 s each
            EXPECT_FLOAT_EQ(t.car->motorInput, step.motorInput) << static_cast<int>(scheme);
            EXPECT_EQ(t.car->reverseBrake, step.braking) << static_cast<int>(scheme);
        }
        t.manager->vertical = 0.0f;
        t.car->Controls();
    }
    // The gearbox (and so the dashboard's R) is in reverse only once reverse has engaged, not
    // while the pulled-back throttle still brakes the car to rest.
    t.manager->ControllerChoise = S::Buttons;
    t.manager->vertical = 0.0f;
    t.car->Controls();
    t.car->lastVelocity = 5.0f;
    t.manager->vertical = -1.0f;
    t.car->Controls();
    ASSERT_TRUE(t.car->reverseBrake);
    t.car->Engine();  // the car stands: its own speed reads 0
    EXPECT_FALSE(t.car->isReverse);
    for (int i = 0; i < 30; ++i) t.car->Controls();
    t.car->Engine();
    EXPECT_TRUE(t.car->reverseEngaged);
    EXPECT_TRUE(t.car->isReverse);
    t.manager->vertical = 0.0f;
    t.car->Controls();
    // A gear change passes at most 0.1 of throttle, and reverse once it is in.
    t.manager->ControllerChoise = S::Buttons;
    t.car->changingGear = true;
    t.manager->vertical = 1.0f;
    t.car->Controls();
    EXPECT_FLOAT_EQ(t.car->motorInput, 0.1f);
    t.car->lastVelocity = 0.0f;
    t.manager->vertical = -1.0f;
    t.car->Controls();
    EXPECT_FLOAT_EQ(t.car->motorInput, -1.0f);
}

TEST_F(ControlsTest, AutomaticSchemeThrottle) {
    struct Case {
        bool reverse;
        float lastVelocity;
        bool changingGear, spinNeutral;
        float expected;
    };
    const std::vector<Case> cases = {
        {false, 0.0f, false, false, 1.0f},  // always full forward
        {true, 0.0f, false, false, -1.0f},  // reverse pressed with the car at rest
        {true, 5.0f, false, false, 0.0f},   // still rolling forward: it brakes instead
        {false, 5.0f, true, false, 0.1f},   // gear change
        {true, 0.0f, true, false, -1.0f},
        {false, 0.0f, false, true, 0.0f},   // burnout in place holds the throttle off
    };
    t.manager->ControllerChoise = S::Automatic;
    for (const Case& c : cases) {
        // Each case is a fresh press.
        t.manager->reverse = false;
        t.car->Controls();
        t.manager->reverse = c.reverse;
        t.car->lastVelocity = c.lastVelocity;
        t.car->changingGear = c.changingGear;
        t.car->spinNeutral = c.spinNeutral;
        t.car->Controls();
        EXPECT_FLOAT_EQ(t.car->motorInput, c.expected) << c.reverse << c.lastVelocity << c.changingGear << c.spinNeutral;
        EXPECT_EQ(t.car->reverseBrake, c.reverse && c.lastVelocity > 1.0f);
        t.car->changingGear = false;
        t.car->spinNeutral = false;
    }
}

TEST_F(ControlsTest, AutomaticSchemeBrakeEngagesOnlyWhenPressedAboveFiveMetresPerSecond) {
    struct Step {
        float lastVelocity;  // m/s
        bool brake;
        bool expected;
    };
    const std::vector<Step> sequence = {
        {10.0f, true, true},   // pressed while fast: brakes
        {3.0f, true, true},    // kept while held, even when slow
        {3.0f, false, false},  // released
        {3.0f, true, false},   // a new press at 3 m/s does not brake
        {5.0f, true, false},   // exactly 5 is not above 5
        {2.0f, false, false},
    };
    t.manager->ControllerChoise = S::Automatic;
    for (const Step& s : sequence) {
        t.car->lastVelocity = s.lastVelocity;
        t.manager->brake = s.brake;
        t.car->Controls();
        EXPECT_EQ(t.car->brakeKey, s.expected) << s.lastVelocity << " " << s.brake;
    }
    // The button scheme copies the flag as it is.
    t.manager->ControllerChoise = S::Buttons;
    t.car->lastVelocity = 0.0f;
    t.manager->brake = true;
    t.car->Controls();
    EXPECT_TRUE(t.car->brakeKey);
}

TEST_F(ControlsTest, ManagerFlagsBecomeKeyFlagsAndSteeringFollowsTheScheme) {
    t.manager->handbrake = t.manager->burnout = t.manager->boost = t.manager->ignition = true;
    t.manager->reset = t.manager->lights = t.manager->leftindicator = t.manager->middleindicator = true;
    t.car->Controls();
    EXPECT_TRUE(t.car->handbrakeKey && t.car->burnoutKey && t.car->boostKey && t.car->startEngineKey);
    EXPECT_TRUE(t.car->resetKey && t.car->headLightsKey && t.car->leftIndicatorKey && t.car->middleIndicatorKey);
    EXPECT_FALSE(t.car->rightIndicatorKey);

    // Steering smoothing: half of the way per frame at 0.02 s (factor 25 x 0.02).
    t.car->steerInput = 0.0f;
    vorin::World::Get().Frame(0.02f);
    t.manager->horizontal = 1.0f;  // after the frame's axis smoothing
    t.car->Controls();
    EXPECT_NEAR(t.car->steerInput, 0.5f, 1e-5f);

    // The on-screen wheel: angle over its lock.
    vorin::GameObject* wheelObject = vorin::GameObject::Create("Wheel UI");
    auto* wheel = wheelObject->AddComponent<SteeringWheel>();
    wheel->steeringWheelMaximumsteerAngle = 270.0f;
    wheel->steeringWheelAngle = -135.0f;
    t.manager->steeringWheel = wheel;
    t.manager->ControllerChoise = S::Steering;
    t.car->steerInput = -0.5f;
    t.car->Controls();
    EXPECT_NEAR(t.car->steerInput, -0.5f, 1e-5f);
    wheel->steeringWheelAngle = 600.0f;  // clamped to full lock
    t.car->steerInput = 1.0f;
    t.car->Controls();
    EXPECT_NEAR(t.car->steerInput, 1.0f, 1e-5f);

    // An unknown scheme updates nothing at all.
    t.manager->ControllerChoise = static_cast<S>(9);
    t.manager->handbrake = false;
    t.car->Controls();
    EXPECT_TRUE(t.car->handbrakeKey);
}

TEST_F(ControlsTest, KeyboardOnFootZeroesTheAxesButKeepsTheKeys) {
    t.manager->mobileController = false;
    t.manager->isHuman = true;
    vorin::Input::SimulateKey(vorin::KeyCode::W, true);
    vorin::Input::SimulateKey(vorin::KeyCode::Space, true);
    for (int i = 0; i < 10; ++i) {
        vorin::World::Get().Frame(0.02f);
        t.car->Controls();
    }
    EXPECT_FLOAT_EQ(t.car->motorInput, 0.0f);
    EXPECT_TRUE(t.car->handbrakeKey);
    t.manager->isHuman = false;
    for (int i = 0; i < 30; ++i) {
        vorin::World::Get().Frame(0.02f);
        t.car->Controls();
    }
    EXPECT_GT(t.car->motorInput, 0.9f);
}

TEST_F(ControlsTest, KeyboardLatchesAndToggles) {
    t.manager->mobileController = false;
    auto frame = [&] {
        vorin::World::Get().Frame(0.02f);
        t.car->Controls();
    };
    using K = vorin::KeyCode;
    vorin::Input::SimulateKey(K::L, true);
    vorin::Input::SimulateKey(K::T, true);
    vorin::Input::SimulateKey(K::F, true);
    frame();
    EXPECT_TRUE(t.car->headLightsKey);
    EXPECT_TRUE(t.car->startEngineKey);
    EXPECT_TRUE(t.car->boostKey);
    frame();
    EXPECT_TRUE(t.car->headLightsKey) << "toggles hold";
    EXPECT_FALSE(t.car->startEngineKey) << "only in the frame of the press";
    // The boost reserve may clear the latch; it stays clear until the next press.
    t.car->boostKey = false;
    frame();
    EXPECT_FALSE(t.car->boostKey);
    vorin::Input::SimulateKey(K::L, false);
    vorin::Input::SimulateKey(K::T, false);
    vorin::Input::SimulateKey(K::F, false);
    frame();
    vorin::Input::SimulateKey(K::L, true);
    frame();
    EXPECT_FALSE(t.car->headLightsKey);
}

TEST(BlinkPhase, OneThirdOfASecondOnAndOff) {
    struct Case {
        float time;
        bool on;
    };
    // r = 3t mod 2; lit while 1 - |r - 1| > 0.5, i.e. r in (0.5, 1.5).
    const std::vector<Case> cases = {{0.0f, false},  {0.1f, false}, {0.17f, true}, {0.3f, true},
                                     {0.49f, true},  {0.51f, false}, {0.6f, false}, {0.84f, true},
                                     {2.0f / 3.0f, false}, {10.0f / 6.0f, true}};
    for (const Case& c : cases) EXPECT_EQ(BlinkPhaseOn(c.time), c.on) << c.time;
}

class LightsTest : public ControlsTest {};

TEST_F(LightsTest, IndicatorsBlinkThreeTimesEveryTwoSeconds) {
    t.car->canControl = true;
    t.car->leftIndicatorKey = true;
    int risingEdges = 0;
    bool was = false;
    for (int i = 0; i < 200; ++i) {  // two seconds at 10 ms
        vorin::World::Get().Frame(0.01f);
        t.car->Lights();
        const bool on = t.car->indicatorLightsArray[0]->activeSelf();
        EXPECT_EQ(t.car->indicatorLightsArray[1]->activeSelf(), on);
        EXPECT_FALSE(t.car->indicatorLightsArray[2]->activeSelf());
        EXPECT_FALSE(t.car->indicatorLightsArray[3]->activeSelf());
        if (on && !was) ++risingEdges;
        was = on;
    }
    EXPECT_EQ(risingEdges, 3);
    EXPECT_FALSE(t.car->indicatorSound->mute);
}

TEST_F(LightsTest, LampGroupsFollowTheKeysAndGoDarkWithTheEngine) {
    struct Case {
        const char* name;
        bool canControl, headKey, handbrake, brake, moving, hazard;
        float motorInput, lastVelocity;
        bool head, brakeLamps, reverse, indicatorsPossible, soundMuted;
    };
    const std::vector<Case> cases = {
        {"engine off: all dark", false, true, true, true, false, true, -1.0f, -2.0f, false, false, false, false, true},
        {"standing without throttle", true, false, false, false, false, false, 0.0f, 0.0f, false, true, false, false, true},
        {"driving on throttle", true, true, false, false, true, false, 1.0f, 10.0f, true, false, false, false, true},
        {"foot brake while moving", true, false, false, true, true, false, 0.0f, 10.0f, false, true, false, false, true},
        {"reversing", true, false, false, false, true, false, -1.0f, -2.0f, false, false, true, false, true},
        {"reverse input still rolling forward", true, false, false, false, true, false, -1.0f, 3.0f, false, false, false, false, true},
        {"hazard", true, false, false, false, true, true, 1.0f, 10.0f, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.car->canControl = c.canControl;
        t.car->headLightsKey = c.headKey;
        t.car->handbrakeKey = c.handbrake;
        t.car->brakeKey = c.brake;
        t.car->isMoving = c.moving;
        t.car->middleIndicatorKey = c.hazard;
        t.car->motorInput = c.motorInput;
        t.car->lastVelocity = c.lastVelocity;
        // Inside a lit phase (t = 0.25 s after a whole number of blink periods).
        vorin::Time::Reset();
        vorin::World::Get().Frame(0.25f);
        ASSERT_TRUE(BlinkPhaseOn(vorin::Time::time()));
        t.car->Lights();
        EXPECT_EQ(t.car->headLights->activeSelf(), c.head);
        EXPECT_EQ(t.car->brakeLights->activeSelf(), c.brakeLamps);
        EXPECT_EQ(t.car->reverseLights->activeSelf(), c.reverse);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(t.car->indicatorLightsArray[i]->activeSelf(), c.indicatorsPossible) << i;
        EXPECT_EQ(t.car->indicatorSound->mute, c.soundMuted);
    }
}

// The car remembers what it left its lamps and exhaust in; a switch made by anything else is still
// undone by the next frame's lights and exhaust steps.
TEST_F(LightsTest, LampsAndExhaustSwitchedElsewhereAreSetAgainNextFrame) {
    t.car->canControl = true;
    t.car->headLightsKey = true;
    t.car->isMoving = false;
    t.car->motorInput = 0.0f;
    vorin::GameObject* heavyGroup = t.car->heavyExhaustGas->transform()->parent()->gameObject();
    const auto step = [&] {
        vorin::World::Get().Frame(0.02f);
        t.car->Lights();
        t.car->ExhaustGas();
    };
    struct Case {
        const char* name;
        vorin::GameObject* object;
        bool wanted;  // what the car keeps it at
    };
    const std::vector<Case> cases = {
        {"head lamps", t.car->headLights, true},
        {"brake lamps", t.car->brakeLights, true},
        {"reverse lamps", t.car->reverseLights, false},
        {"an indicator lamp", t.car->indicatorLightsArray[3], false},
        {"standing exhaust", t.car->normalExhaustGas, true},
        {"heavy exhaust group", heavyGroup, true},
        {"boost exhaust", t.car->boostExhaustGas, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        step();
        step();
        ASSERT_EQ(c.object->activeSelf(), c.wanted);
        c.object->SetActive(!c.wanted);
        step();
        EXPECT_EQ(c.object->activeSelf(), c.wanted);
    }
}

// The car keeps the exhausts' particle systems it found; taking the standing smoke's system away
// leaves it nothing to play there, not the one it found before.
TEST_F(LightsTest, AStandingCarPlaysOnlyTheSmokeSystemItsExhaustHasNow) {
    t.car->canControl = true;
    t.car->isMoving = false;
    const auto step = [&] {
        vorin::World::Get().Frame(0.02f);
        t.car->ExhaustGas();
    };
    step();
    vorin::GameObject* smoke = t.car->normalExhaustGas;
    ASSERT_TRUE(smoke->GetComponent<vorin::ParticleSystem>()->isPlaying());
    vorin::World::Get().DestroyImmediate(smoke->GetComponent<vorin::ParticleSystem>());
    // A system below the exhaust, not on it: the car does not play that one.
    auto* below = vorin::GameObject::Create("Below", smoke->transform())->AddComponent<vorin::ParticleSystem>();
    vorin::World::Get().Frame(0.02f);  // its own start
    below->Stop();
    step();
    EXPECT_FALSE(below->isPlaying());
    EXPECT_EQ(smoke->GetComponent<vorin::ParticleSystem>(), nullptr);
}

TEST_F(LightsTest, WithoutAManagerTheLampsStayOff) {
    dravenna::testing::FreshWorld();
    BuildAsphalt();
    TestCar garage = SpawnStarterCar({}, vorin::Quaternion::identity(), false);
    RunFrames(1);
    garage.car->headLights->SetActive(true);
    garage.car->indicatorLightsArray[2]->SetActive(true);
    garage.car->canControl = true;
    garage.car->headLightsKey = true;
    RunSeconds(1.0f);
    EXPECT_FALSE(garage.car->headLights->activeSelf());
    EXPECT_FALSE(garage.car->indicatorLightsArray[2]->activeSelf());
    // No input, no engine, no preset.
    EXPECT_FALSE(garage.car->setControllerType);
    EXPECT_FLOAT_EQ(garage.car->carSpeed, 0.0f);
}

}  // namespace
}  // namespace dravenna::testing
