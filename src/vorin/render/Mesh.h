#pragma once
// Triangle mesh with per-vertex positions, normals, uvs and colours. The arrays are edited on the
// CPU (the damage code dents car bodies); every Set* bumps a version so the GPU copy re-uploads
// before the next draw. Triangles wind clockwise seen from the front, as the engine expects.
#include <cstdint>
#include <memory>
#include <string>
#include <span>
#include <utility>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/SharedCorners.h"

namespace vorin {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}
    ~Mesh();
    Mesh(const Mesh& other);             // copies the arrays, never the GPU buffers
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return onGpuOnly_ ? gpuVertexCount_ : static_cast<int>(vertices_.size()); }
    int triangleCount() const { return indexCount() / 3; }
    int indexCount() const { return onGpuOnly_ ? gpuIndexCount_ : static_cast<int>(triangles_.size()); }

    void SetVertices(std::vector<Vector3> v);
    // Moves the listed vertices (index, new position) in place and refreshes the bounds as
    // SetVertices does; for edits that touch a few vertices of a large mesh. Indices outside the
    // vertex array are skipped.
    void MoveVertices(std::span<const std::pair<int, Vector3>> moves);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Indices into the vertex array, three per triangle; out-of-range indices are refused (logged).
    bool SetTriangles(std::vector<int> t);
    void Clear();

    // Area-weighted average of the face normals at every vertex. Shared vertices smooth; split
    // vertices (flat-shaded meshes) keep their face's normal.
    void RecalculateNormals();
    // For a mesh whose triangles each own their three corners in order (a flat-shaded one): sets
    // the normals of the faces with a moved corner as RecalculateNormals would, leaving the rest,
    // and returns true. Any other mesh is left alone (false). The other normals must already be
    // what RecalculateNormals gave.
    bool RecalculateNormalsAround(std::span<const std::pair<int, Vector3>> moves);
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Gives every triangle its own three vertices so each face is lit flat (the low-poly look).
    void MakeFlatShaded();
    // Appends another mesh transformed by `m` (builders combine parts into one draw).
    void Append(const Mesh& other, const class Matrix4x4& m);

    std::uint64_t version() const { return version_; }
    // Where version() reads from, for a loop over many meshes to ask for it ahead of the reads.
    const void* versionAddress() const { return &version_; }

    // For geometry that never changes once built (the town's merged meshes): the arrays are
    // packed at once into what the first upload sends (28-byte vertices, corners shared as
    // below) and dropped, since the GL keeps its own copy after that upload; counts and bounds
    // stay. Parts of the town the camera has not looked at yet wait in that packed form. Such a
    // mesh cannot be edited, and draws nothing in a later GL context.
    void KeepOnlyOnGpu();
    bool onGpuOnly() const { return onGpuOnly_; }
    // Bytes of vertex and index data waiting for the first upload of a mesh kept only on the GPU.
    size_t pendingUploadBytes() const;

    // GPU side, for the renderer: uploads if the arrays changed since the last upload, then binds
    // the vertex array. Needs a live GL context. False: nothing to draw with (no context, or the
    // arrays were dropped in an earlier context).
    bool BindForDraw();

    // A flat-shaded mesh of at least this many vertices is uploaded with its corners shared
    // (SharedCorners.h): each triangle's normal then sits on its last corner only, and programs
    // drawing it must read the normal `flat`. Smaller meshes gain little and stay as they are,
    // so the renderer may light them at the vertices.
    static constexpr int kShareCornersFromVertices = 97;
    // True while the uploaded copy has its corners shared (known after the first BindForDraw).
    bool flatOnGpu() const { return flatOnGpu_; }
    // For meshes whose vertices other buffers follow one for one (skinning weights): the GPU
    // copy keeps every vertex in its place.
    void KeepVertexOrder() {
        if (keepVertexOrder_) return;
        keepVertexOrder_ = true;
        if (flatOnGpu_) Touch();
    }

private:
    void Touch() { ++version_; }
    void ReleaseGpu();
    // The arrays as the GL takes them; shares flat corners when this mesh may.
    void Pack(std::vector<PackedVertex>& vertices, std::vector<unsigned>& indices);
    void Upload(const std::vector<PackedVertex>& vertices, const std::vector<unsigned>& indices);
    void DropArrays();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;

    std::uint64_t uploadedVersion_ = 0;
    int gpuGeneration_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    bool keepOnlyOnGpu_ = false;
    bool onGpuOnly_ = false;  // the arrays are gone; the counts below stand for them
    bool keepVertexOrder_ = false;
    bool flatOnGpu_ = false;
    int gpuVertexCount_ = 0, gpuIndexCount_ = 0;
    // A mesh kept only on the GPU that has not been drawn yet: what its first upload sends.
    struct Pending {
        std::vector<PackedVertex> vertices;
        std::vector<unsigned> indices;
    };
    std::unique_ptr<Pending> pending_;
};

}  // namespace vorin
