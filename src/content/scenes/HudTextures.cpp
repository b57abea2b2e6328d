#include "content/scenes/HudTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "content/ui/SteeringWheelTexture.h"

#include "vorin/core/Color.h"
#include "vorin/core/Mathf.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr int kSamples = 3;  // per axis, for smooth edges

const Color kFace{0.0627f, 0.0784f, 0.102f, 0.82f};  // the panel colour
const Color kRim{0.85f, 0.86f, 0.88f, 0.9f};
const Color kTick{0.92f, 0.93f, 0.95f, 1.0f};
const Color kRedBand{1.0f, 0.298f, 0.298f, 0.95f};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Degrees clockwise from the dial's zero mark to the point (u right, v up); negative in the gap.
float ScaleAngle(float u, float v) {
    const float bearing = std::atan2(u, v) * Mathf::Rad2Deg;  // clockwise from the top
    float a = bearing + kDialZeroDeg;
    while (a < 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

Color DialSample(float u, float v) {
    const float d = std::hypot(u, v);
    if (d > 1.0f) return Color::clear();
    if (d > 0.955f) return kRim;
    const float a = ScaleAngle(u, v);
    if (a <= kDialSweepDeg) {
        // Ticks every 10 km/h (one degree of needle per km/h), long and bright every 30.
        const float nearest = std::round(a / 10.0f) * 10.0f;
        const bool major = static_cast<int>(nearest) % 30 == 0;
        const float arc = std::fabs(a - nearest) * Mathf::Deg2Rad * d;  // along the rim, radii
        const float inner = major ? 0.80f : 0.87f;
        if (d > inner && d < 0.93f && arc < (major ? 0.012f : 0.007f)) return kTick;
        // The revolution scale's red line: its last quarter, on the inner ring.
        if (a > 255.0f * 0.8f && a < 255.0f && d > 0.72f && d < 0.76f) return kRedBand;
    }
    return kFace;
}

Color VignetteSample(float u, float v) {
    // Distance to the nearest edge, 0 at the edge, 1 in the middle; the glow fills the outer fifth.
    const float edge = std::min(1.0f - std::fabs(u), 1.0f - std::fabs(v));
    const float t = std::clamp(1.0f - edge / 0.22f, 0.0f, 1.0f);
    return Color(1.0f, 0.541f, 0.122f, t * t);
}

template <class F>
std::shared_ptr<UiTexture> Paint(int width, int height, F sample) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = col + (sx + 0.5f) / kSamples, y = row + (sy + 0.5f) / kSamples;
                    // u, v in -1..1, v up (row 0 is the top).
                    const Color c = sample(2.0f * x / width - 1.0f, 1.0f - 2.0f * y / height);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const std::size_t i = (static_cast<std::size_t>(row) * width + col) * 4;
            pixels[i + 0] = Byte(a > 0 ? r / a : 0);
            pixels[i + 1] = Byte(a > 0 ? g / a : 0);
            pixels[i + 2] = Byte(a > 0 ? b / a : 0);
            pixels[i + 3] = Byte(a / (kSamples * kSamples));
        }
    return std::make_shared<UiTexture>(width, height, 4, std::move(pixels));
}

}  // namespace

namespace {

// A picture made once by whichever thread asks first (constant-initialised, so it outlives the
// worker below at exit).
struct OncePicture {
    std::once_flag once;
    std::shared_ptr<UiTexture> tex;
};
constexpr int kDialPixels = 512;
OncePicture gDial, gVignette;

struct HudPainter {
    std::thread worker;
    HudPainter()
        : worker([] {
              SpeedDialTexture(kDialPixels);
              BoostVignetteTexture();
              SteeringWheelTexture(kSteeringWheelPixels);
          }) {}
    ~HudPainter() {
        if (worker.joinable()) worker.join();
    }
};

}  // namespace

std::shared_ptr<UiTexture> SpeedDialTexture(int size) {
    if (size == kDialPixels) {
        std::call_once(gDial.once, [] {
            gDial.tex = Paint(kDialPixels, kDialPixels, DialSample);
            // Only the GL reads the HUD's dial once it is drawn.
            gDial.tex->KeepOnlyOnGpu([] { return Paint(kDialPixels, kDialPixels, DialSample)->pixels(); });
        });
        return gDial.tex;
    }
    // Other sizes (never the HUD's): made on the asking thread, the last one kept.
    static std::shared_ptr<UiTexture> tex;
    static int builtSize = 0;
    if (!tex || builtSize != size) {
        tex = Paint(size, size, DialSample);
        builtSize = size;
    }
    return tex;
}

std::shared_ptr<UiTexture> BoostVignetteTexture() {
    std::call_once(gVignette.once, [] { gVignette.tex = Paint(128, 72, VignetteSample); });
    return gVignette.tex;
}

void PrepareHudTexturesInBackground() { static HudPainter painter; }

}  // namespace dravenna
