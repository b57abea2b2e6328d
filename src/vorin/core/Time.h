#pragma once
// Game time. deltaTime reads the fixed step (0.02 s) inside FixedUpdate and the scaled frame time
// elsewhere; the frame time is capped at 1/3 s before scaling.
namespace vorin {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Inside a fixed step (FixedUpdate, the physics step and its trigger and collision callbacks)
    // this is the fixed step, 0.02 s, not the frame time: code shared by Update and FixedUpdate
    // integrates with the right interval either way, and the game's components rely on it.
    // Everywhere else it is the frame time, capped and scaled.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float smoothDeltaTime() { return smoothDeltaTime_; }
    static float time() { return inFixedStep_ ? static_cast<float>(fixedTime_) : static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static long long frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Called by the frame loop.
    static void BeginFrame(float realDeltaTime);
    static bool NextFixedStep();  // true while another fixed step is due; enters it
    static void EndFixedSteps() { inFixedStep_ = false; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = kFixedDeltaTime;
    static inline float smoothDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double fixedTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline long long frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline bool inFixedStep_ = false;
};

}  // namespace vorin
