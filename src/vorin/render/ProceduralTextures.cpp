/*
 * Computes each texture pixel by pixel from its arguments alone, so equal arguments give equal
 * pictures. Every function creates a new texture, writes all its pixels and calls Apply last,
 * before handing it to the caller.
 */
#include "vorin/render/ProceduralTextures.h"

#include <cmath>

#include "vorin/core/Mathf.h"

namespace vorin {

std::shared_ptr<Texture2D> ProceduralTextures::Solid(Color c) {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->name = "Solid";
    t->SetPixel(0, 0, c);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Checker(int size, int cells, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "Checker";
    // A fractional cell width spreads uneven divisions: 64 pixels in 3 cells give 21.33, so new
    // cells start at 22 and 43. The cell column plus row, odd or even, then picks the colour.
    float cell = static_cast<float>(size) / std::max(1, cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, ((static_cast<int>(x / cell) + static_cast<int>(y / cell)) & 1) ? b : a);
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Stripes(int size, int count, float fill, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "Stripes";
    for (int y = 0; y < size; ++y) {
        // Position within the current stripe pair: row 20 of 64 with 4 pairs gives 1.25, so 0.25.
        float f = std::fmod(static_cast<float>(y) * count / size, 1.0f);
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, f < fill ? a : b);
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::RadialGlow(int size, float hardness) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "RadialGlow";
    t->wrapMode = WrapMode::Clamp;
    // Staying below 1 keeps the divisor 1 - h from reaching zero.
    float h = Mathf::Clamp(hardness, 0.0f, 0.99f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Hardness 0.5 is opaque up to half the radius and at 0.5 by three quarters; the
            // corners, beyond radius 1, clamp to transparent.
            float a = Mathf::Clamp01((1.0f - r) / (1.0f - h));
            t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Noise(int size, Color base, float amount, unsigned seed) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "Noise";
    // Two octaves of hashed value noise on a wrapping lattice, so the texture tiles.
    auto hash = [seed](int x, int y) {
        // Unsigned arithmetic wraps by definition, so overflow here is harmless mixing.
        unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    auto octave = [&](float x, float y, int cells) {
        float fx = x * cells, fy = y * cells;
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        float tx = fx - ix, ty = fy - iy;
        // Smoothed weights flatten out at lattice points, which hides creases between cells.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        // The modulo joins the last cell to the first: with 8 cells, column 7 blends towards
        // column 0.
        auto v = [&](int i, int j) { return hash((ix + i) % cells, (iy + j) % cells); };
        return Mathf::LerpUnclamped(Mathf::LerpUnclamped(v(0, 0), v(1, 0), tx), Mathf::LerpUnclamped(v(0, 1), v(1, 1), tx),
                                    ty);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size, w = static_cast<float>(y) / size;
            float n = 0.65f * octave(u, w, 8) + 0.35f * octave(u, w, 32);
            // The octave weights sum to 1, so n stays within 0..1; an amount of 0.2 scales
            // brightness between 0.8 and 1.2.
            float k = 1.0f + (n - 0.5f) * 2.0f * amount;
            t->SetPixel(x, y, {base.r * k, base.g * k, base.b * k, base.a});
        }
    t->Apply();
    return t;
}

}  // namespace vorin
