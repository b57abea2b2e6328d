#pragma once
// The UI geometry of one frame: coloured, textured triangles in screen pixels, split into draw
// commands by texture. Widgets fill it on the CPU; the renderer only uploads and draws it, so the
// geometry can be checked without a GL context.
#include <cstdint>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"

namespace vorin {

class UiTexture;

struct UiVertex {
    float x, y;   // screen pixels, origin bottom-left
    float u, v;   // texture coordinates, v = 0 at the texture's first row
    std::uint32_t rgba;  // straight-alpha colour, byte order r g b a
};

struct UiDrawCommand {
    const UiTexture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiMesh {
public:
    // Following triangles sample this texture (a new command when it changes).
    void SetTexture(const UiTexture* texture);
    // A quad from corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 pos[4], const Vector2 uv[4], Color color);
    void AddTriangle(const Vector2 pos[3], const Vector2 uv[3], Color color);
    void Clear();

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    int quadCount() const { return static_cast<int>(indices_.size() / 6); }

    static std::uint32_t PackColor(Color c);

private:
    void AddIndices(std::initializer_list<std::uint32_t> rel, std::uint32_t base);
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    const UiTexture* texture_ = nullptr;
};

}  // namespace vorin
