#include "vorin/audio/SynthEngine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace vorin::synth {
namespace {

struct LoopShape {
    int samples;  // loop length
    int firings;  // firing pulses in the loop (whole engine cycles)
};

LoopShape Shape(const EngineToneSettings& s) {
    const int cylinders = std::max(1, s.cylinders);
    const float firingHz = std::max(5.0f, s.firingHz);
    const int cycles = std::max(1, static_cast<int>(std::lround(s.seconds * firingHz / cylinders)));
    const int firings = cycles * cylinders;
    const int samples = std::max(1, static_cast<int>(std::lround(firings * static_cast<double>(s.sampleRate) / firingHz)));
    return {samples, firings};
}

}  // namespace

float EngineToneFiringHz(const EngineToneSettings& s) {
    const LoopShape shape = Shape(s);
    return static_cast<float>(static_cast<double>(shape.firings) * s.sampleRate / shape.samples);
}

Buffer EngineToneSamples(const EngineToneSettings& s) {
    const LoopShape shape = Shape(s);
    const int n = shape.samples;
    const int cylinders = std::max(1, s.cylinders);
    const float sr = static_cast<float>(s.sampleRate);
    const float firingHz = EngineToneFiringHz(s);
    Noise noise(s.seed);

    // Each cylinder's pulse strength: near 1, spread by `unevenness`, fixed for the loop so the
    // pattern repeats every engine cycle.
    std::vector<float> cylinderGain(static_cast<size_t>(cylinders));
    for (float& g : cylinderGain) g = 1.0f + 0.45f * s.unevenness * noise.Bipolar();

    // Low body: harmonics of the firing frequency falling off as 1/h^k (steeper for a darker tone),
    // plus the engine-cycle partials (firing / cylinders) that uneven cylinders produce.
    constexpr int kBodyHarmonics = 6;
    const float slope = 1.8f - 0.9f * s.brightness;
    float bodyAmp[kBodyHarmonics];
    float bodyPhase[kBodyHarmonics];
    for (int h = 0; h < kBodyHarmonics; ++h) {
        bodyAmp[h] = std::pow(static_cast<float>(h + 1), -slope);
        bodyPhase[h] = noise.Uniform() * kTwoPi;
    }
    constexpr int kCycleHarmonics = 3;
    float cycleAmp[kCycleHarmonics];
    float cyclePhase[kCycleHarmonics];
    for (int j = 0; j < kCycleHarmonics; ++j) {
        cycleAmp[j] = cylinders > 1 ? 0.35f * s.unevenness / (j + 1) : 0.0f;
        cyclePhase[j] = noise.Uniform() * kTwoPi;
    }

    // Firing knock: a decaying resonance per pulse, a second one above it for bite, and a short
    // high crack (valve and intake noise, fixed in hertz rather than following the firing rate).
    const float knockDecay = 4.0f + 5.0f * s.brightness;  // per firing period
    const float ring1 = std::max(1.2f, s.resonance);
    const float ring2 = ring1 * 2.37f;
    const float crackHz = std::min(sr * 0.4f, 1100.0f + 1800.0f * s.brightness);
    const float ring3 = crackHz / firingHz;
    // About 3 ms long, but always gone before the next firing so pulses never cut each other off.
    const float crackDecay = std::max(8.0f, 1.0f / (0.003f * firingHz));
    const float hissDecay = 6.0f + 4.0f * s.brightness;

    const Buffer white = noise.White(n);
    Biquad hissBand;
    hissBand.SetBandPass(sr, std::min(sr * 0.4f, 1800.0f + 2500.0f * s.brightness), 0.9f);
    Biquad tone;
    tone.SetLowPass(sr, 3000.0f + 6000.0f * s.brightness, 0.6f);

    const int swellCycles = std::max(1, static_cast<int>(std::lround(2.0f * n / sr)));  // ~2 Hz

    auto sample = [&](int i) {
        const double phi = static_cast<double>(i) * shape.firings / n;  // in firings
        const int k = static_cast<int>(phi);
        const float u = static_cast<float>(phi - k);  // 0..1 through this firing
        const float g = cylinderGain[static_cast<size_t>(k % cylinders)];
        const float p = static_cast<float>(phi);  // whole-number multiples of it repeat with the loop

        float body = 0.0f;
        for (int h = 0; h < kBodyHarmonics; ++h) body += bodyAmp[h] * std::sin(kTwoPi * (h + 1) * p + bodyPhase[h]);
        float cycle = 0.0f;
        for (int j = 0; j < kCycleHarmonics; ++j)
            cycle += cycleAmp[j] * std::sin(kTwoPi * (j + 1) * p / cylinders + cyclePhase[j]);

        const float env = std::exp(-knockDecay * u);
        // The upper ring dies twice as fast: a bite at the start of each puff.
        const float knock = g * env * (std::sin(kTwoPi * ring1 * u) + 0.6f * s.brightness * env * std::sin(kTwoPi * ring2 * u));
        const float crack = g * std::exp(-crackDecay * u) * std::sin(kTwoPi * ring3 * u);
        const float hiss = hissBand.Process(white[static_cast<size_t>(i)]) * g * std::exp(-hissDecay * u);

        const float swell = 1.0f + 0.12f * s.wobble * std::sin(kTwoPi * swellCycles * i / n);
        const float mix = 0.6f * s.lowPartials * body + cycle + (1.2f - 0.4f * s.lowPartials) * knock +
                          0.8f * s.brightness * crack + 3.0f * s.noise * hiss;
        return tone.Process(mix * swell);
    };
    Buffer out = RenderLoop(n, sample);
    if (s.rasp > 0.0f) Saturate(out, 1.0f + 4.0f * s.rasp);
    RemoveDcLooped(out, sr, std::min(20.0f, firingHz * 0.4f));
    NormalizeRms(out, 0.22f, 0.9f);
    return out;
}

