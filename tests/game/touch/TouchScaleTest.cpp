/*
 * Checks that a touch button shrinks while a finger holds it and returns to its rest scale on
 * release. Simulated presses go through the UI to the button's TouchScale, or a test calls
 * ButtonDown and ButtonUp directly. The expected sizes come from the scale the button had before
 * the press, whether or not a frame has run first.
 */
#include "TouchTestScene.h"
#include "content/ui/TouchButton.h"
#include "game/touch/TouchScale.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/RectTransform.h"

using namespace vorin;
using namespace dravenna;
using dravenna::testing::TouchTest;

namespace {

class TouchScaleTest : public TouchTest {};

TEST_F(TouchScaleTest, ButtonShrinksWhileHeldAndRestoresOnRelease) {
    struct Case {
        Vector3 scale;
        float multiplier;
    } cases[] = {{{1, 1, 1}, 0.95f}, {{2, 1.5f, 1}, 0.95f}, {{1, 1, 1}, 0.8f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        Button* b = CreateTouchButton(canvas->transform(), "Button " + std::to_string(n++), "GO",
                                      {{0.5f, 0.5f}, {0, 0}, {300, 120}});
        b->transform()->SetLocalScale(c.scale);
        b->GetComponent<TouchScale>()->scaleDownMultiplier = c.multiplier;
        // Runs the frame in which the component starts, so the scale set above is the rest scale;
        // the second case then shrinks to (1.9, 1.425, 0.95).
        Step();
        const Vector2 centre = b->GetComponent<RectTransform>()->ScreenCenter();
        Down(centre);
        EXPECT_EQ(b->transform()->localScale(), c.scale * c.multiplier);
        Step(5);  // a press without a release leaves it small
        EXPECT_EQ(b->transform()->localScale(), c.scale * c.multiplier);
        Up(centre);
        EXPECT_EQ(b->transform()->localScale(), c.scale);
        // Each case puts its button at the same spot, so the old one must go before the next
        // press.
        Destroy(b->gameObject());
        Step();
    }
}

TEST_F(TouchScaleTest, OperationsUseTheScaleFromStart) {
    // The default layout will do here, as no pointer has to hit the button.
    Button* b = CreateTouchButton(canvas->transform(), "Horn", "HORN", {});
    TouchScale* s = b->GetComponent<TouchScale>();
    Step();
    EXPECT_EQ(s->rectTransform.get(), b->GetComponent<RectTransform>());
    EXPECT_EQ(s->initialScale, Vector3(1, 1, 1));
    s->ButtonDown();
    s->ButtonDown();  // twice is still 0.95 of the start, not 0.95 squared
    EXPECT_EQ(b->transform()->localScale(), Vector3(0.95f, 0.95f, 0.95f));
    s->ButtonUp();
    EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(TouchScaleTest, APressInTheFirstFrameStillRestoresTheRestScale) {
    Button* b = CreateTouchButton(canvas->transform(), "Horn", "HORN", {{0.5f, 0.5f}, {0, 0}, {300, 120}});
    b->transform()->SetLocalScale({1.2f, 1.2f, 1});
    // The press reaches the button at frame start, before the new component's Start.
    const Vector2 centre{960, 540};
    // Down itself runs the button's first frame, so a Step before it would defeat the test; x goes
    // from 1.2 to 1.14.
    Down(centre);
    EXPECT_EQ(b->transform()->localScale(), Vector3(1.2f, 1.2f, 1) * 0.95f);
    Up(centre);
    EXPECT_EQ(b->transform()->localScale(), Vector3(1.2f, 1.2f, 1));
}

}  // namespace
