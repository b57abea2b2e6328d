#pragma once
// What a component's OnGUI draws in the immediate-mode pass: small windows of text lines and
// buttons over the game (consoles, frame-rate lines, inspectors). Called outside a GUI pass, or
// with no pass running, every call does nothing and Button reads false.
#include <string>

#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"

namespace vorin::DebugOverlay {

// A window placed at `position` (pixels from the top-left) of `size` pixels (zero: fits its
// contents). `plain`: no title bar, background or input, for a read-out over the game. Always
// pair with End().
void Begin(const std::string& title, Vector2 position, Vector2 size = {}, bool plain = false);
// A window with no title bar or moving, its background `background`: a panel of the game's own.
void BeginPanel(const std::string& title, Vector2 position, Vector2 size, Color background);
void Text(const std::string& line);
// Text in a colour, scaled (1: the GUI font's size), wrapped at the window's edge when `wrap`,
// centred in the window's width when `centred`.
void Text(const std::string& line, Color color, float scale = 1, bool centred = false, bool wrap = false);
// True in the frame the button is clicked.
bool Button(const std::string& label);
// A button `size` pixels (a zero side fits the label, a negative one fills the rest of the row),
// in `background` with `textColor`. `wrap`: the label wraps inside the width and the button grows;
// a wrapped button has no background of its own (it lies on a box).
bool Button(const std::string& label, Vector2 size, Color background, Color textColor, float scale = 1,
            bool wrap = false);
// The next item goes on the same row; `offsetFromRight` > 0 places it that far from the right edge.
void SameLine(float offsetFromRight = 0);
void Space(float pixels);
// A region `height` pixels high that scrolls vertically; `scroll` is read as the position to show
// and written back with where the player left it. Always pair with EndScroll().
void BeginScroll(const std::string& id, float height, Vector2& scroll);
void EndScroll(Vector2& scroll);
// A framed group on `background`, as wide as the row, as high as what it holds.
void BeginBox(const std::string& id, Color background);
void EndBox();
void End();
// The pass's display in pixels (the screen's size when headless); zero outside a pass.
Vector2 DisplaySize();

}  // namespace vorin::DebugOverlay
