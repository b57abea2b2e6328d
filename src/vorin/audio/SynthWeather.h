#pragma once
// Weather beds that the plain wind and rain loops do not cover: the muffled hush of falling snow
// and a storm of driving rain, strong gusts and far thunder. Both repeat without a seam.
#include <cstdint>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthDsp.h"

namespace vorin::synth {

// Soft, dark, breathy air with slow swells and the faint tick of flakes; 6 s loop.
Buffer SnowHushSamples(std::uint32_t seed = 111);
AudioClipPtr SnowHush();
// Heavy rain over roaring gusts, with two rolls of distant thunder; 8 s loop.
Buffer StormSamples(std::uint32_t seed = 112);
AudioClipPtr Storm();

}  // namespace vorin::synth
