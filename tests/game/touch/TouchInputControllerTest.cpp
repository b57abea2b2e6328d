#include <string>

#include "TouchTestScene.h"
#include "game/touch/TouchInputController.h"
#include "vorin/ui/Image.h"

using namespace vorin;
using namespace dravenna;
using dravenna::testing::TouchTest;

namespace {

class TouchInputControllerTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        look = GameObject::Create("Touch Input")->AddComponent<TouchInputController>();
    }
    void ExpectIdle() const {
        EXPECT_FALSE(look->isTouching);
        EXPECT_EQ(look->activeTouchId, -1);
        EXPECT_EQ(look->TouchAxisX(), 0.0f);
        EXPECT_EQ(look->TouchAxisY(), 0.0f);
    }
    TouchInputController* look = nullptr;
};

TEST_F(TouchInputControllerTest, OnlyFingersStartingInTheAreaAreFollowed) {
    struct Case {
        TouchArea area;
        float threshold, x;
        bool followed;
    } cases[] = {
        {TouchArea::RightSide, 0.5f, 900, false},  // left of the 960 px split
        {TouchArea::RightSide, 0.5f, 1000, true},
        {TouchArea::LeftSide, 0.5f, 900, true},
        {TouchArea::LeftSide, 0.5f, 1000, false},
        {TouchArea::FullScreen, 0.5f, 5, true},
        {TouchArea::RightSide, 0.25f, 600, true},  // split at 480 px
        {static_cast<TouchArea>(7), 0.5f, 5, true},  // an unknown area counts as the whole screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        look->touchArea = c.area;
        look->sideThreshold = c.threshold;
        Down({c.x, 500});
        EXPECT_EQ(look->isTouching, c.followed);
        EXPECT_EQ(look->activeTouchId, c.followed ? 0 : -1);
        // 48 px to the right in one frame (staying on its side): 2 x 48 / 1920 = 0.05 when followed.
        Move({c.x + 48, 500});
        EXPECT_NEAR(look->TouchAxisX(), c.followed ? 0.05f : 0.0f, 1e-6f);
        if (c.followed) {
            EXPECT_EQ(look->touchDelta, Vector2(48, 0));
        }
        Up({c.x + 48, 500});
        ExpectIdle();
        Step();
    }
}

// The axes are this frame's movement as a share of the screen, times the sensitivity.
TEST_F(TouchInputControllerTest, AxesAreThisFramesMoveScaledByTheScreen) {
    struct Case {
        int w, h;
        float sensitivity;
        bool invertY;
        Vector2 move;
    } cases[] = {
        {1920, 1080, 2, false, {96, 54}},
        {1280, 720, 2, false, {-64, 36}},
        {1280, 720, 3, true, {32, 72}},  // inverted: an upward drag reads negative
        {2400, 1080, 2, false, {2400, 0}},  // a full-width drag in one frame reads 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SetScreen(c.w, c.h);
        look->sensitivity = c.sensitivity;
        look->invertY = c.invertY;
        look->touchArea = TouchArea::FullScreen;
        const Vector2 start{c.w * 0.3f, c.h * 0.5f};
        Down(start);
        Move(start + c.move);
        const float x = c.sensitivity * c.move.x / c.w;
        const float y = (c.invertY ? -1.0f : 1.0f) * c.sensitivity * c.move.y / c.h;
        EXPECT_NEAR(look->TouchAxisX(), x, 1e-6f);
        EXPECT_NEAR(look->TouchAxisY(), y, 1e-6f);
        EXPECT_EQ(look->GetTouchAxis("Mouse X"), look->TouchAxisX());
        EXPECT_EQ(look->GetTouchAxis("HORIZONTAL"), look->TouchAxisX());
        EXPECT_EQ(look->GetTouchAxis("Mouse Y"), look->TouchAxisY());
        EXPECT_EQ(look->GetTouchAxis("vertical"), look->TouchAxisY());
        EXPECT_EQ(look->GetTouchAxis("Mouse ScrollWheel"), 0.0f);
        EXPECT_EQ(look->GetTouchAxis("pinch"), 0.0f);
        // A frame without movement reads 0 again, the finger still followed.
        Step();
        EXPECT_TRUE(look->isTouching);
        EXPECT_EQ(look->TouchAxisX(), 0.0f);
        EXPECT_EQ(look->TouchAxisY(), 0.0f);
        Up(start + c.move);
        Step();
    }
}

TEST_F(TouchInputControllerTest, CrossingTheSplitLetsGoUntilANewFingerBegins) {
    Down({1000, 500});
    Move({1096, 500});
    EXPECT_NEAR(look->TouchAxisX(), 0.1f, 1e-6f);  // 2 x 96 / 1920
    Move({1000, 500});
    EXPECT_NEAR(look->TouchAxisX(), -0.1f, 1e-6f);
    Move({950, 500});  // past x = 960
    ExpectIdle();
    Move({1200, 500});  // back on the right: the same finger is not taken again
    ExpectIdle();
    Up({1200, 500});
    Down({1200, 500});
    EXPECT_TRUE(look->isTouching);
}

TEST_F(TouchInputControllerTest, OfTwoNewFingersTheFirstListedIsFollowed) {
    Input::SimulatePointer(0, {1200, 400}, TouchPhase::Began);
    Input::SimulatePointer(1, {1500, 400}, TouchPhase::Began);
    Step();
    EXPECT_EQ(look->activeTouchId, 0);
    Input::SimulatePointer(1, {1600, 400}, TouchPhase::Moved);
    Step();
    EXPECT_EQ(look->TouchAxisX(), 0.0f);  // the second finger does not drive the axes
    Up({1200, 400}, 0);
    ExpectIdle();
    Move({1700, 400}, 1);  // still ignored for the rest of its life
    ExpectIdle();
}

TEST_F(TouchInputControllerTest, FingersStartingOnTheUiAreIgnoredAndTheUiEndsADrag) {
    UiBuilder::CreateImage(canvas->transform(), "Button", Color::white(), {{1, 0.5f}, {-100, 0}, {200, 200}});
    Step();
    const Vector2 onButton{1720, 540}, free{1400, 540};
    Down(onButton);
    ExpectIdle();
    Move(free);  // slid off the button: still not followed
    ExpectIdle();
    Up(free);

    Down(free);
    EXPECT_TRUE(look->isTouching);
    Move(onButton);  // onto the control: let go
    ExpectIdle();
    Up(onButton);

    // Without an event system nothing counts as over the UI.
    Destroy(events->gameObject());
    Step();
    Down(onButton);
    EXPECT_TRUE(look->isTouching);
}

TEST_F(TouchInputControllerTest, AreaInfoNamesTheAreaAndTheSplit) {
    struct Case {
        TouchArea area;
        float threshold;
        std::string text;
    } cases[] = {
        {TouchArea::FullScreen, 0.5f, "Full Screen"},
        {TouchArea::RightSide, 0.5f, "Right Side (>50%)"},
        {TouchArea::LeftSide, 0.333f, "Left Side (<33%)"},
        {TouchArea::RightSide, 0.675f, "Right Side (>68%)"},
        {static_cast<TouchArea>(3), 0.5f, "Unknown"},
    };
    for (const Case& c : cases) {
        look->touchArea = c.area;
        look->sideThreshold = c.threshold;
        EXPECT_EQ(look->GetCurrentTouchAreaInfo(), c.text);
    }
}

}  // namespace
