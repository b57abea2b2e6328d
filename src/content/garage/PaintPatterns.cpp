#include "content/garage/PaintPatterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "vorin/core/Mathf.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr int kSize = 128;  // px, every pattern tiles seamlessly at this size
constexpr float kLight = 1.0f;
constexpr float kDark = 0.22f;

// A pattern as a brightness in 0..1 for each pixel centre (u, v in 0..1).
using Shade = std::function<float(float u, float v)>;

std::shared_ptr<Texture2D> Paint(const std::string& name, const Shade& shade) {
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    tex->name = name;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float b = Mathf::Clamp01(shade((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize));
            const auto g = static_cast<std::uint8_t>(std::lround(b * 255.0f));
            const std::size_t i = static_cast<std::size_t>((y * kSize + x) * 4);
            px[i] = px[i + 1] = px[i + 2] = g;
            px[i + 3] = 255;
        }
    }
    tex->SetPixels32(std::move(px));
    return tex;
}

// Smooth periodic value noise on a lattice of `cells` per side, so it tiles.
float TileNoise(float u, float v, int cells, unsigned seed) {
    auto hash = [seed, cells](int x, int y) {
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
    };
    const float fx = u * static_cast<float>(cells), fy = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = hash(x0, y0) + (hash(x0 + 1, y0) - hash(x0, y0)) * tx;
    const float b = hash(x0, y0 + 1) + (hash(x0 + 1, y0 + 1) - hash(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

float Stripes(float u, float) {
    // Two racing stripes with a thin pinstripe each side.
    const float d = std::fabs(u - 0.5f);
    if (d > 0.06f && d < 0.16f) return kDark;
    if (d > 0.19f && d < 0.21f) return kDark;
    return kLight;
}

float Checks(float u, float v) {
    const int cx = static_cast<int>(u * 8), cy = static_cast<int>(v * 8);
    return (cx + cy) % 2 == 0 ? kLight : kDark;
}

float Camouflage(float u, float v) {
    // Three blotch layers thresholded into flat patches: light, mid, dark.
    const float n = TileNoise(u, v, 4, 11) * 0.65f + TileNoise(u, v, 8, 23) * 0.35f;
    const float m = TileNoise(u, v, 5, 37);
    if (n > 0.58f) return kDark;
    if (m > 0.55f) return 0.55f;
    return kLight;
}

float Flames(float u, float v) {
    // Tongues licking up from the bottom edge, their tips wobbling.
    const float tongue = 0.5f + 0.5f * std::sin(u * Mathf::PI * 2 * 5);
    const float wobble = 0.08f * std::sin(u * Mathf::PI * 2 * 11 + v * 9);
    const float top = 0.25f + 0.45f * tongue * tongue + wobble;
    if (v < top - 0.06f) return 0.35f;
    if (v < top) return 0.6f;  // a lighter rim around each flame
    return kLight;
}

float Carbon(float u, float v) {
    // A 2x2 twill: tows alternate direction, each with a soft sheen across it.
    const int cx = static_cast<int>(u * 16), cy = static_cast<int>(v * 16);
    const float fu = u * 16 - static_cast<float>(cx), fv = v * 16 - static_cast<float>(cy);
    const bool horizontal = ((cx + cy) / 2) % 2 == 0;
    const float across = horizontal ? fv : fu;
    return 0.18f + 0.22f * std::sin(across * Mathf::PI);
}

float Roundel(float u, float v) {
    // A white disc with a dark ring and a bold "7" in the middle.
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.42f) return kLight * 0.92f;
    if (r > 0.36f) return kDark;
    const bool bar = v > 0.64f && v < 0.72f && u > 0.36f && u < 0.64f;
    // The stem from the right end of the bar down to the lower left.
    const float stemX = 0.60f - (0.68f - v) * 0.45f;
    const bool stem = v > 0.28f && v <= 0.68f && std::fabs(u - stemX) < 0.045f;
    return bar || stem ? kDark : 1.0f;
}

float Splatter(float u, float v) {
    // Paint drops of several sizes, wrapped so the tile repeats.
    static const std::array<std::array<float, 3>, 14> drops = {{{0.12f, 0.18f, 0.09f}, {0.70f, 0.22f, 0.12f},
                                                                {0.45f, 0.55f, 0.07f}, {0.85f, 0.75f, 0.08f},
                                                                {0.25f, 0.80f, 0.11f}, {0.58f, 0.90f, 0.04f},
                                                                {0.93f, 0.40f, 0.05f}, {0.35f, 0.30f, 0.03f},
                                                                {0.62f, 0.48f, 0.035f}, {0.08f, 0.55f, 0.04f},
                                                                {0.50f, 0.08f, 0.05f}, {0.78f, 0.05f, 0.03f},
                                                                {0.18f, 0.40f, 0.025f}, {0.40f, 0.96f, 0.03f}}};
    float shade = kLight;
    for (const auto& d : drops) {
        float dx = std::fabs(u - d[0]), dy = std::fabs(v - d[1]);
        dx = std::min(dx, 1 - dx);
        dy = std::min(dy, 1 - dy);
        // A ragged edge: the radius wobbles with the angle.
        const float angle = std::atan2(dy, dx);
        const float radius = d[2] * (1 + 0.25f * std::sin(angle * 7 + d[0] * 20));
        if (dx * dx + dy * dy < radius * radius) shade = kDark;
    }
    return shade;
}

}  // namespace

const std::vector<std::shared_ptr<Texture2D>>& PaintPatterns() {
    static const std::vector<std::shared_ptr<Texture2D>> patterns = {
        nullptr,
        Paint("Stripes", Stripes),
        Paint("Checks", Checks),
        Paint("Camouflage", Camouflage),
        Paint("Flames", Flames),
        Paint("Carbon", Carbon),
        Paint("Roundel", Roundel),
        Paint("Splatter", Splatter),
    };
    return patterns;
}

const char* PaintPatternName(int index) {
    static constexpr std::array<const char*, kPaintPatternCount> names = {
        "Plain", "Stripes", "Checks", "Camouflage", "Flames", "Carbon", "Roundel", "Splatter"};
    return index >= 0 && index < kPaintPatternCount ? names[static_cast<std::size_t>(index)] : "";
}

}  // namespace dravenna
