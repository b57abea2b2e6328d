// The scene manager's driver inputs: button strings, axis smoothing and the gear lever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/ui/Scrollbar.h"

namespace dravenna {
namespace {

using vorin::GameObject;
using vorin::World;

class DriverInputTest : public ::testing::Test {
protected:
    MainManager* m = nullptr;
    void SetUp() override {
        // The clock is reset before the manager exists, so time left over from an earlier test
        // does not carry into this one.
        vorin::Time::Reset();
        m = GameObject::Create("Manager")->AddComponent<MainManager>();
    }
    // One frame of 0.02 s is one physics step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(0.02f);
    }
};

TEST_F(DriverInputTest, HoldStringsSetAndClearTheirFlags) {
    struct Case {
        bool axis;  // GetAxis, else GetKey
        const char* name;
        // A pointer to member lets one loop check every flag, read as `m->*c.flag`.
        bool MainManager::*flag;
    };
    const std::vector<Case> cases = {
        {true, "Gas", &MainManager::gas},
        {true, "Reverse", &MainManager::reverse},
        {true, "Left", &MainManager::left},
        {true, "Right", &MainManager::right},
        {false, "Brake", &MainManager::brake},
        {false, "Handbrake", &MainManager::handbrake},
        {false, "Burnout", &MainManager::burnout},
        {false, "Boost", &MainManager::boost},
        {false, "Hundred", &MainManager::hundred},
        {false, "Run", &MainManager::run},
        {false, "Crouch", &MainManager::crouch},
        {false, "Jump", &MainManager::jump},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        auto send = [&](const std::string& s) {
            if (c.axis) m->GetAxis(s);
            else m->GetKey(s);
        };
        send(name + " Active");
        EXPECT_TRUE(m->*c.flag) << name;
        // Letter case matters; an unknown string changes nothing.
        std::string lower = name;
        // Shifts the first letter to lower case, "Gas" to "gas". This relies on each name in the
        // table starting with an ASCII capital.
        lower[0] = static_cast<char>(lower[0] + ('a' - 'A'));
        send(lower + " Inactive");
        // Both malformed strings ask for a release while the flag is set, so accepting either one
        // would show as a cleared flag. This one lacks the space.
        send(name + "Inactive");
        EXPECT_TRUE(m->*c.flag) << name;
        send(name + " Inactive");
        EXPECT_FALSE(m->*c.flag) << name;
    }
    // The axis strings are not keys and the other way round.
    m->GetKey("Gas Active");
    m->GetAxis("Brake Active");
    EXPECT_FALSE(m->gas);
    EXPECT_FALSE(m->brake);
}

TEST_F(DriverInputTest, InquiryStringsSetOrToggle) {
    struct Case {
        const char* name;
        bool MainManager::*flag;
        bool toggles;
    };
    // "Boost", "Left" and "Right" are also hold names. Here Left and Right drive the indicator
    // flags rather than steering, while Boost shares one flag with the hold button.
    const std::vector<Case> cases = {
        {"Camera", &MainManager::kamera, false},        {"Reset", &MainManager::reset, false},
        {"Ignition", &MainManager::ignition, false},    {"Lights", &MainManager::lights, true},
        {"Slowy", &MainManager::slowy, true},           {"Boost", &MainManager::boost, true},
        {"Trailer", &MainManager::trailer, true},       {"Left", &MainManager::leftindicator, true},
        {"Right", &MainManager::rightindicator, true},  {"Middle", &MainManager::middleindicator, true},
    };
    for (const Case& c : cases) {
        m->GeyKeyInquiry(c.name);
        EXPECT_TRUE(m->*c.flag) << c.name;
        m->GeyKeyInquiry(c.name);
        // The second send tells the two kinds apart: a toggle is back to false, a plain set stays
        // true until something else clears it.
        EXPECT_EQ(m->*c.flag, !c.toggles) << c.name;
    }
    m->lights = false;
    m->GeyKeyInquiry("lights");
    EXPECT_FALSE(m->lights);
    // Boost toggled on, then released by a hold button: it ends off.
    m->GeyKeyInquiry("Boost");
    // The loop sent "Boost" twice and left it off, so the third send above turned it on and this
    // release has something to clear.
    m->GetKey("Boost Inactive");
    EXPECT_FALSE(m->boost);
}

TEST_F(DriverInputTest, ResetControlsClearsTheDrivingHoldsOnly) {
    m->gas = m->reverse = m->left = m->right = m->boost = m->handbrake = m->brake = m->burnout = true;
    m->lights = m->run = m->jump = true;
    m->ResetControls();
    // The flags are joined with OR, so one left set fails the line without naming which.
    EXPECT_FALSE(m->gas || m->reverse || m->left || m->right || m->boost || m->handbrake || m->brake || m->burnout);
    EXPECT_TRUE(m->lights && m->run && m->jump);
}

TEST_F(DriverInputTest, SetAxisMovesFourUnitsPerSecondWithPriorities) {
    struct Step {
        const char* send;  // GetAxis string, or "" for none
        int steps;         // 0.02 s each
        float vertical, horizontal;
    };
    // Each row continues from the state the row before left, so rows cannot be reordered or
    // removed alone. One step moves an axis by 4 x 0.02 = 0.08: the first row gives 0.08, and 12
    // more steps would reach 1.04 but stop at 1. Releasing reverse brings the axis back toward
    // zero, -1 + 5 x 0.08 = -0.6, and the 13 steps of the next row finish the return and hold it
    // at 0.
    const std::vector<Step> sequence = {
        {"Gas Active", 1, 0.08f, 0.0f},
        {"", 12, 1.0f, 0.0f},            // full after a quarter second, then held
        {"Reverse Active", 5, 1.0f, 0.0f},  // gas wins while both are held
        {"Gas Inactive", 10, 0.2f, 0.0f},   // falls 4 per second...
        {"", 15, -1.0f, 0.0f},              // ...to -1
        {"Reverse Inactive", 5, -0.6f, 0.0f},
        {"Left Active", 13, 0.0f, -1.0f},
        {"Right Active", 10, 0.0f, -1.0f},  // left wins
        {"Left Inactive", 25, 0.0f, 1.0f},  // to +1 only now, in half a second
        {"Right Inactive", 2, 0.0f, 0.84f},
    };
    for (const Step& s : sequence) {
        if (*s.send) m->GetAxis(s.send);
        Steps(s.steps);
        // Both axes are checked after every row, so input on one that leaked into the other would
        // be caught.
        EXPECT_NEAR(m->vertical, s.vertical, 1e-4f) << s.send;
        EXPECT_NEAR(m->horizontal, s.horizontal, 1e-4f) << s.send;
    }
}

// Adds a car, pedal objects and levers to the manager, for tests that call `Controls` directly
// instead of running frames. The outcome is therefore that of the one call just made.
class GearLeverTest : public DriverInputTest {
protected:
    VehicleController* car = nullptr;
    std::vector<GameObject*> gas, rev, brk, aut;
    std::vector<vorin::Scrollbar*> levers;
    void SetUp() override {
        // Must come first, since it creates the manager that the rest of this setup fills in.
        DriverInputTest::SetUp();
        car = GameObject::Create("Car")->AddComponent<VehicleController>();
        car->SetEnabled(false);  // only its gear fields matter here
        m->vehicle = car;
        // With two objects of each kind, switching just the first entry of a list would fail the
        // checks.
        for (int i = 0; i < 2; ++i) {  // two pedal layouts
            gas.push_back(GameObject::Create("Gas"));
            rev.push_back(GameObject::Create("Reverse"));
            brk.push_back(GameObject::Create("Brake"));
            aut.push_back(GameObject::Create("Automatic"));
            m->gasButtons.push_back(gas.back());
            m->reverseButtons.push_back(rev.back());
            m->brakeButtons.push_back(brk.back());
            m->automaticButtons.push_back(aut.back());
        }
        // One lever per scheme that has its own: index 0 for buttons, 1 for the wheel, 2 for tilt.
        for (int i = 0; i < 3; ++i) {
            levers.push_back(GameObject::Create("Lever")->AddComponent<vorin::Scrollbar>());
            m->gearScrollbar.push_back(levers.back());
        }
    }
};

TEST_F(GearLeverTest, SnapsToThreePositions) {
    struct Case {
        float p;
        float snapped;
        bool reverse, automatic;
        bool gasShown, reverseShown, brakeShown, automaticShown;
    };
    // Values from 0.7 up snap to 1 (reverse), from 0.3 down to 0 (forward), and those between to
    // 0.5 (automatic). The limits belong to the outer positions, which is why 0.7 and 0.69 part.
    // Reverse and forward both show the brake and swap the gas and reverse pedals; automatic shows
    // gas and the automatic button.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, true, false, false, true, true, false},   {0.7f, 1.0f, true, false, false, true, true, false},
        {0.69f, 0.5f, false, true, true, false, false, true},  {0.65f, 0.5f, false, true, true, false, false, true},
        {0.5f, 0.5f, false, true, true, false, false, true},   {0.31f, 0.5f, false, true, true, false, false, true},
        {0.3f, 0.0f, false, false, true, false, true, false},  {0.0f, 0.0f, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        // The scheme is left at its default, which reads lever 0. Setting the value afresh also
        // overwrites the position the last case snapped to.
        levers[0]->SetValue(c.p);
        m->Controls();
        EXPECT_FLOAT_EQ(levers[0]->value(), c.snapped);
        EXPECT_EQ(m->isReverse, c.reverse);
        EXPECT_EQ(car->automaticGear, c.automatic);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(gas[i]->activeSelf(), c.gasShown);
            EXPECT_EQ(rev[i]->activeSelf(), c.reverseShown);
            EXPECT_EQ(brk[i]->activeSelf(), c.brakeShown);
            EXPECT_EQ(aut[i]->activeSelf(), c.automaticShown);
        }
    }
}

