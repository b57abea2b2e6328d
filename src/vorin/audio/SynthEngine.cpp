#include "vorin/audio/SynthEngine.h"

#include <algorithm>
#include <cmath>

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

EngineToneSettings Loaded(EngineToneSettings low, float brighter, float rasp, std::uint32_t seed) {
    low.brightness = std::min(1.0f, low.brightness + brighter);
    low.lowPartials *= 0.55f;
    low.rasp = rasp;
    low.noise = std::min(1.0f, low.noise + 0.15f);
    low.resonance *= 1.4f;
    low.seed = seed;
    return low;
}

}  // namespace

EngineCharacter Inline4Character() {
    EngineCharacter c;
    c.name = "Inline4";
    EngineToneSettings low;
    low.cylinders = 4;
    low.firingHz = 100.0f;  // 3000 rpm
    low.lowPartials = 0.6f;
    low.brightness = 0.55f;
    low.resonance = 3.6f;
    low.unevenness = 0.1f;
    low.noise = 0.15f;
    low.rasp = 0.15f;
    low.seed = 11;
    c.low = low;
    c.high = Loaded(low, 0.3f, 0.55f, 12);
    c.idle = low;
    c.idle.firingHz = 28.0f;  // 840 rpm
    c.idle.resonance = 7.0f;
    c.idle.rasp = 0.05f;
    c.idle.unevenness = 0.2f;
    c.idle.seed = 13;
    return c;
}

EngineCharacter V6Character() {
    EngineCharacter c;
    c.name = "V6";
    EngineToneSettings low;
    low.cylinders = 6;
    low.firingHz = 140.0f;  // 2800 rpm
    low.lowPartials = 0.75f;
    low.brightness = 0.35f;
    low.resonance = 2.4f;
    low.unevenness = 0.18f;
    low.noise = 0.12f;
    low.rasp = 0.1f;
    low.seed = 21;
    c.low = low;
    c.high = Loaded(low, 0.4f, 0.5f, 22);
    c.idle = low;
    c.idle.firingHz = 40.0f;  // 800 rpm
    c.idle.resonance = 5.5f;
    c.idle.rasp = 0.05f;
    c.idle.seed = 23;
    return c;
}

EngineCharacter V8Character() {
    EngineCharacter c;
    c.name = "V8";
    EngineToneSettings low;
    low.cylinders = 8;
    low.firingHz = 120.0f;  // 1800 rpm: deep, with the cycle burble beneath
    low.lowPartials = 0.95f;
    low.brightness = 0.35f;
    low.resonance = 2.2f;
    low.unevenness = 0.45f;
    low.noise = 0.18f;
    low.rasp = 0.2f;
    low.wobble = 0.35f;
    low.seed = 31;
    c.low = low;
    c.high = Loaded(low, 0.35f, 0.6f, 32);
    c.idle = low;
    c.idle.firingHz = 47.0f;  // 700 rpm
    c.idle.resonance = 4.0f;
    c.idle.unevenness = 0.55f;
    c.idle.rasp = 0.1f;
    c.idle.seed = 33;
    return c;
}

EngineCharacter Diesel6Character() {
    EngineCharacter c;
    c.name = "Diesel6";
    EngineToneSettings low;
    low.cylinders = 6;
    low.firingHz = 80.0f;  // 1600 rpm
    low.lowPartials = 0.8f;
    low.brightness = 0.8f;  // the hard diesel knock
    low.resonance = 6.5f;
    low.unevenness = 0.2f;
    low.noise = 0.3f;
    low.rasp = 0.3f;
    low.seed = 41;
    c.low = low;
    c.high = Loaded(low, 0.15f, 0.6f, 42);
    c.idle = low;
    c.idle.firingHz = 30.0f;  // 600 rpm
    c.idle.resonance = 12.0f;
    c.idle.seed = 43;
    return c;
}

std::vector<EngineCharacter> StockEngineCharacters() {
    return {Inline4Character(), V6Character(), V8Character(), Diesel6Character()};
}

}  // namespace vorin::synth
