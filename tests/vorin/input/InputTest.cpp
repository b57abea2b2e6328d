/*
 * Drives simulated keys, mouse, pointers and tilt through Input and checks what a script would
 * read on each frame. Events are queued by the Simulate calls and taken up by the fixture's Step,
 * so most tests queue, step, then read. Smoothing is checked twice: on a bare InputAxis with
 * explicit times, and through the named axes. The expected axis values rely on a Step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "support/InputFixture.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/input/InputAxis.h"
#include "vorin/platform/Application.h"

using namespace vorin;

namespace {

class InputTest : public dravenna::testing::InputFixture {};

struct KeyCase {
    const char* name;
    KeyCode code;
};

TEST_F(InputTest, KeyNamesMapToCodesBothWays) {
    const KeyCase cases[] = {{"left shift", KeyCode::LeftShift}, {"space", KeyCode::Space},   {"left alt", KeyCode::LeftAlt},
                             {"left ctrl", KeyCode::LeftControl}, {"f", KeyCode::F},          {"t", KeyCode::T},
                             {"tab", KeyCode::Tab},               {"escape", KeyCode::Escape}, {"up", KeyCode::UpArrow},
                             {"right", KeyCode::RightArrow},      {"w", KeyCode::W},          {"z", KeyCode::Z}};
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
        EXPECT_EQ(KeyCodeName(c.code), c.name);
    }
    EXPECT_EQ(KeyCodeFromName("Left Shift"), KeyCode::LeftShift);  // case-insensitive
    // A second spelling for the same key: it is accepted as input, while the reverse lookup above
    // gives "left ctrl".
    EXPECT_EQ(KeyCodeFromName("left control"), KeyCode::LeftControl);
    EXPECT_EQ(KeyCodeFromName("no such key"), KeyCode::None);
}

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    Input::SimulateKey(KeyCode::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // No new event is queued here, so the key stays held while its down edge, which belongs to the
    // previous frame, goes away.
    Step();
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::SimulateKey(KeyCode::Space, false);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
    Input::SimulateKey(KeyCode::R, true);
    Input::SimulateKey(KeyCode::R, false);
    Input::SimulateKey(KeyCode::T, true);  // queued behind the release, so it waits too
    // Only the press of R is taken this frame. Its release is held back so that a script polling
    // once a frame can't miss the tap, and T stays behind it to keep the order of events.
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::T));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::T));
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndWarnOnce) {
    int warnings = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    const int id = Log::AddListener([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Warning) ++warnings;
    });
    EXPECT_FALSE(Input::GetKey("hyperdrive"));
    EXPECT_FALSE(Input::GetKey("hyperdrive"));
    EXPECT_EQ(Input::GetAxis("Warp"), 0.0f);
    Log::RemoveListener(id);
    EXPECT_EQ(warnings, 2);  // one per unknown name
}

// Needs no input fixture: Step gets the target and the elapsed time directly, so each expected
// value follows from the previous one.
TEST(InputAxisTest, MovesAtSensitivityFallsAtGravityAndSnaps) {
    InputAxis a;  // gravity 3, sensitivity 3, snap
    for (int i = 0; i < 10; ++i) a.Step(1, 0.02f);
    EXPECT_NEAR(a.value, 0.6f, 1e-5f);  // 3 per second for 0.2 s
    // Another 0.6 would carry the value to 1.2, past the target of 1.
    for (int i = 0; i < 10; ++i) a.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);  // clamps at the target
    // With no key the value falls at gravity: 1 - 3 x 0.1 = 0.7.
    a.Step(0, 0.1f);
    EXPECT_NEAR(a.value, 0.7f, 1e-5f);
    // From 0.7 the value drops to 0 and then moves 3 x 0.02 the other way, giving -0.06. Without
    // the snap it would be 0.64.
    a.Step(-1, 0.02f);  // the other way: snap to 0 first
    EXPECT_NEAR(a.value, -0.06f, 1e-5f);
    // With snap off, the change of direction starts from the current value: -0.06 + 0.06 = 0. A
    // snap would have given 0.06.
    a.snap = false;
    a.Step(1, 0.02f);
    EXPECT_NEAR(a.value, 0.0f, 1e-5f);
}

TEST_F(InputTest, HorizontalAndVerticalFollowKeysWithSmoothing) {
    Input::SimulateKey(KeyCode::D, true);
    Input::SimulateKey(KeyCode::UpArrow, true);
    // Five steps at sensitivity 3 give 5 x 0.02 x 3 = 0.3, while the raw axis is already at 1.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // With D still held the raw target becomes 0, so the smoothed value falls by gravity for one
    // step: 0.3 - 0.06 = 0.24.
    Input::SimulateKey(KeyCode::A, true);  // both directions cancel
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.24f, 1e-4f);
    // Only A is left, so the target is -1 against a value of 0.24: the axis snaps to 0 and then
    // moves to -0.06.
    Input::SimulateKey(KeyCode::D, false);
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.06f, 1e-4f);  // snapped through 0
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, VirtualAxisWinsWhenLarger) {
    Input::SetVirtualAxis("Vertical", -0.8f);
    Input::SetVirtualAxis("Mouse ScrollWheel", 0.5f);
    Input::SimulateKey(KeyCode::W, true);
    Step();
    // The comparison is by magnitude: after one step W has brought the key axis to 0.06, and 0.8
    // is larger although its sign is negative.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Vertical"), -0.8f);
    // The key axis kept moving while it was overridden, so its 0.06 shows at once, with no Step in
    // between.
    Input::ClearVirtualAxis("Vertical");
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.06f, 1e-5f);
    EXPECT_EQ(Input::GetVirtualAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, MouseAxesAndScrollAreThisFramesMovement) {
    // Gives the pointer a known position first, so that the next move is measured from (100, 100).
    Input::SimulateMouseMove({100, 100});
    Step();
    Input::SimulateMouseMove({130, 90});
    // Scroll is scaled by 0.1 as movement is, so 2 reads as 0.2.
    Input::SimulateScroll(2);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);   // 30 px x 0.1
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);  // 10 px down
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 90, 0));
    // The pointer stays where it is, but these axes carry movement and not position, so a frame
    // without events reads 0.
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, MouseIsNoFingerWhenSimulationIsOff) {
    Input::simulateMouseWithTouches = false;
    Input::SimulateMouseButton(0, true);
    Step();
    // The flag affects only the touch list; the button itself still reads as pressed.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, InjectedPointersUseTheirIdsAndEndAfterBeginning) {
    Input::SimulatePointer(3, {10, 20}, TouchPhase::Began);
    Input::SimulatePointer(3, {10, 20}, TouchPhase::Ended);  // a tap queued at once
    // The end waits for the next frame, as a key release does, so the tap shows Began first. The
    // touch stays listed for the one frame in which its phase is Ended, and is gone on the frame
    // after.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ArrowKeysTiltTheStandInDevice) {
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));  // flat
    Input::SimulateKey(KeyCode::RightArrow, true);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_NEAR(Input::acceleration().x, 0.2f, 1e-5f);  // 2 g/s for 0.1 s
    // Unlimited, the tilt would reach 2.2 after these steps. The cap holds x at 0.5, and the other
    // components shrink to keep the vector 1 g long.
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5f);  // at most half a g
    EXPECT_NEAR(Input::acceleration().magnitude(), 1.0f, 1e-5f);
    // The injected vector replaces the key tilt at once, without a Step, and clearing it brings
    // back the 0.5 that was reached before.
    Input::SimulateAcceleration({-0.3f, 0, -0.95f});
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.3f);
    Input::ClearSimulatedAcceleration();
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5f);
}

}  // namespace
