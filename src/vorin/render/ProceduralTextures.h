#pragma once
// Textures drawn by code (no asset files): the patterns materials, particles and decals use.
#include <memory>

#include "vorin/core/Color.h"
#include "vorin/render/Texture2D.h"

namespace vorin {

struct ProceduralTextures {
    static std::shared_ptr<Texture2D> Solid(Color c);
    // `cells` squares per side.
    static std::shared_ptr<Texture2D> Checker(int size, int cells, Color a, Color b);
    // Diagonal-free stripes along v: `count` stripe pairs, `fill` 0..1 of each pair in colour a.
    static std::shared_ptr<Texture2D> Stripes(int size, int count, float fill, Color a, Color b);
    // White centre fading to transparent at the rim (particles, glows, decals); `hardness` 0..1.
    static std::shared_ptr<Texture2D> RadialGlow(int size, float hardness = 0.0f);
    // Value noise around `base` by +/- `amount` brightness (grass and asphalt grain); seeded.
    static std::shared_ptr<Texture2D> Noise(int size, Color base, float amount, unsigned seed = 1);
};

}  // namespace vorin
