#pragma once
// Start-up and shut-down of sound for the application, and the once-per-frame pass that carries
// every source's settings and position to the mixer (after LateUpdate, so cameras and cars have
// reached their final pose for the frame).
namespace vorin {

class AudioSystem {
public:
    // Opens the sound device (none when `silent`: headless runs) and joins the frame. Returns true
    // when sound is really heard.
    static bool Init(bool silent);
    static void Shutdown();
    static bool initialized() { return hookId_ != 0; }

    // The per-frame pass; `realDt` in seconds of real (unscaled) time.
    static void Update(float realDt);

private:
    static inline int hookId_ = 0;
};

}  // namespace vorin
