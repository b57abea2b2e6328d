/*
 * Builds loops by passing white noise through filters, adding tones or short scattered hits, and
 * setting the final loudness by RMS. The loops close because whatever varies slowly makes a whole
 * number of cycles and hits running past the end wrap to the start. Each builder draws from one
 * seeded noise stream in sequence, so adding or moving a draw changes everything generated after
 * it. The clip functions synthesise their samples anew on every call.
 */
#include "vorin/audio/SynthBeds.h"

#include <cmath>

namespace vorin::synth {
namespace {

constexpr float kSr = static_cast<float>(kSampleRate);

// A tone with a wandering pitch that still closes the loop: the pitch wander is periodic with
// zero mean, so the phase gains exactly `hz` x loop length cycles over the loop.
Buffer WanderingTone(int n, float hz, const Buffer& wander, float depth, const float* harmonics, int count) {
    Buffer out(static_cast<size_t>(n));
    // Rounded to whole cycles per loop. `wander` needs at least n samples and must average zero,
    // or the phase would not meet itself at the seam.
    const float base = LoopFrequency(hz, n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        float s = 0.0f;
        for (int h = 0; h < count; ++h) s += harmonics[h] * std::sin(static_cast<float>(kTwoPi * (h + 1) * phase));
        out[static_cast<size_t>(i)] = s;
        phase += base * (1.0 + depth * wander[static_cast<size_t>(i)]) / kSr;
        // Dropping whole cycles is harmless because the partials are whole multiples of the phase,
        // and it keeps the sine's argument small enough for float precision.
        phase -= std::floor(phase);
    }
    return out;
}

}  // namespace

Buffer WindSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(4.0f);
    Noise noise(seed);
    const Buffer white = noise.White(n);
    const Buffer gust = PeriodicWander(n, 5, noise);
    const Buffer sweep = PeriodicWander(n, 3, noise);
    Biquad low, mid, whistle;
    low.SetLowPass(kSr, 220.0f);
    Buffer out = RenderLoop(n, [&](int i) {
        const size_t k = static_cast<size_t>(i);
        const float g = 0.55f + 0.45f * gust[k];  // 0.1..1: calm to gust
        // The filters are retuned every sample but keep their state. With both curves at their
        // lowest the centre would come to 550 - 350 - 300 = -100 Hz; SetBandPass holds it at 10
        // Hz.
        mid.SetBandPass(kSr, 550.0f + 350.0f * sweep[k] + 300.0f * gust[k], 0.8f);
        whistle.SetBandPass(kSr, 1250.0f + 250.0f * sweep[k], 12.0f);
        const float x = white[k];
        // The whistle is scaled by g twice, so it fades faster than the rush: at g = 0.5 the rush
        // is at half level and the whistle at a quarter.
        return g * (1.3f * low.Process(x) + 0.8f * mid.Process(x) + 0.35f * g * whistle.Process(x));
    });
    NormalizeRms(out, 0.2f);
    return out;
}

AudioClipPtr Wind() { return AudioClip::Create("Wind", WindSamples(), kSampleRate); }

Buffer RainSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(3.0f);
    Noise noise(seed);
    const Buffer white = noise.White(n);
    Biquad hp, lp, body;
    hp.SetHighPass(kSr, 700.0f);
    lp.SetLowPass(kSr, 7000.0f);
    body.SetLowPass(kSr, 400.0f);
    Buffer out = RenderLoop(n, [&](int i) {
        const float x = white[static_cast<size_t>(i)];
        return 0.5f * lp.Process(hp.Process(x)) + 0.25f * body.Process(x);
    });
    // Drops: a few hundred per second, mostly faint, a few close and loud, each a tiny ringing tick.
    const int drops = 3 * 500;
    for (int d = 0; d < drops; ++d) {
        // Cubing makes loud drops rare: a draw of 0.5 gives 0.125 and a mix gain of 0.35, while a
        // draw near 1 gives almost 1.75.
        const float loud = std::pow(noise.Uniform(), 3.0f);
        const float hz = 1800.0f + 4500.0f * noise.Uniform();
        const float decay = 0.0015f + 0.004f * noise.Uniform();  // s
        // Five decay times, 7.5 to 27.5 ms, by which point the ring is below 1% of its start and
        // the cut is not heard as a click.
        Buffer drop(static_cast<size_t>(decay * 5.0f * kSr), 0.0f);
        AddDampedSine(drop, 0, hz, decay, 1.0f);
        MixWrapped(out, drop, static_cast<int>(noise.Uniform() * n), 0.15f + 1.6f * loud);
    }
    NormalizeRms(out, 0.18f);
    return out;
}

AudioClipPtr Rain() { return AudioClip::Create("Rain", RainSamples(), kSampleRate); }