TEST_F(GearLeverTest, EachSchemeReadsItsLeverAndAutomaticKeepsTheLastOne) {
    using S = MainManager::ControllerType;
    // The three levers stand in different positions, so the resulting gear state tells which one
    // was read.
    levers[0]->SetValue(1.0f);  // buttons: reverse
    levers[1]->SetValue(0.5f);  // wheel: automatic
    levers[2]->SetValue(0.0f);  // tilt: forward
    struct Case {
        S scheme;
        int transmission;
        bool reverse, automatic;
    };
    // The order matters: the automatic scheme has no lever of its own and keeps the transmission
    // index of the row before, 0 after the buttons and 1 after the wheel.
    const std::vector<Case> cases = {
        {S::Buttons, 0, true, false},   {S::Automatic, 0, true, false},       {S::Steering, 1, false, true},
        {S::Automatic, 1, false, true}, {S::Accelerometer, 2, false, false},
    };
    for (const Case& c : cases) {
        m->ControllerChoise = c.scheme;
        m->Controls();
        EXPECT_EQ(m->transmission, c.transmission) << static_cast<int>(c.scheme);
        EXPECT_EQ(m->isReverse, c.reverse) << static_cast<int>(c.scheme);
        EXPECT_EQ(car->automaticGear, c.automatic) << static_cast<int>(c.scheme);
    }
    // In the automatic position the dashboard's reverse follows the car while reversing.
    m->ControllerChoise = S::Steering;
    car->isReverse = true;
    m->vertical = -0.5f;
    m->Controls();
    EXPECT_TRUE(m->isReverse);
    // The car's own flag is still true here, so it is the axis back at zero that ends the reverse
    // state.
    m->vertical = 0.0f;
    m->Controls();
    EXPECT_FALSE(m->isReverse);
}

