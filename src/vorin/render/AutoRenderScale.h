#pragma once
// Holds the frame rate when frames get too slow: lowers the render scale while the frame interval
// runs over the target and gives the pixels back once there is clear room again. Pixel cost grows
// with the square of the scale, so each cut aims at the square root of the overrun. Plain logic:
// the renderer feeds it the measured interval between frames.
namespace vorin {

class AutoRenderScale {
public:
    static constexpr float kMinScale = 0.5f;  // below this the picture turns to mush
    static constexpr float kStep = 0.05f;     // scales are kept to whole steps so targets are reused

    // One finished frame: its interval and the wanted interval (s), and the highest scale allowed
    // (the player's render scale). Returns the scale for the next frame.
    float Update(float frameSeconds, float targetSeconds, float ceiling);
    float scale() const { return scale_; }
    // Starts over at `scale` (the option was switched on, or the scene changed).
    void Reset(float scale);

private:
    float scale_ = 1.0f;
    float average_ = 0.0f;  // smoothed frame interval since the last change, s
    int samples_ = 0;
    float slowFor_ = 0.0f;  // s the average has been over target
    float roomFor_ = 0.0f;  // s it has been well under
};

}  // namespace vorin
