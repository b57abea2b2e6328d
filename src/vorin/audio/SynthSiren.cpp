#include "vorin/audio/SynthSiren.h"

#include <algorithm>
#include <cmath>

namespace vorin::synth {

Buffer SirenSamples(const SirenSettings& s) {
    const float sr = static_cast<float>(s.sampleRate);
    const int n = std::max(1, static_cast<int>(s.sweepSeconds * sr));
    // Rising for the first 60 % of the loop, falling for the rest, eased at both ends.
    auto pitch = [&](int i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float up = t < 0.6f ? t / 0.6f : (1.0f - t) / 0.4f;
        const float eased = up * up * (3.0f - 2.0f * up);
        return s.lowHz + (s.highHz - s.lowHz) * eased;
    };
    // Nudge the pitch so the loop holds a whole number of cycles and its end meets its start.
    double cycles = 0.0;
    for (int i = 0; i < n; ++i) cycles += pitch(i) / sr;
    const double scale = std::max(1.0, std::round(cycles)) / cycles;
    Buffer out(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const float p = static_cast<float>(kTwoPi * phase);
        // A few odd and even partials: a horn-like edge without the harshness of a square wave.
        float v = std::sin(p) + s.brightness * (0.5f * std::sin(2.0f * p) + 0.33f * std::sin(3.0f * p) +
                                                0.2f * std::sin(5.0f * p));
        v = std::tanh(1.6f * v);  // the speaker's drive
        out[static_cast<size_t>(i)] = v;
        phase += pitch(i) * scale / sr;
        phase -= std::floor(phase);
    }
    NormalizeRms(out, 0.25f);
    return out;
}

AudioClipPtr Siren(const SirenSettings& s) { return AudioClip::Create("Siren", SirenSamples(s), s.sampleRate); }

}  // namespace vorin::synth
