#pragma once
// The game's sounds, synthesised once (in the background from the first use on) and shared by
// every scene and template.
#include "vorin/audio/SynthKit.h"

namespace dravenna {

const vorin::synth::SynthKit& GameSounds();

}  // namespace dravenna
