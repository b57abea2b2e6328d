/*
 * Feeds hand-built SDL events through TranslateSdlEvent and checks what Input reports once Step
 * has run. Each Step acts as one frame: events translated before it show up together, and edges
 * such as GetKeyDown or a Began phase belong to that frame alone. Event structs are reused between
 * steps, so fields not set again keep their earlier values. The expected positions assume a 1920 x
 * 1080 screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "support/InputFixture.h"
#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/SdlEvents.h"

using namespace vorin;

// The desktop platform's SDL events reach the input layer as the player made them.
namespace {

class SdlInputTest : public dravenna::testing::InputFixture {};

TEST_F(SdlInputTest, SdlKeySymbolsMapToCodes) {
    EXPECT_EQ(KeyCodeFromSdl(SDLK_LSHIFT), KeyCode::LeftShift);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_q), KeyCode::Q);
}

TEST_F(SdlInputTest, SdlKeyEventsIgnoreRepeats) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LSHIFT;
    TranslateSdlEvent(e);
    Step();
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    // The same press again, now marked as the repeat SDL sends while a key is held. It must not
    // produce a second down edge, yet the key must still count as held.
    e.key.repeat = 1;
    TranslateSdlEvent(e);
    Step();
    EXPECT_FALSE(Input::GetKeyDown("left shift"));
    EXPECT_TRUE(Input::GetKey("left shift"));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    TranslateSdlEvent(e);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(SdlInputTest, SdlMouseIsFingerZeroWithBottomLeftOrigin) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 80;  // 80 px from the top
    TranslateSdlEvent(e);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL counts y from the top and Input from the bottom, so 1080 - 80 = 1000.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 1000));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 260;
    m.motion.y = 80;
    TranslateSdlEvent(m);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(60, 0));

    e.type = SDL_MOUSEBUTTONUP;
    // Only x needs updating, as y is still 80 from the press; the release then happens where the
    // motion ended.
    e.button.x = 260;
    TranslateSdlEvent(e);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is listed for one frame only, so this further Step must empty the list.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // SDL's mouse copies of real fingers are not a second finger.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    TranslateSdlEvent(copy);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, TwoFingersKeepIdsAndPhases) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 7;
    down.tfinger.fingerId = 1001;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.5f;
    TranslateSdlEvent(down);
    // Both presses come before a single Step, so the two touches begin in the same frame.
    down.tfinger.fingerId = 2002;
    down.tfinger.x = 0.75f;
    TranslateSdlEvent(down);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // SDL finger coordinates are fractions of the window: 0.25 * 1920 = 480 and 0.5 * 1080 = 540.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(480, 540));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(1440, 540));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // By now down describes finger 2002, so the copy moves the second finger: (0.8 - 0.75) * 1920
    // = 96.
    SDL_Event move = down;
    move.type = SDL_FINGERMOTION;
    move.tfinger.x = 0.8f;  // the second finger moves 96 px right
    TranslateSdlEvent(move);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 96.0f, 1e-3f);

    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    // The id and x are set back because down still holds the second finger's values.
    up.tfinger.fingerId = 1001;
    up.tfinger.x = 0.25f;
    TranslateSdlEvent(up);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    // A new finger takes the freed id 0 and is listed after the one still down.
    down.tfinger.fingerId = 3003;
    TranslateSdlEvent(down);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and fingerId differ here, so a finger must be followed by its id and not by its place
    // in the list.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, GamepadButtonsHoldKeysAndStickFeedsAxes) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    TranslateSdlEvent(b);
    SDL_Event ax{};
    ax.type = SDL_CONTROLLERAXISMOTION;
    ax.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    ax.caxis.value = -32767;
    TranslateSdlEvent(ax);
    Step();
    // One pad button drives two key codes, Space and JoystickButton0.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    // The keyboard holding the same key keeps it held when the pad lets go.
    Input::SimulateKey(KeyCode::Space, true);
    // Pad and keyboard both hold Space at this point, so releasing one must give neither a key-up
    // edge nor a released key.
    b.type = SDL_CONTROLLERBUTTONUP;
    TranslateSdlEvent(b);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // About 0.09 of full travel. It also has to replace the full-left value from before, so the
    // axis must read exactly 0.
    ax.caxis.value = 3000;  // inside the dead zone
    TranslateSdlEvent(ax);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
