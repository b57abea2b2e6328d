/*
 * Appends vertices and indices to growing arrays and groups the indices into one draw command per
 * run of equal texture. SetTexture only records the texture; the command opens when triangles
 * arrive, so none stays empty. Clear also forgets the texture, which must then be set again.
 */
#include "vorin/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace vorin {

std::uint32_t UiMesh::PackColor(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Red is the lowest byte: opaque red packs to 0xFF0000FF.
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiMesh::SetTexture(const UiTexture* texture) { texture_ = texture; }

void UiMesh::AddIndices(std::initializer_list<std::uint32_t> rel, std::uint32_t base) {
    // Only the last command is compared, so textures A, B, A give three commands and the drawing
    // order is kept.
    if (commands_.empty() || commands_.back().texture != texture_) {
        commands_.push_back({texture_, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    for (std::uint32_t i : rel) indices_.push_back(base + i);
    commands_.back().indexCount += static_cast<std::uint32_t>(rel.size());
}

void UiMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t rgba = PackColor(color);
    for (int i = 0; i < 4; ++i) vertices_.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, rgba});
    AddIndices({0, 1, 2, 0, 2, 3}, base);
}

void UiMesh::AddTriangle(const Vector2 pos[3], const Vector2 uv[3], Color color) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t rgba = PackColor(color);
    for (int i = 0; i < 3; ++i) vertices_.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, rgba});
    AddIndices({0, 1, 2}, base);
}

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_ = nullptr;
}

}  // namespace vorin
