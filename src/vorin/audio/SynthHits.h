#pragma once
// Short one-shot sounds: the crash, interface clicks, the gear clunk, the indicator relay, the
// starter motor, footsteps and the hydraulic pump. One-shots start and end at silence.
#include <cstdint>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthDsp.h"

namespace vorin::synth {

// A short noisy thump with crunching debris and a ringing metal panel; about 1.4 s.
Buffer CrashSamples(std::uint32_t seed = 201);
AudioClipPtr Crash();
// A soft, short interface click; about 40 ms.
Buffer UiClickSamples(std::uint32_t seed = 202);
AudioClipPtr UiClick();
// Gear change: a low mechanical knock and the lever's click after it; about 0.25 s.
Buffer GearClunkSamples(std::uint32_t seed = 203);
AudioClipPtr GearClunk();
// The indicator relay as a loop of one blink: the "tick" as the lamp lights at the start and the
// softer "tock" as it goes out half way. `blinkSeconds` is the blink period (three blinks every
// two seconds by default).
Buffer IndicatorTickSamples(float blinkSeconds = 2.0f / 3.0f, std::uint32_t seed = 204);
AudioClipPtr IndicatorTick(float blinkSeconds = 2.0f / 3.0f);
// The starter motor cranking against compression for about 1.1 s.
Buffer StarterMotorSamples(std::uint32_t seed = 205);
AudioClipPtr StarterMotor();
// One footstep on hard ground with a little grit; `seed` gives distinct variants.
Buffer FootstepSamples(std::uint32_t seed);
AudioClipPtr Footstep(std::uint32_t seed);
// A hydraulic pump: motor whine rising under load, then the valve's hiss; about 0.9 s.
Buffer HydraulicPumpSamples(std::uint32_t seed = 207);
AudioClipPtr HydraulicPump();

}  // namespace vorin::synth
