/*
 * Synthesises short mono sounds into float buffers and wraps them as clips. Most are layered from
 * decaying sines, darkening noise and gliding sines, mixed in at sample offsets, while the starter
 * motor and the pump are computed sample by sample from running phases. Each sound owns one seeded
 * noise source that its helpers advance by reference, so adding, removing or reordering a draw
 * alters everything drawn after it. Edges are faded before the peak is set, so the final level is
 * measured on what is actually heard.
 */
#include "vorin/audio/SynthHits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vorin::synth {
namespace {

// A float copy of the rate, so that `i / kSr` gives fractional seconds where an integer rate would
// truncate to whole ones.
constexpr float kSr = static_cast<float>(kSampleRate);

// A decaying sine, starting at zero so it enters without a click.
Buffer Ring(float hz, float decaySeconds, float lengthSeconds, float phase = 0.0f) {
    Buffer b(static_cast<size_t>(lengthSeconds * kSr), 0.0f);
    AddDampedSine(b, 0, hz, decaySeconds, 1.0f, phase);
    return b;
}

// Noise through a low-pass that closes from `fromHz` to `toHz`, with an exponential decay.
Buffer NoiseBurst(Noise& noise, float decaySeconds, float lengthSeconds, float fromHz, float toHz) {
    // One noise draw is used per sample, so changing the length also shifts the random values that
    // later layers receive.
    Buffer b(static_cast<size_t>(lengthSeconds * kSr));
    Biquad lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = i / kSr;
        // The cutoff falls more slowly than the level, with a time constant 1.5 times as long: for
        // a decay of 0.09 s it closes over 0.135 s, so the darkening is heard before the burst
        // fades.
        const float closing = std::exp(-t / (decaySeconds * 1.5f));
        lp.SetLowPass(kSr, toHz + (fromHz - toHz) * closing, 0.8f);
        b[i] = lp.Process(noise.Bipolar()) * std::exp(-t / decaySeconds);
    }
    return b;
}

// A sine whose pitch glides from `fromHz` to `toHz` over about `glideSeconds`.
Buffer Thump(float fromHz, float toHz, float glideSeconds, float decaySeconds, float lengthSeconds) {
    Buffer b(static_cast<size_t>(lengthSeconds * kSr));
    // Phase is counted in cycles and advanced by each sample's own frequency. Multiplying the
    // gliding `hz` by `t` instead would bend the pitch away from the intended curve. Starting at 0
    // makes the first sample silent.
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = i / kSr;
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / glideSeconds);
        b[i] = std::exp(-t / decaySeconds) * std::sin(static_cast<float>(kTwoPi * phase));
        phase += hz / kSr;
    }
    return b;
}

// The buffer is moved into the clip and labelled with the kit rate, so it must have been rendered
// at `kSr`.
AudioClipPtr Clip(const std::string& name, Buffer b) { return AudioClip::Create(name, std::move(b), kSampleRate); }

}  // namespace

Buffer CrashSamples(std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(static_cast<size_t>(1.4f * kSr), 0.0f);
    MixClipped(out, Thump(110.0f, 42.0f, 0.04f, 0.16f, 0.6f), 0, 1.0f);
    MixClipped(out, NoiseBurst(noise, 0.09f, 0.6f, 6000.0f, 350.0f), 0, 1.1f);
    // Crunching: a few smaller bursts as panels fold and debris lands.
    for (int k = 0; k < 6; ++k) {
        // Starts fall between 0.02 and 0.24 s, so even the latest 0.15 s burst ends by 0.39 s,
        // well inside the buffer.
        const int at = static_cast<int>((0.02f + 0.22f * noise.Uniform()) * kSr);
        MixClipped(out, NoiseBurst(noise, 0.02f + 0.03f * noise.Uniform(), 0.15f, 4500.0f, 700.0f), at,
                   0.3f + 0.4f * noise.Uniform());
    }
    // Metal ring: inharmonic panel modes, the higher ones dying sooner, two of them beating.
    const float base = 480.0f + 120.0f * noise.Uniform();
    // The first two modes lie 1.3 % apart: with a base of 500 Hz they are 500 and 506.5 Hz, which
    // beat 6.5 times a second. Decay runs from 0.7 s for the first mode down to about 0.15 s for
    // the last.
    const float modes[] = {1.0f, 1.013f, 1.59f, 2.14f, 2.76f, 3.41f, 4.53f};
    for (size_t m = 0; m < std::size(modes); ++m) {
        const float decay = 0.7f / (1.0f + 0.6f * m);
        MixClipped(out, Ring(base * modes[m], decay, 1.4f, noise.Uniform() * kTwoPi), 0, 0.12f + 0.1f * noise.Uniform());
    }
    // Both fades matter here: the rings begin at random phases, so they may not start at zero, and
    // the longest is still at e^-2, about 14 % of its level, when the buffer ends.
    FadeEdges(out, kSr, 0.0005f, 0.05f);
    NormalizePeak(out, 0.9f);
    return out;
}