Buffer TyreSquealSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(2.0f);
    Noise noise(seed);
    const Buffer wander = PeriodicWander(n, 7, noise);
    // Bright: strong second and third partials over the fundamental.
    const float partials[] = {1.0f, 0.45f, 0.25f, 0.1f};
    // The wander stays within -1..1, so a depth of 0.05 moves the pitch between 931 and 1029 Hz.
    Buffer tone = WanderingTone(n, 980.0f, wander, 0.05f, partials, 4);
    const Buffer white = noise.White(n);
    // Stick-slip chatter: the tread grabs and lets go some 35 times a second.
    const float chatterHz = LoopFrequency(35.0f, n);
    Biquad hiss;
    hiss.SetBandPass(kSr, 2600.0f, 1.5f);
    Buffer out = RenderLoop(n, [&](int i) {
        const size_t k = static_cast<size_t>(i);
        // Swings between 0.5 and 1, so the tone pulses without dropping out; 35 Hz makes 70 whole
        // cycles in the 2 s loop.
        const float chatter = 0.75f + 0.25f * std::sin(kTwoPi * chatterHz * i / kSr);
        return tone[k] * chatter * (0.85f + 0.15f * wander[k]) + 0.5f * hiss.Process(white[k]);
    });
    // Saturation raises the quieter parts towards the peak and so changes the RMS, which is why
    // the level is set after it.
    Saturate(out, 1.8f);
    NormalizeRms(out, 0.22f);
    return out;
}

AudioClipPtr TyreSqueal() { return AudioClip::Create("TyreSqueal", TyreSquealSamples(), kSampleRate); }

Buffer GroundSlideSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(2.0f);
    Noise noise(seed);
    const Buffer white = noise.White(n);
    const Buffer grain = noise.White(n);
    Biquad rumble, rumble2, grit, hiss;
    rumble.SetLowPass(kSr, 180.0f, 0.9f);
    rumble2.SetBandPass(kSr, 90.0f, 1.2f);
    grit.SetLowPass(kSr, 28.0f);
    hiss.SetBandPass(kSr, 2200.0f, 1.2f);
    Buffer out = RenderLoop(n, [&](int i) {
        const size_t k = static_cast<size_t>(i);
        // Rough ground: the loudness itself is noise, slowed to a crunching flutter.
        const float roughness = 0.4f + 6.0f * std::fabs(grit.Process(grain[k]));
        const float x = white[k];
        return roughness * (1.2f * rumble.Process(x) + 1.5f * rumble2.Process(x)) + 0.08f * roughness * hiss.Process(x);
    });
    // Stones and clods flicked against the car: short bandpassed clicks.
    for (int d = 0; d < 2 * 40; ++d) {
        const float hz = 900.0f + 2200.0f * noise.Uniform();
        // 12 ms against a 2.5 ms decay: the click ends at under 1% of its starting level.
        Buffer click(static_cast<size_t>(0.012f * kSr));
        for (size_t j = 0; j < click.size(); ++j) {
            const float t = j / kSr;
            click[j] = std::exp(-t / 0.0025f) * std::sin(kTwoPi * hz * t) * (0.6f + 0.4f * noise.Bipolar());
        }
        MixWrapped(out, click, static_cast<int>(noise.Uniform() * n), 0.05f + 0.2f * noise.Uniform());
    }
    NormalizeRms(out, 0.2f);
    return out;
}

AudioClipPtr GroundSlide() { return AudioClip::Create("GroundSlide", GroundSlideSamples(), kSampleRate); }

Buffer BrakeSquealSamples(std::uint32_t seed) {
    const int n = SecondsToSamples(1.5f);
    Noise noise(seed);
    Buffer vibrato(static_cast<size_t>(n));
    const int vibratoCycles = 9;  // 6 Hz over the 1.5 s loop
    // Nine whole cycles end where they began and average zero, as WanderingTone needs. At depth
    // 0.006 the 2900 Hz tone moves about 17 Hz either way.
    for (int i = 0; i < n; ++i) vibrato[static_cast<size_t>(i)] = std::sin(kTwoPi * vibratoCycles * i / n);
    const float partials[] = {1.0f, 0.22f, 0.08f};
    const Buffer tone = WanderingTone(n, 2900.0f, vibrato, 0.006f, partials, 3);
    const Buffer white = noise.White(n);
    const Buffer swell = PeriodicWander(n, 3, noise);
    Biquad band;
    band.SetBandPass(kSr, 2900.0f, 8.0f);
    Buffer out = RenderLoop(n, [&](int i) {
        const size_t k = static_cast<size_t>(i);
        return (0.8f + 0.2f * swell[k]) * tone[k] + 0.6f * band.Process(white[k]);
    });
    NormalizeRms(out, 0.16f);
    return out;
}

AudioClipPtr BrakeSqueal() { return AudioClip::Create("BrakeSqueal", BrakeSquealSamples(), kSampleRate); }

}  // namespace vorin::synth
