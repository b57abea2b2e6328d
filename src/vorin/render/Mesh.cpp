/*
 * Holds a mesh's arrays on the CPU and keeps a packed copy of them in GL buffers. Edits change the
 * arrays and call Touch; nothing reaches the GL until BindForDraw finds the uploaded version out
 * of date, packs the arrays and uploads them. GL names count only in the context generation they
 * were made in. A mesh kept only on the GPU gives up its arrays once they are packed or uploaded,
 * after which only its bounds, counts and buffers remain, unless new arrays are set.
 */
#include "vorin/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "vorin/core/Log.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/render/GpuContext.h"
#include "vorin/render/SharedCorners.h"

namespace vorin {

// Copies the CPU side only. Sharing the GL names would have both destructors delete the same
// buffers, so the copy makes its own when first drawn. Copying a mesh whose arrays were dropped
// gives bounds without geometry.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() {
    // Names from a closed context are forgotten without deletion, as the same numbers may belong
    // to other objects in the present one.
    if (GpuContext::Owns(gpuGeneration_)) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    // Context generations count up from 0, so -1 matches none and the next BindForDraw makes new
    // names.
    gpuGeneration_ = -1;
    uploadedVersion_ = 0;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}
// Indices outside the vertex array are skipped. Normals are left as they were;
// RecalculateNormalsAround can follow with the same list.
void Mesh::MoveVertices(std::span<const std::pair<int, Vector3>> moves) {
    for (const auto& [index, position] : moves)
        if (index >= 0 && static_cast<size_t>(index) < vertices_.size()) vertices_[static_cast<size_t>(index)] = position;
    // Needs every vertex, not just the moved ones: if the one that held the box out has moved
    // inwards, the box must shrink.
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

// Everything is checked before anything is stored, so on false the old triangles are still in
// place. The check uses the present vertex count, so SetVertices has to come first.
bool Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': the triangle list length is not a multiple of 3.");
        return false;
    }
    for (int i : t)
        if (i < 0 || i >= vertexCount()) {
            Log::Error("Mesh '" + name + "': a triangle index is outside the vertex array.");
            return false;
        }
    triangles_ = std::move(t);
    Touch();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

// A vertex shared by several faces gets their blended direction and shades smoothly; one that
// belongs to a single face, as after MakeFlatShaded, gets that face's normal.
void Mesh::RecalculateNormals() {
    // Summed into the normals' own array: a dented car part does this after every hit, and a
    // fresh array of its size is a fresh mapping from the system each time.
    std::vector<Vector3>& n = normals_;
    n.assign(vertices_.size(), Vector3());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Clockwise winding: (b - a) x (c - a) points out of the front face; its length is twice
        // the area, so bigger faces weigh more.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) v = v.normalized();
    Touch();
}

