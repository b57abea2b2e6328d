#pragma once
// A button-driven axis with the engine's smoothing: it moves toward the pressed direction at
// `sensitivity` units per second, falls back to 0 at `gravity` units per second, and with `snap`
// jumps to 0 first when the opposite direction is pressed.
namespace vorin {

struct InputAxis {
    float gravity = 3.0f;      // units per second back to 0
    float sensitivity = 3.0f;  // units per second toward the target
    bool snap = true;
    float value = 0.0f;

    // target: -1, 0 or +1 from the keys this frame; dt in seconds.
    void Step(float target, float dt);
};

}  // namespace vorin