AudioClipPtr EngineTone(const std::string& name, const EngineToneSettings& s) {
    return AudioClip::Create(name, EngineToneSamples(s), s.sampleRate);
}

namespace {

// What the idle loop changes from the off-load one; unset: the same.
struct IdleChange {
    float firingHz = 0.0f;
    float resonance = 0.0f;
    std::optional<float> rasp{};
    std::optional<float> unevenness{};
    std::uint32_t seed = 0;
};

// How the on-load loop differs from the off-load one (see Loaded).
struct LoadChange {
    float brighter = 0.0f;  // added to the brightness, up to 1
    float rasp = 0.0f;
    std::uint32_t seed = 0;
};

struct EngineRow {
    const char* name = "";
    EngineToneSettings low{};
    IdleChange idle{};
    LoadChange high{};
};

// One row per stock engine: its off-load tone, what its idle changes and how it sounds loaded.
const EngineRow kEngines[] = {
    {.name = "Inline4",
     .low = {.firingHz = 100.0f,  // 3000 rpm
             .cylinders = 4, .lowPartials = 0.6f, .brightness = 0.55f, .resonance = 3.6f, .rasp = 0.15f,
             .unevenness = 0.1f, .noise = 0.15f, .seed = 11},
     .idle = {.firingHz = 28.0f, .resonance = 7.0f, .rasp = 0.05f, .unevenness = 0.2f, .seed = 13},  // 840 rpm
     .high = {.brighter = 0.3f, .rasp = 0.55f, .seed = 12}},
    {.name = "V6",
     .low = {.firingHz = 140.0f,  // 2800 rpm
             .cylinders = 6, .lowPartials = 0.75f, .brightness = 0.35f, .resonance = 2.4f, .rasp = 0.1f,
             .unevenness = 0.18f, .noise = 0.12f, .seed = 21},
     .idle = {.firingHz = 40.0f, .resonance = 5.5f, .rasp = 0.05f, .seed = 23},  // 800 rpm
     .high = {.brighter = 0.4f, .rasp = 0.5f, .seed = 22}},
    {.name = "V8",
     .low = {.firingHz = 120.0f,  // 1800 rpm: deep, with the cycle burble beneath
             .cylinders = 8, .lowPartials = 0.95f, .brightness = 0.35f, .resonance = 2.2f, .rasp = 0.2f,
             .unevenness = 0.45f, .noise = 0.18f, .wobble = 0.35f, .seed = 31},
     .idle = {.firingHz = 47.0f, .resonance = 4.0f, .rasp = 0.1f, .unevenness = 0.55f, .seed = 33},  // 700 rpm
     .high = {.brighter = 0.35f, .rasp = 0.6f, .seed = 32}},
    {.name = "Diesel6",
     .low = {.firingHz = 80.0f,  // 1600 rpm
             .cylinders = 6, .lowPartials = 0.8f,
             .brightness = 0.8f,  // the hard diesel knock
             .resonance = 6.5f, .rasp = 0.3f, .unevenness = 0.2f, .noise = 0.3f, .seed = 41},
     .idle = {.firingHz = 30.0f, .resonance = 12.0f, .seed = 43},  // 600 rpm
     .high = {.brighter = 0.15f, .rasp = 0.6f, .seed = 42}},
    {.name = "Flat6",
     .low = {.firingHz = 175.0f,  // 3500 rpm: the flat six's hard, even howl
             .cylinders = 6, .lowPartials = 0.5f, .brightness = 0.65f, .resonance = 4.2f, .rasp = 0.3f,
             .unevenness = 0.08f, .noise = 0.2f, .seed = 51},
     .idle = {.firingHz = 45.0f, .resonance = 6.0f, .rasp = 0.12f, .unevenness = 0.3f, .seed = 53},  // 900 rpm
     .high = {.brighter = 0.3f, .rasp = 0.7f, .seed = 52}},
    {.name = "V12",
     .low = {.firingHz = 240.0f,  // 2400 rpm: twelve pulses a cycle blur into a smooth scream
             .cylinders = 12, .lowPartials = 0.65f, .brightness = 0.3f, .resonance = 1.8f, .rasp = 0.08f,
             .unevenness = 0.05f, .noise = 0.1f, .wobble = 0.1f, .seed = 61},
     .idle = {.firingHz = 75.0f, .resonance = 3.5f, .rasp = 0.04f, .seed = 63},  // 750 rpm
     .high = {.brighter = 0.45f, .rasp = 0.4f, .seed = 62}},
};

EngineToneSettings Loaded(EngineToneSettings low, const LoadChange& change) {
    low.brightness = std::min(1.0f, low.brightness + change.brighter);
    low.lowPartials *= 0.55f;
    low.rasp = change.rasp;
    low.noise = std::min(1.0f, low.noise + 0.15f);
    low.resonance *= 1.4f;
    low.seed = change.seed;
    return low;
}

EngineToneSettings Idle(EngineToneSettings low, const IdleChange& change) {
    low.firingHz = change.firingHz;
    low.resonance = change.resonance;
    if (change.rasp) low.rasp = *change.rasp;
    if (change.unevenness) low.unevenness = *change.unevenness;
    low.seed = change.seed;
    return low;
}

EngineCharacter Character(std::string_view name) {
    for (const EngineRow& row : kEngines) {
        if (name != row.name) continue;
        return {row.name, Idle(row.low, row.idle), row.low, Loaded(row.low, row.high)};
    }
    return {};
}

}  // namespace

EngineCharacter Inline4Character() { return Character("Inline4"); }
EngineCharacter V6Character() { return Character("V6"); }
EngineCharacter V8Character() { return Character("V8"); }
EngineCharacter Diesel6Character() { return Character("Diesel6"); }
EngineCharacter Flat6Character() { return Character("Flat6"); }
EngineCharacter V12Character() { return Character("V12"); }

std::vector<EngineCharacter> StockEngineCharacters() {
    return {Inline4Character(), V6Character(), V8Character(), Diesel6Character(), Flat6Character(), V12Character()};
}

}  // namespace vorin::synth
