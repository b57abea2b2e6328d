#pragma once
// The paint patterns the garage sells, as procedural textures. They are drawn in light and dark
// greys so the car's body colour shows through: the material colour multiplies them.
#include <memory>
#include <vector>

#include "vorin/render/Texture2D.h"

namespace dravenna {

inline constexpr int kPaintPatternCount = 8;  // plain + seven patterns

// Index 0 is plain (no texture, the car's own look); then stripes, checks, camouflage, flames,
// carbon weave, number roundel, splatter. Made once and shared.
const std::vector<std::shared_ptr<vorin::Texture2D>>& PaintPatterns();
// Display names in the same order ("Plain", "Stripes", ...).
const char* PaintPatternName(int index);

}  // namespace dravenna
