/*
 * Turns SDL events into the game's own input calls. TranslateSdlEvent takes one event, converts
 * its codes and coordinates, and queues the result in Input; events it has no use for are dropped.
 * Controllers must be open before SDL reports their axes and buttons, so OpenSdlDevices opens
 * those already plugged in, and the device-added and device-removed events keep the list current.
 * The open handles live in one shared Devices object that the translator also consults, and
 * CloseSdlDevices gives them back.
 */
#include "vorin/platform/SdlEvents.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"

namespace vorin {

namespace {

struct SdlKey {
    KeyCode key;
    SDL_Keycode sdl;
};

// Axis events cast SDL's number straight to PadAxis, so a renumbering on either side would send
// one axis's values to another. The compared entries and the total count stop the build instead.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(Input::PadAxis::LeftX) &&
                  SDL_CONTROLLER_AXIS_LEFTY == static_cast<int>(Input::PadAxis::LeftY) &&
                  SDL_CONTROLLER_AXIS_TRIGGERLEFT == static_cast<int>(Input::PadAxis::TriggerLeft) &&
                  SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(Input::PadAxis::TriggerRight) &&
                  SDL_CONTROLLER_AXIS_MAX == static_cast<int>(Input::PadAxis::Count),
              "the input layer's pad axes are numbered as SDL's");

// The SDL symbol behind each key the game has a code for.
constexpr SdlKey kSdlKeys[] = {
    {KeyCode::A, SDLK_a}, {KeyCode::B, SDLK_b}, {KeyCode::C, SDLK_c}, {KeyCode::D, SDLK_d},
    {KeyCode::E, SDLK_e}, {KeyCode::F, SDLK_f}, {KeyCode::G, SDLK_g}, {KeyCode::H, SDLK_h},
    {KeyCode::I, SDLK_i}, {KeyCode::J, SDLK_j}, {KeyCode::K, SDLK_k}, {KeyCode::L, SDLK_l},
    {KeyCode::M, SDLK_m}, {KeyCode::N, SDLK_n}, {KeyCode::O, SDLK_o}, {KeyCode::P, SDLK_p},
    {KeyCode::Q, SDLK_q}, {KeyCode::R, SDLK_r}, {KeyCode::S, SDLK_s}, {KeyCode::T, SDLK_t},
    {KeyCode::U, SDLK_u}, {KeyCode::V, SDLK_v}, {KeyCode::W, SDLK_w}, {KeyCode::X, SDLK_x},
    {KeyCode::Y, SDLK_y}, {KeyCode::Z, SDLK_z}, {KeyCode::Alpha0, SDLK_0}, {KeyCode::Alpha1, SDLK_1},
    {KeyCode::Alpha2, SDLK_2}, {KeyCode::Alpha3, SDLK_3}, {KeyCode::Alpha4, SDLK_4},
    {KeyCode::Alpha5, SDLK_5}, {KeyCode::Alpha6, SDLK_6}, {KeyCode::Alpha7, SDLK_7},
    {KeyCode::Alpha8, SDLK_8}, {KeyCode::Alpha9, SDLK_9}, {KeyCode::Space, SDLK_SPACE},
    {KeyCode::Return, SDLK_RETURN}, {KeyCode::Escape, SDLK_ESCAPE}, {KeyCode::Tab, SDLK_TAB},
    {KeyCode::Backspace, SDLK_BACKSPACE}, {KeyCode::Delete, SDLK_DELETE}, {KeyCode::Insert, SDLK_INSERT},
    {KeyCode::Home, SDLK_HOME}, {KeyCode::End, SDLK_END}, {KeyCode::PageUp, SDLK_PAGEUP},
    {KeyCode::PageDown, SDLK_PAGEDOWN}, {KeyCode::LeftShift, SDLK_LSHIFT},
    {KeyCode::RightShift, SDLK_RSHIFT}, {KeyCode::LeftControl, SDLK_LCTRL},
    {KeyCode::RightControl, SDLK_RCTRL}, {KeyCode::LeftAlt, SDLK_LALT}, {KeyCode::RightAlt, SDLK_RALT},
    {KeyCode::UpArrow, SDLK_UP}, {KeyCode::DownArrow, SDLK_DOWN}, {KeyCode::LeftArrow, SDLK_LEFT},
    {KeyCode::RightArrow, SDLK_RIGHT}, {KeyCode::F1, SDLK_F1}, {KeyCode::F2, SDLK_F2},
    {KeyCode::F3, SDLK_F3}, {KeyCode::F4, SDLK_F4}, {KeyCode::F5, SDLK_F5}, {KeyCode::F6, SDLK_F6},
    {KeyCode::F7, SDLK_F7}, {KeyCode::F8, SDLK_F8}, {KeyCode::F9, SDLK_F9}, {KeyCode::F10, SDLK_F10},
    {KeyCode::F11, SDLK_F11}, {KeyCode::F12, SDLK_F12}, {KeyCode::Minus, SDLK_MINUS},
    {KeyCode::Equals, SDLK_EQUALS}, {KeyCode::Comma, SDLK_COMMA}, {KeyCode::Period, SDLK_PERIOD},
    {KeyCode::Slash, SDLK_SLASH}, {KeyCode::Semicolon, SDLK_SEMICOLON}, {KeyCode::Quote, SDLK_QUOTE},
    {KeyCode::LeftBracket, SDLK_LEFTBRACKET}, {KeyCode::RightBracket, SDLK_RIGHTBRACKET},
    {KeyCode::Backslash, SDLK_BACKSLASH}, {KeyCode::BackQuote, SDLK_BACKQUOTE},
};

// Holds raw SDL handles that no destructor closes, so CloseSdlDevices has to do it while SDL is
// still running. A null sensor means no accelerometer is open.
struct Devices {
    std::vector<SDL_GameController*> pads;
    SDL_Sensor* sensor = nullptr;
};

Devices& D() {
    static Devices d;
    return d;
}

// Joysticks SDL has no controller mapping for are passed over, and a failed open adds nothing to
// the list.
void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        D().pads.push_back(pad);
        Log::Info(std::string("Game controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed"));
    }
}

