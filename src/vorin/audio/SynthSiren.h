#pragma once
// An emergency-vehicle siren: a bright tone that wails up and down between two pitches, looping
// without a seam (the loop holds a whole number of cycles of its tone).
#include <cstdint>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthDsp.h"

namespace vorin::synth {

struct SirenSettings {
    float lowHz = 650.0f;       // Hz at the bottom of the wail
    float highHz = 1400.0f;     // Hz at the top
    float sweepSeconds = 2.4f;  // s: one rise and fall, the loop's length
    float brightness = 0.35f;   // 0..1: weight of the upper harmonics
    int sampleRate = kSampleRate;
};

Buffer SirenSamples(const SirenSettings& s = {});
AudioClipPtr Siren(const SirenSettings& s = {});

}  // namespace vorin::synth
