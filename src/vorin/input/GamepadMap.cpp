#include "vorin/input/GamepadMap.h"

#include <SDL.h>

namespace vorin {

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

KeyCode GamepadButtonCode(int sdlButton) {
    if (sdlButton < 0 || sdlButton > 15) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + sdlButton);
}

}  // namespace vorin
