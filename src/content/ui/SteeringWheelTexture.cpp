#include "content/ui/SteeringWheelTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Mathf.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {

using namespace vorin;

namespace {

// Radii as shares of the wheel's outer radius.
constexpr float kRimInner = 0.76f;
constexpr float kRimEdge = 0.955f;   // a darker lip round the outside
constexpr float kHub = 0.30f;
constexpr float kBadge = 0.10f;
constexpr float kSpokeHalfWidth = 0.075f;
constexpr float kMarkerHalfAngle = 7.0f;  // degrees either side of the top
constexpr int kSamples = 4;               // per axis, for smooth edges

const Color kRimDark = Color::FromBytes(0x23, 0x27, 0x2E);
const Color kRimLight = Color::FromBytes(0x4A, 0x51, 0x5C);
const Color kLip = Color::FromBytes(0x15, 0x18, 0x1C);
const Color kSpoke = Color::FromBytes(0x3A, 0x40, 0x4A);
const Color kHubColor = Color::FromBytes(0x1B, 0x1F, 0x25);

// Distance from p to the segment from the centre along `dir` to `length`.
float SpokeDistance(float u, float v, float dx, float dy, float length) {
    const float t = std::clamp(u * dx + v * dy, 0.0f, length);
    return std::hypot(u - dx * t, v - dy * t);
}

// The wheel at a point (u right, v up, outer radius 1); transparent outside the parts.
Color Sample(float u, float v) {
    const float d = std::hypot(u, v);
    if (d > 1.0f) return Color::clear();
    if (d >= kRimInner) {
        if (d >= kRimEdge) return kLip;
        const float bearing = std::atan2(u, v) * Mathf::Rad2Deg;
        if (std::fabs(bearing) < kMarkerHalfAngle) return UiColors::accent;
        // Lit from above: lighter on the upper half, fading to the dark side.
        return Color::Lerp(kRimDark, kRimLight, 0.5f + 0.5f * v);
    }
    if (d <= kBadge) return UiColors::accent;
    if (d <= kHub) return kHubColor;
    // Spokes to the right, the left and the bottom, as on a road car.
    const float reach = kRimInner + 0.02f;
    if (SpokeDistance(u, v, 1, 0, reach) < kSpokeHalfWidth || SpokeDistance(u, v, -1, 0, reach) < kSpokeHalfWidth ||
        SpokeDistance(u, v, 0, -1, reach) < kSpokeHalfWidth * 1.2f)
        return kSpoke;
    return Color::clear();
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::shared_ptr<UiTexture> Build(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    const float half = size * 0.5f;
    const float radius = half - 1.0f;  // one pixel of air so the edge is smooth
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Average premultiplied colour over a grid of samples inside the pixel.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = col + (sx + 0.5f) / kSamples, y = row + (sy + 0.5f) / kSamples;
                    const Color c = Sample((x - half) / radius, (half - y) / radius);  // row 0 is the top
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const std::size_t i = (static_cast<std::size_t>(row) * size + col) * 4;
            const float n = kSamples * kSamples;
            pixels[i + 0] = Byte(a > 0 ? r / a : 0);
            pixels[i + 1] = Byte(a > 0 ? g / a : 0);
            pixels[i + 2] = Byte(a > 0 ? b / a : 0);
            pixels[i + 3] = Byte(a / n);
        }
    }
    return std::make_shared<UiTexture>(size, size, 4, std::move(pixels));
}

}  // namespace

namespace {
// Constant-initialised: it outlives the HUD's painter thread at exit.
struct {
    std::once_flag once;
    std::shared_ptr<UiTexture> tex;
} gWheel;
}  // namespace

std::shared_ptr<UiTexture> SteeringWheelTexture(int size) {
    size = std::clamp(size, 16, 1024);
    if (size == kSteeringWheelPixels) {
        std::call_once(gWheel.once, [] {
            gWheel.tex = Build(kSteeringWheelPixels);
            // Only the GL reads the on-screen wheel's pixels once it is drawn.
            gWheel.tex->KeepOnlyOnGpu([] { return Build(kSteeringWheelPixels)->pixels(); });
        });
        return gWheel.tex;
    }
    static std::map<int, std::shared_ptr<UiTexture>> cache;
    auto& tex = cache[size];
    if (!tex) tex = Build(size);
    return tex;
}

}  // namespace dravenna
