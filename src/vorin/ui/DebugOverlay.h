#pragma once
// What a component's OnGUI draws in the immediate-mode pass: small windows of text lines and
// buttons over the game (consoles, frame-rate lines, inspectors). Called outside a GUI pass, or
// with no pass running, every call does nothing and Button reads false.
#include <string>

#include "vorin/core/Vector.h"

namespace vorin::DebugOverlay {

// A window placed at `position` (pixels from the top-left) of `size` pixels (zero: fits its
// contents). `plain`: no title bar, background or input, for a read-out over the game. Always
// pair with End().
void Begin(const std::string& title, Vector2 position, Vector2 size = {}, bool plain = false);
void Text(const std::string& line);
// True in the frame the button is clicked.
bool Button(const std::string& label);
void End();
// The pass's display in pixels (the screen's size when headless); zero outside a pass.
Vector2 DisplaySize();

}  // namespace vorin::DebugOverlay
