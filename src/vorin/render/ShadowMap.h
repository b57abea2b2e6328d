#pragma once
// The sun's depth map: an orthographic view along the sun's direction fitted around the part of
// the camera's view within the shadow distance, snapped to whole texels so edges don't crawl as
// the camera moves.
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

    // Fits the light's view-projection. `sunDir` points from the sun into the scene.
    void Fit(Vector3 cameraPos, Vector3 cameraForward, float fovY, float aspect, float nearClip, float distance,
             Vector3 sunDir);
    void BindForWriting() const;
    unsigned texture() const { return tex_; }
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