// A shortcut for flat-shaded meshes, where each vertex belongs to one triangle. Only the indices
// in the list are read; the positions must already be in place through MoveVertices. On false
// nothing has changed, and the caller has to use RecalculateNormals.
bool Mesh::RecalculateNormalsAround(std::span<const std::pair<int, Vector3>> moves) {
    const size_t n = vertices_.size();
    // These checks establish that triangle k uses exactly the vertices 3k, 3k + 1 and 3k + 2,
    // which the index arithmetic below depends on.
    if (triangles_.size() != n || n % 3 != 0 || normals_.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (triangles_[i] != static_cast<int>(i)) return false;
    // Each corner takes its one face's normal: zero plus the face, then normalised, the same
    // operations RecalculateNormals does for it.
    size_t last = n;
    for (const auto& move : moves) {
        if (move.first < 0 || static_cast<size_t>(move.first) >= n) continue;
        // First corner of the triangle that holds the vertex: 7 / 3 * 3 is 6, so corners 6, 7 and
        // 8 are redone.
        const size_t a = static_cast<size_t>(move.first) / 3 * 3;
        // Skips a face whose corners follow each other in the list. One that returns later is
        // computed again, with the same result.
        if (a == last) continue;
        last = a;
        const Vector3 face = Vector3::Cross(vertices_[a + 1] - vertices_[a], vertices_[a + 2] - vertices_[a]);
        for (size_t k = a; k < a + 3; ++k) {
            Vector3 sum = Vector3();
            sum += face;
            normals_[k] = sum.normalized();
        }
    }
    Touch();
    return true;
}

void Mesh::RecalculateBounds() {
    if (onGpuOnly_ && vertices_.empty()) return;  // the arrays are gone; the bounds stand
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Vector3::Min and Max by component, written out so the loop stays in registers.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo.x = std::min(lo.x, v.x), lo.y = std::min(lo.y, v.y), lo.z = std::min(lo.z, v.z);
        hi.x = std::max(hi.x, v.x), hi.y = std::max(hi.y, v.y), hi.z = std::max(hi.z, v.z);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Gives every triangle corner its own vertex, so a quad of 4 vertices and 6 indices ends with 6 of
// each. Existing normals are discarded. RecalculateNormals also marks the mesh as changed.
void Mesh::MakeFlatShaded() {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<int> tri;
    v.reserve(triangles_.size());
    // An optional array is carried over only if it has one entry per vertex; with any other length
    // it ends up empty.
    bool hasUv = uv_.size() == vertices_.size(), hasCol = colors_.size() == vertices_.size();
    for (size_t i = 0; i < triangles_.size(); ++i) {
        int src = triangles_[i];
        v.push_back(vertices_[src]);
        if (hasUv) uv.push_back(uv_[src]);
        if (hasCol) col.push_back(colors_[src]);
        tri.push_back(static_cast<int>(i));
    }
    vertices_ = std::move(v);
    uv_ = std::move(uv);
    colors_ = std::move(col);
    triangles_ = std::move(tri);
    RecalculateNormals();
    RecalculateBounds();
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m) {
    // Taken before any vertex is added: with 4 vertices present, index 2 of the other mesh becomes
    // 6.
    int base = vertexCount();
    size_t n = other.vertices_.size();
    // Keep optional arrays aligned with the vertices: fill what either side lacks.
    bool wantUv = !uv_.empty() || !other.uv_.empty();
    bool wantCol = !colors_.empty() || !other.colors_.empty();
    if (wantUv) uv_.resize(vertices_.size());
    if (wantCol) colors_.resize(vertices_.size(), Color::white());
    normals_.resize(vertices_.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before it is normalised, matching the flatter slope.
    Matrix4x4 normalM = m.inverse().transpose();
    for (size_t i = 0; i < n; ++i) {
        vertices_.push_back(m.MultiplyPoint3x4(other.vertices_[i]));
        normals_.push_back(i < other.normals_.size() ? normalM.MultiplyVector(other.normals_[i]).normalized()
                                                    : Vector3::up());
        if (wantUv) uv_.push_back(i < other.uv_.size() ? other.uv_[i] : Vector2());
        if (wantCol) colors_.push_back(i < other.colors_.size() ? other.colors_[i] : Color::white());
    }
    for (int t : other.triangles_) triangles_.push_back(base + t);
    RecalculateBounds();
    Touch();
}

void Mesh::Pack(std::vector<PackedVertex>& data, std::vector<unsigned>& indices) {
    // Interleaved, 28 bytes a vertex: position 3 floats, the normal packed 10:10:10:2, uv 2
    // floats, colour 4 bytes. The GL keeps its own copy of every buffer, so a compact vertex is
    // memory saved as well as bandwidth on a software rasteriser.
    auto snorm10 = [](float v) {
        // Scales to -511..511 and keeps the low ten bits in two's complement: 1 becomes 511 and -1
        // becomes 513. A value that is not finite becomes 0, since converting it would give no
        // usable integer.
        int q = static_cast<int>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 511.0f));
        return static_cast<std::uint32_t>(q) & 0x3FFu;
    };
    auto unorm8 = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f) * 255.0f));
    };
    data.assign(vertices_.size(), PackedVertex{});
    for (size_t i = 0; i < vertices_.size(); ++i) {
        PackedVertex& d = data[i];
        Vector3 p = vertices_[i];
        Vector3 nrm = i < normals_.size() ? normals_[i] : Vector3::up();
        Vector2 t = i < uv_.size() ? uv_[i] : Vector2();
        Color c = i < colors_.size() ? colors_[i] : Color::white();
        d.position[0] = p.x, d.position[1] = p.y, d.position[2] = p.z;
        // x takes the lowest ten bits, y the next and z the ones above, as GL_INT_2_10_10_10_REV
        // expects; the top two stay 0.
        d.normal = snorm10(nrm.x) | snorm10(nrm.y) << 10 | snorm10(nrm.z) << 20;
        d.uv[0] = t.x, d.uv[1] = t.y;
        d.color[0] = unorm8(c.r), d.color[1] = unorm8(c.g), d.color[2] = unorm8(c.b), d.color[3] = unorm8(c.a);
    }
    static_assert(sizeof(int) == sizeof(unsigned), "indices go up as they are");
    indices.assign(triangles_.begin(), triangles_.end());
    // Corner sharing is tried last, on the finished data, and only for meshes that are large
    // enough and need not keep their vertex order. The flag records whether it took place.
    flatOnGpu_ = !keepVertexOrder_ && static_cast<int>(vertices_.size()) >= kShareCornersFromVertices &&
                 ShareFlatCorners(data, indices);
}

