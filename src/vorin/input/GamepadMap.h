#pragma once
// How a game controller stands in for the keyboard: which key each button presses. The left stick
// and the triggers feed the axes (see Input).
#include "vorin/input/KeyCode.h"

namespace vorin {

// SDL_GameControllerButton value -> the key it holds down (None: the button only reports itself
// as "joystick button N").
KeyCode GamepadButtonKey(int sdlButton);
// "joystick button N" for SDL button N (None past button 15).
KeyCode GamepadButtonCode(int sdlButton);

}  // namespace vorin
