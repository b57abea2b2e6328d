#pragma once
// The game's sounds, synthesised once on first use and shared by every scene and template.
#include "vorin/audio/SynthKit.h"

namespace dravenna {

const vorin::synth::SynthKit& GameSounds();

}  // namespace dravenna