// Swapping with an empty vector gives the memory back; clear() would keep the capacity.
void Mesh::DropArrays() {
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    std::vector<int>().swap(triangles_);
}

void Mesh::KeepOnlyOnGpu() {
    keepOnlyOnGpu_ = true;
    if (onGpuOnly_ || vertices_.empty()) return;  // already dropped, or nothing yet: the first upload drops
    gpuVertexCount_ = static_cast<int>(vertices_.size());
    gpuIndexCount_ = static_cast<int>(triangles_.size());
    onGpuOnly_ = true;
    // Packs only if the live context does not already hold this version. The packed copy then
    // waits in pending_ for the first draw, so this needs no GL context.
    if (uploadedVersion_ != version_ || !GpuContext::Owns(gpuGeneration_)) {
        pending_ = std::make_unique<Pending>();
        Pack(pending_->vertices, pending_->indices);
    }
    DropArrays();
}

size_t Mesh::pendingUploadBytes() const {
    if (!pending_) return 0;
    return pending_->vertices.size() * sizeof(PackedVertex) + pending_->indices.size() * sizeof(unsigned);
}

// Expects the mesh's vertex array object to be bound: it records the index buffer and the
// attribute layout, so later draws need only bind it again.
void Mesh::Upload(const std::vector<PackedVertex>& data, const std::vector<unsigned>& indices) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(PackedVertex)), data.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // The packed format requires four components; the shader's vec3 takes the first three,
    // normalised so that 511 reads as 1.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
}

// Leaves the vertex array bound and the buffers current when it returns true. On false there is
// nothing to draw with: no context is alive, or the arrays were dropped and their buffers belonged
// to an earlier one.
bool Mesh::BindForDraw() {
    if (!GpuContext::alive()) return false;
    // Arrays given after the mesh was packed replace what was waiting.
    if (pending_ && !vertices_.empty()) pending_.reset();
    // True on the first draw, after ReleaseGpu and after a change of context.
    if (gpuGeneration_ != GpuContext::generation()) {
        if (onGpuOnly_ && !pending_ && vertices_.empty()) {
            static bool warned = false;
            if (!warned) Log::Error("A mesh kept only on the GPU cannot be drawn in a new GL context: " + name);
            warned = true;
            return false;
        }
        vao_ = vbo_ = ibo_ = 0;  // names from a closed context
        uploadedVersion_ = 0;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        gpuGeneration_ = GpuContext::generation();
    }
    glBindVertexArray(vao_);
    if (pending_) {  // packed when it was built, drawn for the first time
        Upload(pending_->vertices, pending_->indices);
        pending_.reset();
        uploadedVersion_ = version_;
        return true;
    }
    // A mesh kept only on the GPU re-uploads only when it is given new arrays.
    if (uploadedVersion_ == version_ || (onGpuOnly_ && vertices_.empty())) return true;

    std::vector<PackedVertex> data;
    std::vector<unsigned> indices;
    Pack(data, indices);
    Upload(data, indices);
    uploadedVersion_ = version_;
    if (keepOnlyOnGpu_) {
        // The counts have to be read before DropArrays empties the arrays.
        gpuVertexCount_ = static_cast<int>(vertices_.size());
        gpuIndexCount_ = static_cast<int>(triangles_.size());
        onGpuOnly_ = true;
        DropArrays();
    }
    return true;
}

}  // namespace vorin
