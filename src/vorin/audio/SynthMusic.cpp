#include "vorin/audio/SynthMusic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorin::synth {
namespace {

constexpr float kSr = static_cast<float>(kSampleRate);

// One cycle of a timbre, read with linear interpolation: a pad of many voices stays cheap.
class Wavetable {
public:
    explicit Wavetable(const std::vector<float>& harmonics) : table_(kSize + 1, 0.0f) {
        for (int i = 0; i < kSize; ++i) {
            float s = 0.0f;
            for (size_t h = 0; h < harmonics.size(); ++h) s += harmonics[h] * std::sin(kTwoPi * (h + 1) * i / kSize);
            table_[static_cast<size_t>(i)] = s;
        }
        table_[kSize] = table_[0];
    }
    float At(double phase) const {
        const double p = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(p);
        const float f = static_cast<float>(p - i);
        return table_[static_cast<size_t>(i)] + f * (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]);
    }

private:
    static constexpr int kSize = 2048;
    std::vector<float> table_;
};

// A note of `seconds` with an attack and a release, rendered from a wavetable.
Buffer PadNote(const Wavetable& wave, float hz, float seconds, float attack, float release, float detuneCents) {
    const int n = static_cast<int>((seconds + release) * kSr);
    Buffer b(static_cast<size_t>(n));
    const double step = hz * std::pow(2.0, detuneCents / 1200.0) / kSr;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const float t = i / kSr;
        float env = std::min(1.0f, t / attack);
        if (t > seconds) env *= std::exp(-(t - seconds) / (release * 0.3f));
        b[static_cast<size_t>(i)] = env * wave.At(phase);
        phase += step;
    }
    return b;
}

// A struck note: partials at `ratios` with their own decays (bells, plucks, electric piano).
Buffer Struck(float hz, float seconds, const float* ratios, const float* amps, const float* decays, int count) {
    Buffer b(static_cast<size_t>(seconds * kSr), 0.0f);
    for (int p = 0; p < count; ++p) {
        const float f = hz * ratios[p];
        if (f < kSr * 0.45f) AddDampedSine(b, 0, f, decays[p], amps[p]);
    }
    FadeEdges(b, kSr, 0.002f, 0.02f);
    return b;
}

}  // namespace

float NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

Buffer PurchaseChimeSamples() {
    Buffer out(static_cast<size_t>(1.2f * kSr), 0.0f);
    const float ratios[] = {1.0f, 2.0f, 3.0f, 4.16f, 5.43f};
    const float amps[] = {1.0f, 0.5f, 0.22f, 0.12f, 0.06f};
    const float decays[] = {0.45f, 0.28f, 0.18f, 0.1f, 0.06f};
    // E6 then A6: a rising fourth, bright and settled.
    for (int note = 0; note < 2; ++note) {
        const float hz = NoteHz(note == 0 ? 88 : 93);
        const int at = static_cast<int>(note * 0.13f * kSr);
        // Two copies a hair apart shimmer like a real bell.
        MixClipped(out, Struck(hz, 1.0f, ratios, amps, decays, 5), at, 0.6f);
        MixClipped(out, Struck(hz * 1.002f, 1.0f, ratios, amps, decays, 5), at, 0.4f);
    }
    FadeEdges(out, kSr, 0.0005f, 0.1f);
    NormalizePeak(out, 0.7f);
    return out;
}

AudioClipPtr PurchaseChime() { return AudioClip::Create("PurchaseChime", PurchaseChimeSamples(), kSampleRate); }

Buffer RefusalBuzzSamples() {
    Buffer out(static_cast<size_t>(0.45f * kSr), 0.0f);
    // Odd harmonics make it reedy; two tones 6 Hz apart make it rough.
    const Wavetable reed({1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f, 0.0f, 0.1f});
    for (int pulse = 0; pulse < 2; ++pulse) {
        Buffer a = PadNote(reed, 110.0f, 0.15f, 0.006f, 0.05f, 0.0f);
        Buffer b = PadNote(reed, 116.0f, 0.15f, 0.006f, 0.05f, 0.0f);
        const int at = static_cast<int>(pulse * 0.22f * kSr);
        MixClipped(out, a, at, 0.5f);
        MixClipped(out, b, at, 0.5f);
    }
    Biquad lp;
    lp.SetLowPass(kSr, 1400.0f);
    for (float& s : out) s = lp.Process(s);
    FadeEdges(out, kSr, 0.002f, 0.03f);
    NormalizePeak(out, 0.6f);
    return out;
}

