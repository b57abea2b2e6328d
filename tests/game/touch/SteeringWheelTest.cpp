#include <cmath>
#include <vector>

#include "TouchTestScene.h"
#include "content/ui/SteeringWheelWidget.h"
#include "game/touch/SteeringWheel.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/EventTrigger.h"
#include "vorin/ui/RectTransform.h"

using namespace vorin;
using namespace dravenna;
using dravenna::testing::TouchTest;

namespace {

class SteeringWheelTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        // At 1080p the default wheel is 360 px across with its centre 240 px from the bottom-left.
        wheelObject = CreateSteeringWheel(canvas->transform());
        wheel = wheelObject->GetComponent<SteeringWheel>();
        Step();
    }
    // A point `radius` px from the centre at `deg` clockwise from straight up.
    Vector2 At(float deg, float radius = 120) const {
        const float a = deg * Mathf::Deg2Rad;
        return kCentre + Vector2(std::sin(a), std::cos(a)) * radius;
    }
    // Puts the finger down at `from` and drags it round to `to` in `step`-degree moves, one per
    // frame; returns the angle after every frame of the drag.
    std::vector<float> Circle(float from, float to, float step, float radius = 120) {
        std::vector<float> angles;
        Down(At(from, radius));
        const int n = static_cast<int>(std::lround(std::fabs(to - from) / step));
        const float dir = to > from ? 1.0f : -1.0f;
        for (int i = 1; i <= n; ++i) {
            Move(At(from + dir * step * i, radius));
            angles.push_back(wheel->steeringWheelAngle);
        }
        return angles;
    }

    static constexpr Vector2 kCentre{240, 240};
    GameObject* wheelObject = nullptr;
    SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, FindsItsPartsAndHooksThePointerCallbacksInOrder) {
    EXPECT_EQ(wheel->steeringWheelGameObject.get(), wheelObject);
    EXPECT_NE(wheel->steeringWheelTexture.get(), nullptr);
    ASSERT_NE(wheel->steeringWheelRect.get(), nullptr);
    EXPECT_NEAR(wheel->steeringWheelCenter.x, kCentre.x, 1e-3f);
    EXPECT_NEAR(wheel->steeringWheelCenter.y, kCentre.y, 1e-3f);
    const EventTrigger* trigger = wheel->eventTrigger.get();
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->triggers.size(), 3u);
    EXPECT_EQ(trigger->triggers[0].eventID, EventTriggerType::PointerDown);
    EXPECT_EQ(trigger->triggers[1].eventID, EventTriggerType::Drag);
    EXPECT_EQ(trigger->triggers[2].eventID, EventTriggerType::EndDrag);
    Step(3);  // set-up happens once, not every frame
    EXPECT_EQ(trigger->triggers.size(), 3u);
}

// From straight above the centre a quarter turn either way; the picture turns with the wheel.
TEST_F(SteeringWheelTest, QuarterTurnFollowsTheFingerAndTurnsThePicture) {
    struct Case {
        float to, angle;
    } cases[] = {{90, 90}, {-90, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        wheel->ResetSteeringAngle();
        Circle(0, c.to, 10);
        EXPECT_TRUE(wheel->isSteeringWheelPressed());
        EXPECT_NEAR(wheel->steeringWheelAngle, c.angle, 1e-3f);
        EXPECT_NEAR(wheel->horizontal, c.angle / 270.0f, 1e-5f);  // 90 / 270 = 0.333 with the default lock
        EXPECT_NEAR(wheel->GetSteeringWheelInput(), wheel->horizontal, 1e-6f);
        // Turned clockwise by a quarter, the picture's top-left corner sits where its top-right was.
        Step();
        Vector3 corners[4];
        wheel->steeringWheelRect->GetWorldCorners(corners);
        const Vector2 topLeft{corners[1].x, corners[1].y};
        const Vector2 expected = c.angle > 0 ? kCentre + Vector2(180, 180) : kCentre + Vector2(-180, -180);
        EXPECT_NEAR(topLeft.x, expected.x, 0.05f);
        EXPECT_NEAR(topLeft.y, expected.y, 0.05f);
        Up(At(c.to));
        EXPECT_FALSE(wheel->isSteeringWheelPressed());
    }
}

TEST_F(SteeringWheelTest, LockHoldsTheAngleUntilTheFingerTurnsBack) {
    // Start and step off the vertical so no sample lies exactly on the top or bottom.
    std::vector<float> angles = Circle(2.5f, 482.5f, 5);
    float highest = 0;
    for (float a : angles) highest = std::max(highest, a);
    EXPECT_FLOAT_EQ(highest, 270.0f);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 270.0f);
    EXPECT_FLOAT_EQ(wheel->horizontal, 1.0f);
    // Back 30 degrees on the right-hand side: the wheel comes off the lock at once.
    for (float deg = 117.5f; deg >= 92.4f; deg -= 5) Move(At(deg));
    EXPECT_NEAR(wheel->steeringWheelAngle, 240.0f, 1e-2f);
}

