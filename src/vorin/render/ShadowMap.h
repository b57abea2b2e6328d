#pragma once
// A sun's depth map: an orthographic view along the sun's direction fitted around a sphere,
// snapped to whole texels so edges don't crawl as the sphere moves.
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Vector.h"

namespace vorin {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Ensure(int size);
    void Release();
    void Abandon();

    // Fits the light's view-projection around a sphere, its centre snapped to whole texels.
    // `sunDir` points from the sun into the scene.
    void Fit(Vector3 centre, float radius, Vector3 sunDir);
    void BindForWriting() const;
    unsigned texture() const { return tex_; }
    unsigned framebuffer() const { return fbo_; }
    int size() const { return size_; }
    const Matrix4x4& viewProjection() const { return viewProj_; }
    float texelWorldSize() const { return texelWorld_; }

private:
    unsigned fbo_ = 0, tex_ = 0;
    int size_ = 0;
    Matrix4x4 viewProj_;
    float texelWorld_ = 0.05f;
};

}  // namespace vorin
