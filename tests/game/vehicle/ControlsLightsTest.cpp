// The driver controls (throttle rule, automatic scheme, keyboard) and the lamps.
#include <cmath>
#include <vector>

#include "VehicleTestScene.h"
#include "game/vehicle/BlinkPhase.h"
#include "game/touch/SteeringWheel.h"
#include "support/FreshWorld.h"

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

TEST_F(ControlsTest, ThrottleRuleBrakesToAStopBeforeReversing) {
    struct Case {
        bool isReverse, changingGear;
        float vertical, expected;
    };
    const std::vector<Case> cases = {
        {false, false, -1.0f, 0.0f},  // rolling forward: reverse input gives no throttle
        {false, false, 0.7f, 0.7f},  {true, false, -1.0f, -1.0f}, {true, false, 0.5f, 0.5f},
        {false, true, 1.0f, 0.1f},   // a gear change passes at most 0.1
        {false, true, -1.0f, -1.0f}, {false, false, 1.5f, 1.0f},
    };
    for (S scheme : {S::Buttons, S::Steering, S::Accelerometer}) {
        t.manager->ControllerChoise = scheme;
        for (const Case& c : cases) {
            t.car->isReverse = c.isReverse;
            t.car->changingGear = c.changingGear;
            t.manager->vertical = c.vertical;
            t.car->Controls();
            EXPECT_FLOAT_EQ(t.car->motorInput, c.expected) << static_cast<int>(scheme) << " " << c.vertical;
        }
    }
}

TEST_F(ControlsTest, AutomaticSchemeThrottle) {
    struct Case {
        bool reverse, isReverse, changingGear, spinNeutral;
        float expected;
    };
    const std::vector<Case> cases = {
        {false, false, false, false, 1.0f},  // always full forward
        {true, true, false, false, -1.0f},   // reverse held once the car is slow
        {true, false, false, false, 0.0f},   // still rolling forward
        {false, false, true, false, 0.1f},   // gear change
        {true, true, true, false, -1.0f},
        {false, false, false, true, 0.0f},   // burnout in place holds the throttle off
    };
    t.manager->ControllerChoise = S::Automatic;
    for (const Case& c : cases) {
        t.manager->reverse = c.reverse;
        t.car->isReverse = c.isReverse;
        t.car->changingGear = c.changingGear;
        t.car->spinNeutral = c.spinNeutral;
        t.car->Controls();
        EXPECT_FLOAT_EQ(t.car->motorInput, c.expected) << c.reverse << c.isReverse << c.changingGear << c.spinNeutral;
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
