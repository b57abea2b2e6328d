/*
 * Paints a 960 by 540 RGBA picture pixel by pixel on the CPU: a sky gradient with a low sun above
 * the horizon line, and below it a road narrowing with distance. Each colour follows from the
 * pixel's normalised position alone and goes into a byte buffer that is moved into the texture.
 * Callers share one texture for as long as somebody holds it.
 */
#include "content/scenes/TitleArt.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Mathf.h"
#include "vorin/ui/UiTexture.h"

namespace dravenna {
using namespace vorin;

std::shared_ptr<UiTexture> TitleArt() {
    // Weak, so the cache does not keep the pixels alive: once the last holder lets go, the next
    // call paints the picture again.
    static std::weak_ptr<UiTexture> cache;
    if (auto t = cache.lock()) return t;
    const int w = 960, h = 540;
    const float horizon = 0.42f;  // from the bottom
    const Color skyTop = Color::FromHex("#22365A"), skyLow = Color::FromHex("#F6B26B");
    const Color sun = Color::FromHex("#FFE3A8");
    const Color ground = Color::FromHex("#2A2F36"), groundFar = Color::FromHex("#4A4650");
    const Color asphalt = Color::FromHex("#3A3D42"), paint = Color::FromHex("#F2D15C");
    const Color kerbA = Color::FromHex("#D8D8D8"), kerbB = Color::FromHex("#C0392B");
    std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        float v = (y + 0.5f) / h;  // 0 bottom .. 1 top
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / w;
            Color c;
            if (v > horizon) {
                float t = (v - horizon) / (1 - horizon);
                c = Color::Lerp(skyLow, skyTop, std::pow(t, 0.7f));
                // A low sun on the horizon with a soft glow.
                float dx = (u - 0.5f) * 16.0f / 9.0f, dy = v - horizon - 0.03f;
                float d = std::sqrt(dx * dx + dy * dy);
                // At the disc's edge the glow is 0.9 * (0.35 - 0.085), about 0.24, and it reaches
                // zero at d = 0.35.
                if (d < 0.085f) c = sun;
                else c = Color::Lerp(c, sun, Mathf::Clamp01(0.35f - d) * 0.9f);
            } else {
                // Perspective: depth grows toward the horizon.
                float depth = (horizon - v) / horizon;          // 1 at the bottom, 0 at the horizon
                float halfRoad = 0.04f + 0.5f * depth;          // road half-width in u
                float off = std::fabs(u - 0.5f);
                c = Color::Lerp(groundFar, ground, depth);
                if (off < halfRoad) {
                    c = asphalt;
                    // The reciprocal crowds the dashes toward the horizon: z is about 0.95 at the
                    // bottom and 20 at depth 0, where the 0.05 keeps the division finite.
                    float z = 1.0f / (depth + 0.05f);            // distance along the road
                    if (off < halfRoad * 0.03f && std::fmod(z, 2.0f) < 1.0f) c = paint;
                } else if (off < halfRoad * 1.08f) {
                    float z = 1.0f / (depth + 0.05f);
                    c = std::fmod(z * 2.0f, 2.0f) < 1.0f ? kerbA : kerbB;
                }
            }
            // y counts from the bottom but the buffer starts with the top row, so y = 0 lands in
            // row 539.
            size_t i = static_cast<size_t>(((h - 1 - y) * w + x) * 4);
            px[i] = static_cast<std::uint8_t>(Mathf::Clamp01(c.r) * 255);
            px[i + 1] = static_cast<std::uint8_t>(Mathf::Clamp01(c.g) * 255);
            px[i + 2] = static_cast<std::uint8_t>(Mathf::Clamp01(c.b) * 255);
            px[i + 3] = 255;
        }
    }
    auto t = std::make_shared<UiTexture>(w, h, 4, std::move(px));
    cache = t;
    return t;
}

}  // namespace dravenna
