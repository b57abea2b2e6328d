#include "vorin/audio/SynthWeather.h"

#include <cmath>

#include "vorin/audio/SynthBeds.h"

namespace vorin::synth {
namespace {

constexpr float kSr = static_cast<float>(kSampleRate);

// Repeats `loop` until it fills `n` samples.
Buffer Tile(const Buffer& loop, int n) {
    Buffer out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = loop[static_cast<size_t>(i) % loop.size()];
    return out;
}

}  // namespace

Buffer SnowHushSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(6.0f);
    Noise noise(seed);
    const Buffer white = noise.White(n);
    const Buffer swell = PeriodicWander(n, 3, noise);
    Biquad low, air;
    low.SetLowPass(kSr, 320.0f);
    Buffer out = RenderLoop(n, [&](int i) {
        const size_t k = static_cast<size_t>(i);
        const float g = 0.65f + 0.35f * swell[k];
        // Snow swallows the highs: the air band wanders low and narrow.
        air.SetBandPass(kSr, 700.0f + 200.0f * swell[k], 1.4f);
        const float x = white[k];
        return g * (1.1f * low.Process(x) + 0.35f * air.Process(x));
    });
    // Flakes settling on the car: very faint, soft, sparse ticks.
    for (int d = 0; d < 6 * 40; ++d) {
        Buffer tick(static_cast<size_t>(0.02f * kSr), 0.0f);
        AddDampedSine(tick, 0, 2500.0f + 2000.0f * noise.Uniform(), 0.0025f, 1.0f);
        MixWrapped(out, tick, static_cast<int>(noise.Uniform() * n), 0.04f + 0.08f * noise.Uniform());
    }
    NormalizeRms(out, 0.07f);
    return out;
}

AudioClipPtr SnowHush() { return AudioClip::Create("SnowHush", SnowHushSamples(), kSampleRate); }

Buffer StormSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(8.0f);
    Noise noise(seed);
    // Rain and wind loops of their own seeds, tiled to this loop's length (both divide 8 s).
    const Buffer rain = Tile(RainSamples(seed + 1), n);
    const Buffer wind = Tile(WindSamples(seed + 2), n);
    const Buffer gusts = PeriodicWander(n, 4, noise);
    Buffer out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        out[k] = 1.2f * rain[k] + (0.9f + 0.6f * gusts[k]) * wind[k];
    }
    // Thunder far off: a low, slow, rolling rumble of filtered noise with a few cracks in it.
    const Buffer rumbleNoise = noise.White(n);
    for (const float start : {0.8f, 4.9f}) {
        const int at = SecondsToSamples(start);
        const int length = SecondsToSamples(2.6f);
        Biquad body;
        body.SetLowPass(kSr, 140.0f);
        Buffer roll(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) {
            const float t = static_cast<float>(i) / kSr;
            // Quick swell, long fade, with a second rise as the roll comes back off the hills.
            const float env = (1.0f - std::exp(-t / 0.08f)) * std::exp(-t / 0.9f) * (1.0f + 0.6f * std::exp(-std::pow((t - 1.1f) / 0.3f, 2.0f)));
            roll[static_cast<size_t>(i)] = env * body.Process(rumbleNoise[static_cast<size_t>((at + i) % n)]);
        }
        NormalizePeak(roll, 1.0f);
        MixWrapped(out, roll, at, 3.0f);
    }
    RemoveDcLooped(out, kSr, 20.0f);
    NormalizeRms(out, 0.2f);
    return out;
}

AudioClipPtr Storm() { return AudioClip::Create("Storm", StormSamples(), kSampleRate); }

}  // namespace vorin::synth
