#pragma once
// Musical sounds: the purchase chime, the refusal buzz and the relaxed menu music bed.
#include <cstdint>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthDsp.h"

namespace vorin::synth {

// A bright rising two-note bell chime (purchase succeeded); about 1.2 s.
Buffer PurchaseChimeSamples();
AudioClipPtr PurchaseChime();
// Two short low buzzes (purchase refused); about 0.45 s.
Buffer RefusalBuzzSamples();
AudioClipPtr RefusalBuzz();
// A calm loop for the menus: soft pad chords, a round bass and a plucked arpeggio with an echo,
// eight bars at 80 beats a minute (24 s), seamless.
Buffer MenuMusicSamples(std::uint32_t seed = 301);
AudioClipPtr MenuMusic();

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midiNote);

}  // namespace vorin::synth
