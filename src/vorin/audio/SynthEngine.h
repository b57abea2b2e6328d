#pragma once
// Looping engine tones. An engine is heard as a train of exhaust pulses at the firing frequency
// (cylinders x rpm / 120): a smooth body of low harmonics, a resonant knock per firing, hiss riding
// on each puff, and small differences between cylinders that give the engine its character (an
// even four buzzes, a cross-plane eight burbles). The loop holds a whole number of engine cycles so
// it repeats without a seam, and playing it at pitch p is the engine at p times the rpm.
#include <cstdint>
#include <string>
#include <vector>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthDsp.h"

namespace vorin::synth {

struct EngineToneSettings {
    float firingHz = 100.0f;   // Hz: firing pulses per second at pitch 1
    int cylinders = 4;         // pulses per engine cycle (two crank turns); sets the pattern's repeat
    float seconds = 1.2f;      // s: loop length, rounded to whole engine cycles
    float lowPartials = 0.7f;  // 0..1: weight of the smooth low-harmonic body
    float brightness = 0.5f;   // 0..1: sharpness of each firing knock (upper harmonics)
    float resonance = 3.3f;    // exhaust resonance rung by each firing, in multiples of firingHz
    float rasp = 0.2f;         // 0..1: saturation and grit (loaded, high-rpm sound)
    float unevenness = 0.15f;  // 0..1: cylinder-to-cylinder loudness differences (burble)
    float noise = 0.15f;       // 0..1: exhaust hiss on each puff
    float wobble = 0.2f;       // 0..1: slow loudness swell
    std::uint32_t seed = 1;
    int sampleRate = kSampleRate;  // Hz
};

// One engine's three loops (idle; low = off-load; high = on-load, brighter and raspier) and the
// settings they were made from. Low and high share a firing frequency so cross-fading them with
// throttle changes load, not rpm.
struct EngineCharacter {
    std::string name;
    EngineToneSettings idle, low, high;
};

// The stock characters: "Inline4" (buzzy hatchback), "V6" (smooth coupe), "V8" (burbling muscle),
// "Diesel6" (clattering truck), "Flat6" (howling sports car), "V12" (smooth scream).
EngineCharacter Inline4Character();
EngineCharacter V6Character();
EngineCharacter V8Character();
EngineCharacter Diesel6Character();
EngineCharacter Flat6Character();
EngineCharacter V12Character();
std::vector<EngineCharacter> StockEngineCharacters();

// The samples of a loop; its real firing frequency is the requested one nudged to fit the loop
// exactly (well under 1 %).
Buffer EngineToneSamples(const EngineToneSettings& s);
AudioClipPtr EngineTone(const std::string& name, const EngineToneSettings& s);
// The exact firing frequency a loop made from `s` has.
float EngineToneFiringHz(const EngineToneSettings& s);

}  // namespace vorin::synth
