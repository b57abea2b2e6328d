#pragma once
// Fewer vertices for flat-shaded meshes on the GPU. The low-poly look gives every triangle three
// vertices of its own so each face carries its normal; a software rasteriser shades every one of
// them on the thread that issues the draws. With the normal read from one corner per triangle
// (GLSL `flat`, taken from the last corner), the other two corners may be any vertex at the same
// place with the same uv and colour, so neighbouring faces share them.
#include <cstdint>
#include <vector>

namespace vorin {

// One vertex as the renderer uploads it (28 bytes).
struct PackedVertex {
    float position[3];
    std::uint32_t normal;  // 10:10:10:2 signed
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 28, "vertex layout");

// When every triangle's three corners carry the same normal, rewrites `vertices` and `indices` so
// that each triangle's last corner carries its normal, corners at the same place with the same
// uv and colour are shared, and the winding is kept (corners are rotated, never swapped). Returns
// false and leaves both untouched when some triangle is not flat (smooth-shaded meshes) or an
// index is out of range.
bool ShareFlatCorners(std::vector<PackedVertex>& vertices, std::vector<unsigned>& indices);

}  // namespace vorin
