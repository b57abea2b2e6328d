#pragma once
// Looping noise beds: wind, rain, tyre squeal, the rough slide over grass and dirt, brake squeal.
// Each repeats without a seam; the game shapes them further with volume and pitch (squeal
// brightness and loudness follow slip, wind follows speed).
#include <cstdint>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthDsp.h"

namespace vorin::synth {

// Broad rushing air with slow gusts and a faint whistle; 4 s loop.
Buffer WindSamples(std::uint32_t seed = 101);
AudioClipPtr Wind();
// Steady hiss with a patter of drops; 3 s loop.
Buffer RainSamples(std::uint32_t seed = 102);
AudioClipPtr Rain();
// Tyre squeal on asphalt: a bright, tonal, wavering shriek with stick-slip chatter; 2 s loop.
Buffer TyreSquealSamples(std::uint32_t seed = 103);
AudioClipPtr TyreSqueal();
// Sliding over grass and dirt: low rumble, grit and scattered stones, no tone; 2 s loop.
Buffer GroundSlideSamples(std::uint32_t seed = 104);
AudioClipPtr GroundSlide();
// Brake squeal: a thin high whistle with a slight vibrato; 1.5 s loop.
Buffer BrakeSquealSamples(std::uint32_t seed = 105);
AudioClipPtr BrakeSqueal();

}  // namespace vorin::synth
