#include "content/sounds/GameSounds.h"

namespace dravenna {

const vorin::synth::SynthKit& GameSounds() {
    static const vorin::synth::SynthKit kit = vorin::synth::SynthKit::Build();
    return kit;
}

}  // namespace dravenna
