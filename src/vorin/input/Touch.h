#pragma once
// One finger on the screen as the game reads it: positions in screen pixels, origin bottom-left.
#include "vorin/core/Vector.h"

namespace vorin {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;         // small and stable for the finger's life; the mouse stand-in is 0
    Vector2 position;         // pixels
    Vector2 deltaPosition;    // pixels moved since the previous frame
    Vector2 rawPosition;      // where the finger went down
    float deltaTime = 0;      // seconds since the previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace vorin
