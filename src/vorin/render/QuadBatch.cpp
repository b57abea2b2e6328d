/*
 * Draws quads held as one flat float array, through GL objects made on the first non-empty Draw.
 * The vertices are uploaded afresh each time, while the index buffer is kept and refilled only
 * when a batch has more quads than it covers. Release and Abandon both return to the empty state,
 * from which Draw can start again.
 */
#include "vorin/render/QuadBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "vorin/render/GpuContext.h"

namespace vorin {

QuadBatch::~QuadBatch() { Release(); }

void QuadBatch::Abandon() {
    // Makes no GL calls. Zeroing indexQuads_ matters as much as the names: otherwise a new index
    // buffer would count as already filled.
    vao_ = vbo_ = ibo_ = 0;
    indexQuads_ = 0;
}

void QuadBatch::Release() {
    if (GpuContext::alive()) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    Abandon();
}

int QuadBatch::Draw(const std::vector<float>& vertices) {
    // 36 floats are four vertices of nine, so 72 floats give 2 quads, 12 indices and a returned
    // count of 4.
    int quads = static_cast<int>(vertices.size() / 36);
    if (quads == 0) return 0;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = 9 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        glDisableVertexAttribArray(1);
        glVertexAttrib3f(1, 0, 1, 0);
    }
    glBindVertexArray(vao_);
    if (quads > indexQuads_) {
        // At least doubling keeps refills rare: growing from 10 quads to 11 makes room for 20.
        int n = std::max(quads, indexQuads_ * 2);
        std::vector<unsigned> idx;
        idx.reserve(static_cast<size_t>(n) * 6);
        for (unsigned q = 0; q < static_cast<unsigned>(n); ++q) {
            unsigned b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // The vertex array bound above records this binding, so later draws need not repeat it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                     GL_STATIC_DRAW);
        indexQuads_ = n;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    return quads * 2;
}

}  // namespace vorin
