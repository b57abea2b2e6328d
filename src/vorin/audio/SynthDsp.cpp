/*
 * Supplies the parts the synthesised sounds are made of: seeded noise, filter coefficients, mixing
 * one buffer into another, and level and edge shaping. Buffers are changed in place, apart from
 * the few functions that return a new one. The looping helpers rest on one rule, that a periodic
 * part must fit a whole number of cycles into the buffer. Noise advances its state with each draw,
 * so results depend on the order of calls as well as on the seed.
 */
#include "vorin/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>

namespace vorin::synth {

std::uint64_t Noise::Next() {
    // splitmix64: tiny, fast, and well mixed for audio noise.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits are as many as a float holds exactly, so the result runs from 0 up to
// 16777215/16777216 and never reaches 1.
float Noise::Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float Noise::Bipolar() { return Uniform() * 2.0f - 1.0f; }

Buffer Noise::White(int count) {
    Buffer b(static_cast<size_t>(std::max(0, count)));
    for (float& s : b) s = Bipolar();
    return b;
}

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Dividing through by a0 makes the leading feedback coefficient 1, so it need not be stored.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(float sampleRate, float hz, float q) {
    // The clamp, used by all three filter shapes, keeps w between 0 and pi, where alpha is
    // positive for a positive q and the filter stays stable. At 48000 samples per second the
    // ceiling is 21600 Hz.
    const float w = kTwoPi * std::clamp(hz, 10.0f, sampleRate * 0.45f) / sampleRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(float sampleRate, float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, sampleRate * 0.45f) / sampleRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float sampleRate, float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, sampleRate * 0.45f) / sampleRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    // Scaled for a gain of 1 at the centre whatever q is; a higher q narrows the band, so less of
    // a noise input gets through overall.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void OnePole::SetLowPass(float sampleRate, float hz) {
    // Grows from 0 at hz = 0 towards 1: 100 Hz at 48000 samples per second gives about 0.013.
    a_ = 1.0f - std::exp(-kTwoPi * hz / sampleRate);
}

void MixWrapped(Buffer& dst, const Buffer& add, int at, float gain) {
    const size_t n = dst.size();
    if (n == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: at = -3 with n
    // = 10 gives -3, then 7. An `add` longer than the buffer keeps going round.
    size_t j = static_cast<size_t>(((at % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
    for (float s : add) {
        dst[j] += s * gain;
        if (++j == n) j = 0;
    }
}

void MixClipped(Buffer& dst, const Buffer& add, int at, float gain) {
    for (size_t i = 0; i < add.size(); ++i) {
        const long j = at + static_cast<long>(i);
        if (j < 0) continue;
        if (j >= static_cast<long>(dst.size())) break;
        dst[static_cast<size_t>(j)] += add[i] * gain;
    }
}

void AddDampedSine(Buffer& dst, int at, float hz, float decaySeconds, float amp, float phase, int sampleRate) {
    // At half the sample rate or above, the sine would fold back to a lower, wrong pitch, so
    // nothing is added.
    if (at >= static_cast<int>(dst.size()) || hz <= 0.0f || hz >= sampleRate * 0.5f) return;
    const double w = 2.0 * 3.14159265358979 * hz / sampleRate;
    const double r = std::exp(-1.0 / (std::max(1e-5f, decaySeconds) * sampleRate));
    // Each sample follows from the two before it, y = c1 * y1 + c2 * y2, which saves a sine and an
    // exponential per sample. The first two must therefore be computed directly.
    const double c1 = 2.0 * r * std::cos(w), c2 = -r * r;
    double y2 = amp * std::sin(phase);           // sample at `at`
    double y1 = amp * r * std::sin(w + phase);   // the next one
    // Stop once the ring is far below hearing (-100 dB of its start).
    const long end = std::min<long>(static_cast<long>(dst.size()),
                                    at + static_cast<long>(11.5 * std::max(1e-5f, decaySeconds) * sampleRate) + 2);
    long i = at;
    if (i >= 0) dst[static_cast<size_t>(i)] += static_cast<float>(y2);
    ++i;
    if (i < end && i >= 0) dst[static_cast<size_t>(i)] += static_cast<float>(y1);
    // With a negative `at`, samples before the buffer are still computed, because the recurrence
    // cannot skip any, but not written.
    for (++i; i < end; ++i) {
        const double y = c1 * y1 + c2 * y2;
        y2 = y1;
        y1 = y;
        if (i >= 0) dst[static_cast<size_t>(i)] += static_cast<float>(y);
    }
}

void RemoveDcLooped(Buffer& b, float sampleRate, float hz) {
    Biquad hp;
    hp.SetHighPass(sampleRate, hz);
    const Buffer in = b;
    b = RenderLoop(static_cast<int>(in.size()), [&](int i) { return hp.Process(in[static_cast<size_t>(i)]); });
}

float Rms(const Buffer& b) {
    if (b.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

void NormalizeRms(Buffer& b, float rms, float peakLimit) {
    const float current = Rms(b);
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (current <= 1e-9f) return;
    float gain = rms / current;
    float peak = 0.0f;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    // The peak limit wins over the RMS target. With RMS 0.1, target 0.2, peak 0.6 and limit 0.9,
    // the gain drops from 2 to 1.5 and the RMS ends at 0.15.
    if (peak * gain > peakLimit) gain = peakLimit / peak;
    for (float& s : b) s *= gain;
}

void NormalizePeak(Buffer& b, float peak) {
    float current = 0.0f;
    for (float s : b) current = std::max(current, std::fabs(s));
    if (current <= 1e-9f) return;
    const float gain = peak / current;
    for (float& s : b) s *= gain;
}

void FadeEdges(Buffer& b, float sampleRate, float inSeconds, float outSeconds) {
    const int n = static_cast<int>(b.size());
    const int fin = std::min(n, static_cast<int>(inSeconds * sampleRate));
    const int fout = std::min(n, static_cast<int>(outSeconds * sampleRate));
    for (int i = 0; i < fin; ++i) b[static_cast<size_t>(i)] *= static_cast<float>(i) / fin;
    // Mirrors the fade-in, so the very last sample becomes 0. A zero-length fade skips its loop
    // and never divides by zero; where the two overlap, both factors apply.
    for (int i = 0; i < fout; ++i) b[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / fout;
}

void Saturate(Buffer& b, float drive) {
    drive = std::max(1.0f, drive);
    float peak = 0.0f;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    if (peak <= 1e-9f) return;
    const float norm = 1.0f / std::tanh(drive);
    // Dividing by tanh(drive) leaves the peak where it was while lifting what lies below: at drive
    // 1.8 a sample at half the peak comes out at about 0.76 of it.
    for (float& s : b) s = peak * std::tanh(drive * s / peak) * norm;
}

Buffer PeriodicWander(int count, int cycles, Noise& noise) {
    Buffer out(static_cast<size_t>(std::max(0, count)), 0.0f);
    if (count <= 0) return out;
    cycles = std::max(1, cycles);
    // Lower wiggles stronger, 1/k, so the curve drifts rather than jitters.
    float total = 0.0f;
    for (int k = 1; k <= cycles; ++k) {
        const float amp = 1.0f / k;
        const float phase = noise.Uniform() * kTwoPi;
        total += amp;
        // Partial k makes exactly k cycles over the buffer, so the curve runs from its last sample
        // into its first without a jump.
        const float w = kTwoPi * k / count;
        for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] += amp * std::sin(w * i + phase);
    }
    // Dividing by the sum of the amplitudes bounds the curve to -1..1 even if the partials line
    // up; for 3 cycles that sum is 1 + 1/2 + 1/3, about 1.83.
    for (float& s : out) s /= total;
    return out;
}

int SecondsToSamples(float seconds, int sampleRate) {
    return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

float LoopFrequency(float hz, int count, int sampleRate) {
    const float seconds = static_cast<float>(count) / sampleRate;
    // For a 2 s loop, 35.2 Hz is 70.4 cycles, rounded to 70, which gives 35 Hz. At least one cycle
    // is kept, so 0.1 Hz becomes 0.5 Hz. `count` must be above zero, as the result divides by the
    // loop's length.
    const float cycles = std::max(1.0f, std::round(hz * seconds));
    return cycles / seconds;
}

}  // namespace vorin::synth