AudioClipPtr Crash() { return Clip("Crash", CrashSamples()); }

Buffer UiClickSamples(std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(static_cast<size_t>(0.04f * kSr), 0.0f);
    MixClipped(out, Ring(2100.0f, 0.004f, 0.04f), 0, 0.8f);
    MixClipped(out, Ring(640.0f, 0.007f, 0.04f), 0, 0.5f);
    MixClipped(out, NoiseBurst(noise, 0.002f, 0.02f, 5000.0f, 1500.0f), 0, 0.4f);
    FadeEdges(out, kSr, 0.0003f, 0.01f);
    NormalizePeak(out, 0.5f);  // soft: clicks sit under everything else
    return out;
}

AudioClipPtr UiClick() { return Clip("UiClick", UiClickSamples()); }

Buffer GearClunkSamples(std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(static_cast<size_t>(0.25f * kSr), 0.0f);
    MixClipped(out, Thump(190.0f, 120.0f, 0.01f, 0.035f, 0.2f), 0, 1.0f);
    MixClipped(out, NoiseBurst(noise, 0.025f, 0.12f, 2500.0f, 400.0f), 0, 0.8f);
    // The lever sounds 45 ms after the knock, late enough to be heard as a second event. Its
    // longer ring ends at 0.125 s, half way through the buffer.
    const int lever = static_cast<int>(0.045f * kSr);
    MixClipped(out, Ring(930.0f, 0.012f, 0.08f), lever, 0.35f);
    MixClipped(out, Ring(1870.0f, 0.008f, 0.06f), lever, 0.2f);
    FadeEdges(out, kSr, 0.0005f, 0.03f);
    NormalizePeak(out, 0.8f);
    return out;
}

AudioClipPtr GearClunk() { return Clip("GearClunk", GearClunkSamples()); }

Buffer IndicatorTickSamples(float blinkSeconds, std::uint32_t seed) {
    Noise noise(seed);
    // The lower limit keeps the two clicks apart: at 0.1 s the loop has 3200 samples, the tock
    // starts at 1600 and its 960 samples end at 2560, leaving silence before the seam.
    const int n = SecondsToSamples(std::clamp(blinkSeconds, 0.1f, 5.0f));
    Buffer out(static_cast<size_t>(n), 0.0f);
    auto relay = [&](float hz, float gain) {
        Buffer b(static_cast<size_t>(0.03f * kSr), 0.0f);
        MixClipped(b, Ring(hz, 0.003f, 0.03f), 0, 1.0f);
        MixClipped(b, Ring(hz * 0.37f, 0.008f, 0.03f), 0, 0.6f);
        MixClipped(b, NoiseBurst(noise, 0.0015f, 0.01f, 8000.0f, 2000.0f), 0, 0.5f);
        // Each click is faded on its own because the finished loop gets no edge fades.
        FadeEdges(b, kSr, 0.0002f, 0.005f);
        return std::pair(b, gain);
    };
    const auto [tick, tickGain] = relay(3200.0f, 1.0f);
    const auto [tock, tockGain] = relay(2300.0f, 0.7f);
    MixClipped(out, tick, 0, tickGain);
    MixClipped(out, tock, n / 2, tockGain);
    // One gain for the whole loop, so the tock stays softer than the tick.
    NormalizePeak(out, 0.6f);
    return out;
}

AudioClipPtr IndicatorTick(float blinkSeconds) { return Clip("IndicatorTick", IndicatorTickSamples(blinkSeconds)); }