// Screen pixels with the origin at the bottom-left from SDL window coordinates.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height - y)}; }

}  // namespace

KeyCode KeyCodeFromSdl(int sdlKeycode) {
    if (sdlKeycode == SDLK_UNKNOWN) return KeyCode::None;
    for (const SdlKey& k : kSdlKeys)
        if (k.sdl == sdlKeycode) return k.key;
    return KeyCode::None;
}

// Gives pad buttons the keyboard key with the same function, so code that reads that key needs no
// pad case. A button without a place in the layout, such as the guide button, gives None.
KeyCode GamepadButtonKey(int sdlButton) {
    // Driving layout: face buttons under the right thumb for brake, handbrake, burnout and the
    // camera; shoulders for boost and crouch; the pad for lights, reset and indicators.
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;         // handbrake / run
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::LeftShift;     // brake / jump
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::LeftAlt;       // burnout
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::U;             // next camera
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::F;  // boost
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::C;   // crouch
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::L;        // headlights
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::R;      // reset
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::Q;      // left indicator
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::E;     // right indicator
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::Z;      // hazard lights
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::B;     // look back
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::T;          // engine start
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Escape;
        default: return KeyCode::None;
    }
}

// Adds the button number to JoystickButton0, which relies on the joystick codes being consecutive.
// SDL's start button is 6 and gives JoystickButton0 + 6; a paddle, numbered 16 or more, gives
// None.
KeyCode GamepadButtonCode(int sdlButton) {
    if (sdlButton < 0 || sdlButton > 15) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + sdlButton);
}

