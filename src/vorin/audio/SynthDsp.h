#pragma once
// Small building blocks shared by the sound synthesis kit: a seeded noise source, filters, and the
// helpers that make loops seamless and levels even. Everything works on mono float buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorin::synth {

// Every kit sound is made at this rate: enough for the brightest squeal, half the memory of 64 kHz.
constexpr int kSampleRate = 32000;  // Hz
constexpr float kTwoPi = 6.28318530718f;

using Buffer = std::vector<float>;

// A seeded generator, so a sound is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) * 0xD1B54A32D192ED03ull)) {
        Next();
    }
    float Uniform();  // 0..1
    float Bipolar();  // -1..1
    // `count` samples of white noise in -1..1.
    Buffer White(int count);

private:
    std::uint64_t Next();
    std::uint64_t state_;
};

// A second-order filter (the usual audio-cookbook designs); `Set*` may be called per sample to sweep.
class Biquad {
public:
    void SetLowPass(float sampleRate, float hz, float q = 0.7071f);
    void SetHighPass(float sampleRate, float hz, float q = 0.7071f);
    // Peak gain 1 at `hz`; bandwidth hz / q.
    void SetBandPass(float sampleRate, float hz, float q);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// First-order low-pass, for envelopes and gentle tone shaping.
class OnePole {
public:
    void SetLowPass(float sampleRate, float hz);
    float Process(float x) {
        z_ += a_ * (x - z_);
        return z_;
    }

private:
    float a_ = 1.0f;
    float z_ = 0.0f;
};

// Runs `sample(i)` over a loop of `count` samples twice and keeps the second pass: filters inside
// `sample` then enter the loop with the state they leave it with, so the seam is inaudible.
// `sample` must give the same input for the same index on both passes (precomputed noise).
template <class Fn>
Buffer RenderLoop(int count, Fn&& sample) {
    Buffer out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) sample(i);
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = sample(i);
    return out;
}

// Adds `add` into `dst` starting at `at`, wrapping past the end (loops: tails run into the start).
void MixWrapped(Buffer& dst, const Buffer& add, int at, float gain = 1.0f);
// Adds `add` into `dst` at `at`, cutting what runs past the end (one-shots).
void MixClipped(Buffer& dst, const Buffer& add, int at, float gain = 1.0f);

// Adds amp * e^(-t/decay) * sin(2 pi hz t + phase) into `dst` from sample `at` to its end, by a
// two-term recurrence (no sin or exp per sample): bells, plucks and rings are built from these.
void AddDampedSine(Buffer& dst, int at, float hz, float decaySeconds, float amp, float phase = 0.0f,
                   int sampleRate = kSampleRate);

// Removes DC with a looped high-pass at `hz`.
void RemoveDcLooped(Buffer& b, float sampleRate, float hz);
// Scales to an RMS of `rms`, then lowers the gain if the peak would pass `peakLimit`.
void NormalizeRms(Buffer& b, float rms, float peakLimit = 0.9f);
// Scales so the largest magnitude is `peak`.
void NormalizePeak(Buffer& b, float peak);
// Short fades at the ends of a one-shot so it starts and stops without a click.
void FadeEdges(Buffer& b, float sampleRate, float inSeconds, float outSeconds);
// Smooth saturation; `drive` >= 1 adds odd harmonics (rasp) while keeping the level near 1.
void Saturate(Buffer& b, float drive);

// A slowly varying, exactly periodic curve around 0 (sum of sines with whole cycles per loop):
// gusts, wandering pitch. `cycles` sets the fastest wiggle per loop.
Buffer PeriodicWander(int count, int cycles, Noise& noise);

float Rms(const Buffer& b);
int SecondsToSamples(float seconds, int sampleRate = kSampleRate);
// A frequency nudged so a whole number of cycles fits the loop of `count` samples (seamless tones).
float LoopFrequency(float hz, int count, int sampleRate = kSampleRate);

}  // namespace vorin::synth
