#include "TouchTestScene.h"
#include "content/ui/SlideThrottleWidget.h"
#include "game/touch/SlideThrottle.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/RectTransform.h"

using namespace vorin;
using namespace dravenna;
using dravenna::testing::TouchTest;

namespace {

class SlideThrottleTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        throttle = CreateSlideThrottle(canvas->transform())->GetComponent<SlideThrottle>();
        Step();
        grip = throttle->GetComponent<RectTransform>()->ScreenCenter();
    }
    float BarScaleY() const { return throttle->throttleBar->transform()->localScale().y; }
    // Finger down on the control and slid `dy` px up (negative: down) over two frames.
    void Slide(float dy) {
        Down(grip);
        Move(grip + Vector2(0, dy * 0.5f));
        Move(grip + Vector2(0, dy));
    }
    SlideThrottle* throttle = nullptr;
    Vector2 grip;
};

// Half the screen height slid is full throttle: value = clamp(2 dy / 1080, 0, max).
TEST_F(SlideThrottleTest, ValueFollowsTheSlideDistance) {
    struct Case {
        float max, dy, value;
    } cases[] = {
        {1, 270, 0.5f}, {1, 540, 1}, {1, 800, 1}, {1, -200, 0}, {1, 108, 0.2f}, {0.5f, 540, 0.5f}, {2, 810, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        throttle->maxThrottle = c.max;
        Slide(c.dy);
        EXPECT_TRUE(throttle->isDragging);
        EXPECT_NEAR(throttle->currentThrottle, c.value, 1e-5f);
        EXPECT_NEAR(BarScaleY(), c.value / c.max, 1e-5f);
        EXPECT_EQ(throttle->throttleBar->transform()->localScale().x, 1.0f);
        Step(10);  // held still: no decay while the finger is on
        EXPECT_NEAR(throttle->currentThrottle, c.value, 1e-5f);
        Up(grip + Vector2(0, c.dy));
        EXPECT_FALSE(throttle->isDragging);
        throttle->currentThrottle = 0;
        Step();
    }
}

TEST_F(SlideThrottleTest, LetGoTheValueRunsDownAtHalfPerSecond) {
    Slide(540);
    Up(grip + Vector2(0, 540));  // the first 1/60 s of decay happens in this frame
    Step(59);
    EXPECT_NEAR(throttle->currentThrottle, 0.5f, 1e-4f);
    EXPECT_NEAR(BarScaleY(), 0.5f, 1e-4f);
    Step(59);
    EXPECT_GT(throttle->currentThrottle, 0.0f);  // 1.967 s
    Step(2);
    EXPECT_EQ(throttle->currentThrottle, 0.0f);
    EXPECT_EQ(throttle->throttleBar->transform()->localScale(), Vector3(1, 0, 1));
    Step(10);
    EXPECT_EQ(throttle->currentThrottle, 0.0f);
}

TEST_F(SlideThrottleTest, ANewTouchStopsTheDecayAndSlidesFromZero) {
    Slide(540);
    Up(grip + Vector2(0, 540));
    Step(29);  // half a second of decay: 0.75 left
    const float left = throttle->currentThrottle;
    EXPECT_NEAR(left, 0.75f, 1e-4f);
    Down(grip);
    Step(20);
    EXPECT_EQ(throttle->currentThrottle, left);  // frozen until the finger moves
    Move(grip + Vector2(0, 54));                  // measured from the new touch point: 0.1
    EXPECT_NEAR(throttle->currentThrottle, 0.1f, 1e-5f);
}

}  // namespace