AudioClipPtr RefusalBuzz() { return AudioClip::Create("RefusalBuzz", RefusalBuzzSamples(), kSampleRate); }

Buffer MenuMusicSamples(std::uint32_t seed) {
    Noise noise(seed);
    constexpr float kBeat = 60.0f / 80.0f;  // s
    constexpr float kBar = 4.0f * kBeat;
    constexpr int kBars = 8;
    const int n = SecondsToSamples(kBars * kBar);
    Buffer out(static_cast<size_t>(n), 0.0f);
    const auto at = [](float seconds) { return static_cast<int>(std::lround(seconds * kSr)); };

    // F major: Fmaj7, Am7, Bbmaj7, Cadd9, twice. Bass root, then four chord tones.
    struct Chord {
        int bass;
        std::array<int, 4> tones;
    };
    const Chord chords[4] = {{41, {57, 60, 64, 65}}, {45, {57, 60, 64, 67}}, {46, {58, 62, 65, 69}}, {48, {60, 64, 67, 74}}};

    const Wavetable pad({1.0f, 0.45f, 0.25f, 0.12f, 0.07f, 0.04f});
    const float pluckRatios[] = {1.0f, 2.0f, 3.0f, 4.02f};
    const float pluckAmps[] = {1.0f, 0.35f, 0.12f, 0.06f};
    const float pluckDecays[] = {0.55f, 0.3f, 0.15f, 0.08f};
    const float bassRatios[] = {1.0f, 2.0f, 3.0f};
    const float bassAmps[] = {1.0f, 0.3f, 0.08f};
    const float bassDecays[] = {0.7f, 0.35f, 0.15f};
    const int arpPattern[8] = {0, 1, 2, 3, 2, 1, 3, 2};

    Buffer arp(static_cast<size_t>(n), 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar % 4];
        const float start = bar * kBar;
        for (int tone : c.tones) {
            MixWrapped(out, PadNote(pad, NoteHz(tone), kBar, 0.5f, 1.2f, -5.0f), at(start), 0.07f);
            MixWrapped(out, PadNote(pad, NoteHz(tone), kBar, 0.5f, 1.2f, 5.0f), at(start), 0.07f);
        }
        // Bass on beats one and three, a passing push before the next bar.
        for (float beat : {0.0f, 2.0f, 3.5f}) {
            MixWrapped(out, Struck(NoteHz(c.bass), 1.2f, bassRatios, bassAmps, bassDecays, 3), at(start + beat * kBeat), 0.35f);
        }
        // Eighth-note arpeggio an octave up; the second time round it climbs higher.
        for (int e = 0; e < 8; ++e) {
            const int tone = c.tones[static_cast<size_t>(arpPattern[e])] + 12 + (bar >= 4 && e >= 6 ? 12 : 0);
            const float velocity = (e % 2 == 0 ? 0.2f : 0.14f) * (0.9f + 0.2f * noise.Uniform());
            MixWrapped(arp, Struck(NoteHz(tone), 0.9f, pluckRatios, pluckAmps, pluckDecays, 4), at(start + e * kBeat * 0.5f), velocity);
        }
        // A soft shaker on the off-beats keeps it moving without drums.
        for (int e = 1; e < 8; e += 2) {
            Buffer shake(static_cast<size_t>(0.05f * kSr));
            Biquad hp;
            hp.SetHighPass(kSr, 6000.0f);
            for (size_t i = 0; i < shake.size(); ++i) shake[i] = hp.Process(noise.Bipolar()) * std::exp(-(i / kSr) / 0.012f);
            MixWrapped(out, shake, at(start + e * kBeat * 0.5f), 0.04f);
        }
    }
    // Dotted-eighth echo on the arpeggio, wrapping so the tails carry over the loop point.
    const int delay = at(kBeat * 0.75f);
    Buffer echoed = arp;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            const int from = (i - delay + n) % n;
            echoed[static_cast<size_t>(i)] = arp[static_cast<size_t>(i)] + 0.38f * echoed[static_cast<size_t>(from)];
        }
    }
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] += echoed[static_cast<size_t>(i)];

    // Mellow the whole mix a little.
    Biquad warm;
    warm.SetLowPass(kSr, 5000.0f);
    const Buffer dry = out;
    out = RenderLoop(n, [&](int i) { return warm.Process(dry[static_cast<size_t>(i)]); });
    NormalizeRms(out, 0.12f, 0.8f);
    return out;
}

AudioClipPtr MenuMusic() { return AudioClip::Create("MenuMusic", MenuMusicSamples(), kSampleRate); }

}  // namespace vorin::synth