TEST_F(SteeringWheelTest, LetGoReturnsToCentreAtTheResetRate) {
    // Released at +270 (or -270) the 200 deg/s spring needs 1.35 s: 81 frames of 1/60 s.
    for (float start : {270.0f, -270.0f}) {
        SCOPED_TRACE(start);
        wheel->steeringWheelAngle = start;
        Step(80);  // 1.333 s: 3.33 degrees left
        EXPECT_NEAR(wheel->steeringWheelAngle, start / 81.0f, 1e-2f);
        Step(2);
        EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);
        Step(30);
        EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);  // no overshoot, no drift
        EXPECT_EQ(wheel->horizontal, 0.0f);
    }
}

TEST_F(SteeringWheelTest, ReleasedAfterADragTheWheelSpringsBack) {
    Circle(0, 90, 10);
    Up(At(90));  // end of drag: the spring starts in this very frame
    EXPECT_NEAR(wheel->steeringWheelAngle, 90.0f - 200.0f * kDt, 1e-3f);
    Step(27);
    EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);
}

TEST_F(SteeringWheelTest, LiftingWithoutADragKeepsTheWheelHeld) {
    wheel->steeringWheelAngle = 45;
    Down(At(30));
    Up(At(30));
    EXPECT_TRUE(wheel->isSteeringWheelPressed());
    Step(30);
    EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 45.0f);  // held, so no return to centre
}

TEST_F(SteeringWheelTest, DeadZoneIgnoresTheFingerButRemembersItsBearing) {
    Down(kCentre + Vector2(0, 40));
    Move(kCentre + Vector2(0, 4));   // inside the 5 px zone, straight up
    Move(kCentre + Vector2(4, -1));  // inside, bearing 104 degrees: no turn
    EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);
    const float inside = Vector2::Angle({0, 1}, {4, -1});
    EXPECT_NEAR(wheel->steeringWheelTempAngle, inside, 1e-4f);
    // Out of the zone at bearing 135 on the right: only the change from the last inside bearing counts.
    Move(kCentre + Vector2(30, -30));
    EXPECT_NEAR(wheel->steeringWheelAngle, 135.0f - inside, 1e-3f);
}

// The bearing has no sign, the finger's side of the centre gives it, so circling keeps turning the
// wheel the same way through the top and the bottom. With 2-degree moves starting 1 degree off the
// top, each of the two crossings loses its 2-degree move (same bearing either side): 360 - 4.
TEST_F(SteeringWheelTest, CirclingTurnsOneWayAcrossTheTopAndBottom) {
    struct Case {
        float from, to, expected;
    } cases[] = {{1, 361, 356}, {-1, -361, -356}, {181, 541, 356}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        wheel->ResetSteeringAngle();
        wheel->UpdateAngle(5);  // 540 lock: room for a whole turn
        std::vector<float> angles = Circle(c.from, c.to, 2);
        for (std::size_t i = 1; i < angles.size(); ++i) {
            if (c.expected > 0) EXPECT_GE(angles[i], angles[i - 1]) << "move " << i;
            else EXPECT_LE(angles[i], angles[i - 1]) << "move " << i;
        }
        EXPECT_NEAR(wheel->steeringWheelAngle, c.expected, 0.05f);
        Up(At(c.to));
    }
}

TEST_F(SteeringWheelTest, UpdateAnglePicksFromTheOptionsAndIgnoresOtherIndices) {
    struct Case {
        int index;
        float lock;
    } cases[] = {{0, 150}, {5, 540}, {6, 540}, {-1, 540}, {2, 270}, {100, 270}};
    for (const Case& c : cases) {
        wheel->UpdateAngle(c.index);
        EXPECT_EQ(wheel->steeringWheelMaximumsteerAngle, c.lock) << c.index;
    }
    // A new lock changes the output at once: 90 degrees of a 150 lock is 0.6.
    wheel->UpdateAngle(0);
    wheel->steeringWheelPressed = true;
    wheel->steeringWheelAngle = 90;
    wheel->steeringWheelTouchPos = kCentre + Vector2(0, 100);
    wheel->steeringWheelTempAngle = 0;
    Step();
    EXPECT_NEAR(wheel->horizontal, 0.6f, 1e-6f);
}

TEST_F(SteeringWheelTest, ResetAndDisableCentreAndLetGo) {
    Circle(0, 60, 10);
    ASSERT_NEAR(wheel->steeringWheelAngle, 60.0f, 1e-3f);
    wheel->ResetSteeringAngle();
    EXPECT_FALSE(wheel->isSteeringWheelPressed());
    EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);
    EXPECT_EQ(wheel->horizontal, 0.0f);
    Up(At(60));

    Circle(0, 60, 10);
    wheelObject->SetActive(false);
    EXPECT_FALSE(wheel->isSteeringWheelPressed());
    EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);
    EXPECT_EQ(wheel->horizontal, 0.0f);
    Up(At(60));
    wheelObject->SetActive(true);
    Step();
    EXPECT_EQ(wheel->steeringWheelAngle, 0.0f);
}

}  // namespace
