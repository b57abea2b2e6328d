#pragma once
// The desktop platform's device side on SDL2: SDL's events turned into the input layer's calls,
// the game controllers and the accelerometer opened and closed, and SDL's key symbols mapped to
// the engine's key codes. Only the platform files (and their tests) see SDL.
#include "vorin/input/KeyCode.h"

union SDL_Event;

namespace vorin {

// Hands one SDL event (keyboard, mouse, finger, controller, sensor) to the input layer; other
// events are ignored. Controllers attached later open on their event here.
void TranslateSdlEvent(const SDL_Event& event);
// Hands one SDL event to the GUI back-end (mouse, keys, text) while it has a window.
void GuiBackendProcessEvent(const SDL_Event& event);

// Opens the controllers and the accelerometer already attached (SDL's game-controller and sensor
// parts must be initialised), and closes them again.
void OpenSdlDevices();
void CloseSdlDevices();

// From an SDL key symbol (SDL_Keycode); None for keys the game has no code for.
KeyCode KeyCodeFromSdl(int sdlKeycode);
// SDL_GameControllerButton value -> the key it holds down (None: the button only reports itself
// as "joystick button N").
KeyCode GamepadButtonKey(int sdlButton);
// "joystick button N" for SDL button N (None past button 15).
KeyCode GamepadButtonCode(int sdlButton);

}  // namespace vorin