void OpenSdlDevices() {
    Devices& d = D();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    }
    if (SDL_WasInit(SDL_INIT_SENSOR) && !d.sensor) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            d.sensor = SDL_SensorOpen(i);
            // The first accelerometer that opens is kept; one that fails leaves sensor null and
            // the search goes on.
            if (d.sensor) break;
        }
    }
}

// Clearing the list and the sensor pointer lets a second call do nothing and a later
// OpenSdlDevices start afresh.
void CloseSdlDevices() {
    Devices& d = D();
    for (SDL_GameController* pad : d.pads) SDL_GameControllerClose(pad);
    d.pads.clear();
    if (d.sensor) SDL_SensorClose(d.sensor);
    d.sensor = nullptr;
}

void TranslateSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys make SDL repeat the key-down; without this each repeat would be queued as
            // a new press.
            if (e.key.repeat) return;
            // sym follows the keyboard layout, not the position: the letter key beside Tab gives Q
            // on a QWERTY board and A on an AZERTY one.
            const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return;
            Input::QueueKey(k, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger
            Input::QueueMouseMove(FromWindow(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A finger arrives through its own events below, so its simulated click would count it
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // The game numbers left, right, middle as 0, 1, 2 while SDL has left 1, middle 2,
            // right 3, hence the explicit mapping. Side buttons stay at -1 and are dropped.
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            else if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            else if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return;
            // The position goes first, so that the click is queued after the pointer has reached
            // the place it belongs to.
            Input::QueueMouseMove(FromWindow(e.button.x, e.button.y));
            Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports reversed values; negating them gives one direction for both
            // settings: a flipped y of -1 becomes 1.
            Input::QueueScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Input::FingerPhase phase = e.type == SDL_FINGERDOWN ? Input::FingerPhase::Down
                                             : (e.type == SDL_FINGERUP ? Input::FingerPhase::Up : Input::FingerPhase::Move);
            // Finger positions run from 0 to 1 with y downwards. On a 1920 by 1080 screen, (0.25,
            // 0.25) becomes (480, 810) from the bottom-left.
            const Vector2 pos{e.tfinger.x * static_cast<float>(Screen::width),
                              (1.0f - e.tfinger.y) * static_cast<float>(Screen::height)};
            Input::QueueScreenFinger(static_cast<long long>(e.tfinger.touchId), static_cast<long long>(e.tfinger.fingerId),
                                     phase, pos);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis numbers are the input layer's PadAxis order.
            if (e.caxis.axis >= static_cast<int>(Input::PadAxis::Count)) return;
            // Stick values are signed 16-bit and trigger values start at 0: 32767 gives 1, 16384
            // about 0.5.
            Input::QueuePadAxis(static_cast<Input::PadAxis>(e.caxis.axis), static_cast<float>(e.caxis.value) / 32767.0f);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // One press queues up to two codes: button A gives Space and JoystickButton0, the
            // guide button only JoystickButton5.
            for (KeyCode k : {GamepadButtonKey(e.cbutton.button), GamepadButtonCode(e.cbutton.button)})
                if (k != KeyCode::None) Input::QueueKey(k, down, /*fromPad=*/true);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return;
        // Here which is an instance id, unlike the device index of the added event, so the pad is
        // found by comparing ids.
        case SDL_CONTROLLERDEVICEREMOVED: {
            Devices& d = D();
            for (auto it = d.pads.begin(); it != d.pads.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    d.pads.erase(it);
                    // erase invalidates the iterator, so the loop must end here.
                    break;
                }
            }
            Input::QueuePadRemoved();
            return;
        }
        case SDL_SENSORUPDATE: {
            Devices& d = D();
            if (!d.sensor || e.sensor.which != SDL_SensorGetInstanceID(d.sensor)) return;
            // SDL gives m/s² with gravity pointing away from the earth; the game wants g with
            // gravity pointing down (flat on a table reads z = -1).
            Input::QueueAcceleration(Vector3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) * (-1.0f / SDL_STANDARD_GRAVITY));
            return;
        }
        default: return;
    }
}

}  // namespace vorin