TEST_F(GearLeverTest, SchemeControlsShowOnlyOnScreen) {
    using S = MainManager::ControllerType;
    // Listed in the order of the enum's values, because the loop uses one index both as the scheme
    // and as the root expected to show.
    GameObject* roots[4] = {GameObject::Create("Buttons"), GameObject::Create("Steering"),
                            GameObject::Create("Automatic"), GameObject::Create("Tilt")};
    m->buttonUI = roots[0];
    m->steeringUI = roots[1];
    m->automaticUI = roots[2];
    m->accelerometerUI = roots[3];
    for (int scheme = 0; scheme < 4; ++scheme) {
        m->ControllerChoise = static_cast<S>(scheme);
        m->mobileController = true;
        m->Controls();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(roots[i]->activeSelf(), i == scheme) << scheme << " " << i;
        m->mobileController = false;
        // 0.8 is not a resting position, so a lever found at 1 afterwards proves that the snapping
        // ran.
        levers[0]->SetValue(0.8f);
        m->Controls();
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(roots[i]->activeSelf());
        // The lever logic still runs with the keyboard.
        if (scheme == 0) {
            // Checked for the buttons scheme alone, as the wheel and tilt read their own levers,
            // and automatic, coming after the wheel, stays on lever 1.
            EXPECT_FLOAT_EQ(levers[0]->value(), 1.0f);
        }
    }
}

TEST_F(GearLeverTest, NothingHappensWithoutAVehicle) {
    m->vehicle = nullptr;
    // With a vehicle 0.8 would snap to 1, so finding it unchanged shows that `Controls` leaves the
    // lever alone when there is none.
    levers[0]->SetValue(0.8f);
    m->Controls();
    EXPECT_FLOAT_EQ(levers[0]->value(), 0.8f);
}

}  // namespace
}  // namespace dravenna