Buffer StarterMotorSamples(std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(static_cast<size_t>(1.1f * kSr), 0.0f);
    Biquad gears;
    gears.SetBandPass(kSr, 1400.0f, 2.0f);
    Biquad body;
    body.SetLowPass(kSr, 900.0f);
    double phase = 0.0;
    double crank = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = i / kSr;
        // The motor spins up in the first 0.15 s; each compression stroke (about 9 a second) loads
        // it, dragging its whine down and its loudness up.
        const float spin = 1.0f - std::exp(-t / 0.06f);
        // 1 at each whole turn of `crank`, when the load is heaviest, and 0 half way between. At
        // full spin the whine moves between 230 Hz unloaded and about 202 Hz loaded.
        const float stroke = 0.5f + 0.5f * std::cos(static_cast<float>(kTwoPi * crank));
        const float hz = (170.0f + 60.0f * spin) * (1.0f - 0.12f * stroke);
        const float whine = std::sin(static_cast<float>(kTwoPi * phase)) + 0.5f * std::sin(static_cast<float>(2.0 * kTwoPi * phase)) +
                            0.3f * std::sin(static_cast<float>(3.0 * kTwoPi * phase));
        const float grind = gears.Process(noise.Bipolar());
        out[i] = spin * (0.6f + 0.5f * stroke) * (0.6f * body.Process(whine) + 0.35f * grind);
        phase += hz / kSr;
        // The stroke rate climbs from 6 to 9 a second with the motor, and is accumulated like
        // `phase` so the change in speed causes no jump.
        crank += (6.0f + 3.0f * spin) / kSr;
    }
    FadeEdges(out, kSr, 0.005f, 0.06f);
    NormalizePeak(out, 0.8f);
    return out;
}

AudioClipPtr StarterMotor() { return Clip("StarterMotor", StarterMotorSamples()); }

Buffer FootstepSamples(std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(static_cast<size_t>(0.2f * kSr), 0.0f);
    MixClipped(out, Thump(140.0f + 40.0f * noise.Uniform(), 70.0f, 0.01f, 0.03f, 0.15f), 0, 0.9f);
    MixClipped(out, NoiseBurst(noise, 0.03f, 0.12f, 1800.0f + 800.0f * noise.Uniform(), 300.0f), 0, 0.8f);
    // Grit under the sole: a scatter of tiny ticks in the first 50 ms.
    for (int k = 0; k < 7; ++k) {
        // The latest tick starts at 50 ms and lasts 8 ms, so none is cut by the end of the buffer.
        const int at = static_cast<int>(0.05f * noise.Uniform() * kSr);
        MixClipped(out, Ring(2500.0f + 3000.0f * noise.Uniform(), 0.0012f, 0.008f), at, 0.1f + 0.15f * noise.Uniform());
    }
    FadeEdges(out, kSr, 0.0005f, 0.03f);
    NormalizePeak(out, 0.6f);
    return out;
}

// The seed goes into the name so that variants can be told apart.
AudioClipPtr Footstep(std::uint32_t seed) { return Clip("Footstep" + std::to_string(seed), FootstepSamples(seed)); }

Buffer HydraulicPumpSamples(std::uint32_t seed) {
    Noise noise(seed);
    Buffer out(static_cast<size_t>(0.9f * kSr), 0.0f);
    Biquad hissBand;
    hissBand.SetHighPass(kSr, 2500.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = i / kSr;
        // Full level until 0.55 s, then a 40 ms decay that starts from 1, so the level has no
        // step.
        const float pump = t < 0.55f ? 1.0f : std::exp(-(t - 0.55f) / 0.04f);
        const float hz = 150.0f + 110.0f * std::min(1.0f, t / 0.5f);
        const float whine = std::sin(static_cast<float>(kTwoPi * phase)) + 0.35f * std::sin(static_cast<float>(3.0 * kTwoPi * phase)) +
                            0.2f * std::sin(static_cast<float>(5.0 * kTwoPi * phase));
        // The relief valve opens as the pump stops: a burst of hiss.
        const float valve = t < 0.5f ? 0.0f : std::exp(-(t - 0.5f) / 0.12f) * (1.0f - std::exp(-(t - 0.5f) / 0.01f));
        // The hiss filter runs even while `valve` is 0, so it has settled by the time the valve
        // opens at 0.5 s. The 24 Hz term makes the whine flutter between 0.7 and 1 of its level.
        out[i] = 0.5f * pump * whine * (0.85f + 0.15f * std::sin(kTwoPi * 24.0f * t)) + 0.8f * valve * hissBand.Process(noise.Bipolar());
        phase += hz / kSr;
    }
    FadeEdges(out, kSr, 0.01f, 0.05f);
    NormalizePeak(out, 0.8f);
    return out;
}

AudioClipPtr HydraulicPump() { return Clip("HydraulicPump", HydraulicPumpSamples()); }

}  // namespace vorin::synth
