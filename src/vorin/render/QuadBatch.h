#pragma once
// A streamed vertex buffer of quads (position 3, uv 2, colour 4 floats per vertex, four vertices
// per quad) for particles and skidmarks: one upload and one draw per batch.
#include <vector>

namespace vorin {

class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Uploads `vertices` (9 floats each) and draws them as quads; returns the triangle count.
    int Draw(const std::vector<float>& vertices);
    void Release();
    void Abandon();

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexQuads_ = 0;
};

}  // namespace vorin
