#pragma once
// Measurements the audio tests make on sample buffers: the fundamental by autocorrelation, loop
// seam continuity, brightness.
#include <algorithm>
#include <cmath>
#include <vector>

namespace vorin::testing {

// Fundamental frequency (Hz) of `x[start, start + window)`: the first autocorrelation peak within
// 10 % of the strongest in the lag range for minHz..maxHz, refined between samples. 0 if no peak.
inline float FundamentalHz(const std::vector<float>& x, int start, int window, int sampleRate, float minHz, float maxHz) {
    const int minLag = std::max(2, static_cast<int>(sampleRate / maxHz));
    const int maxLag = static_cast<int>(sampleRate / minHz) + 1;
    if (start < 0 || start + window + maxLag + 1 > static_cast<int>(x.size())) return 0.0f;
    std::vector<double> r(static_cast<size_t>(maxLag + 2), 0.0);
    double e0 = 0.0;
    for (int i = 0; i < window; ++i) e0 += static_cast<double>(x[start + i]) * x[start + i];
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double c = 0.0, e1 = 0.0;
        for (int i = 0; i < window; ++i) {
            const double a = x[start + i], b = x[start + i + lag];
            c += a * b;
            e1 += b * b;
        }
        r[static_cast<size_t>(lag)] = (e0 > 0 && e1 > 0) ? c / std::sqrt(e0 * e1) : 0.0;
    }
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[static_cast<size_t>(lag)]);
    if (best <= 0.2) return 0.0f;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        const double a = r[static_cast<size_t>(lag - 1)], b = r[static_cast<size_t>(lag)], c = r[static_cast<size_t>(lag + 1)];
        if (b >= 0.9 * best && b >= a && b >= c) {
            const double denom = a - 2 * b + c;
            const double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
            return static_cast<float>(sampleRate / (lag + shift));
        }
    }
    return 0.0f;
}

// Largest normalised autocorrelation for lags of minHz..maxHz: near 1 for a steady tone, low for
// noise.
inline float Periodicity(const std::vector<float>& x, int start, int window, int sampleRate, float minHz, float maxHz) {
    const int minLag = std::max(1, static_cast<int>(sampleRate / maxHz));
    const int maxLag = static_cast<int>(sampleRate / minHz);
    double e0 = 0.0;
    for (int i = 0; i < window; ++i) e0 += static_cast<double>(x[start + i]) * x[start + i];
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double c = 0.0, e1 = 0.0;
        for (int i = 0; i < window; ++i) {
            c += static_cast<double>(x[start + i]) * x[start + i + lag];
            e1 += static_cast<double>(x[start + i + lag]) * x[start + i + lag];
        }
        if (e0 > 0 && e1 > 0) best = std::max(best, c / std::sqrt(e0 * e1));
    }
    return static_cast<float>(best);
}

inline float Rms(const std::vector<float>& x) {
    double s = 0.0;
    for (float v : x) s += static_cast<double>(v) * v;
    return x.empty() ? 0.0f : static_cast<float>(std::sqrt(s / x.size()));
}

inline float Peak(const std::vector<float>& x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// RMS of the sample-to-sample steps over the whole buffer, divided by the RMS: grows with
// brightness (a steady sine at f gives about 2 pi f / rate).
inline float Brightness(const std::vector<float>& x) {
    double d = 0.0;
    for (size_t i = 1; i < x.size(); ++i) d += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    const float rms = Rms(x);
    return rms > 0 ? static_cast<float>(std::sqrt(d / (x.size() - 1))) / rms : 0.0f;
}

// Power-weighted mean frequency (Hz) of `x[start, start + window)`, from a DFT on a 25 Hz grid
// up to `maxHz`; a Hann window keeps strong low partials from leaking upward.
inline float SpectralCentroid(const std::vector<float>& x, int start, int window, int sampleRate, float maxHz = 8000.0f) {
    std::vector<double> w(static_cast<size_t>(window));
    for (int i = 0; i < window; ++i) w[static_cast<size_t>(i)] = x[start + i] * (0.5 - 0.5 * std::cos(2 * 3.14159265358979 * i / (window - 1)));
    double weighted = 0.0, total = 0.0;
    for (double hz = 25.0; hz <= maxHz; hz += 25.0) {
        // Goertzel: one DFT bin at `hz`.
        const double c = 2.0 * std::cos(2 * 3.14159265358979 * hz / sampleRate);
        double s1 = 0.0, s2 = 0.0;
        for (double v : w) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        weighted += hz * power;
        total += power;
    }
    return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

// The jump from the last sample back to the first, against the largest step among the 256 samples
// on either side of the seam: a seamless loop gives at most about 1, a cut loop more.
inline float SeamJumpRatio(const std::vector<float>& x) {
    const size_t n = x.size();
    const size_t side = std::min<size_t>(256, n / 4);
    float largest = 0.0f;
    for (size_t i = 1; i < side; ++i) {
        largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
        largest = std::max(largest, std::fabs(x[n - i] - x[n - i - 1]));
    }
    const float seam = std::fabs(x[0] - x[n - 1]);
    return largest > 0 ? seam / largest : (seam > 0 ? 1e9f : 0.0f);
}

// For a signal with a known period (samples): the correlation of the first period after the loop
// point with the period before it (the loop heard twice in a row), over the same measured in the
// middle of the loop. Near 1 when the loop carries its rhythm across the seam; a loop cut short
// shifts the phase there and falls well below.
inline float PeriodContinuity(const std::vector<float>& x, int period) {
    const int n = static_cast<int>(x.size());
    auto corr = [&](auto at) {  // at(i): sample i of the loop heard twice, i in [0, 2n)
        double c = 0, ea = 0, eb = 0;
        for (int k = 0; k < period; ++k) {
            const double a = at(n + k), b = at(n + k - period);
            c += a * b;
            ea += a * a;
            eb += b * b;
        }
        return (ea > 0 && eb > 0) ? c / std::sqrt(ea * eb) : 0.0;
    };
    const double seam = corr([&](int i) { return x[static_cast<size_t>(i % n)]; });
    const double middle = corr([&](int i) { return x[static_cast<size_t>(i - n / 2)]; });
    return middle > 0 ? static_cast<float>(seam / middle) : 0.0f;
}

// Loudness just before the loop point against just after (50 ms each): near 1 when the loop's
// level carries across.
inline float SeamLoudnessRatio(const std::vector<float>& x, int sampleRate) {
    const size_t w = std::min<size_t>(static_cast<size_t>(sampleRate / 20), x.size() / 4);
    std::vector<float> head(x.begin(), x.begin() + static_cast<long>(w));
    std::vector<float> tail(x.end() - static_cast<long>(w), x.end());
    const float h = Rms(head), t = Rms(tail);
    return h > 0 ? t / h : 0.0f;
}

}  // namespace vorin::testing
