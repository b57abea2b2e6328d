/*
 * Owns a square depth texture with its framebuffer and works out the light matrix for rendering
 * into it. Ensure has to come before Fit, which divides the sphere's width by the size Ensure
 * stored, and before BindForWriting, which binds the framebuffer it made. Release deletes the GL
 * objects while a context is alive; Abandon only forgets their names, for use when the context has
 * gone.
 */
#include "vorin/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/render/GpuContext.h"

namespace vorin {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Abandon() {
    fbo_ = tex_ = 0;
    size_ = 0;
}

void ShadowMap::Release() {
    if (GpuContext::alive()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (tex_) glDeleteTextures(1, &tex_);
    }
    Abandon();
}

bool ShadowMap::Ensure(int size) {
    if (fbo_ && size == size_) return true;
    // A failed attempt also ends in Release, which zeroes the handles and the size, so the next
    // call starts over.
    Release();
    size_ = size;
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling yields a comparison result instead of a depth, so linear filtering blends the
    // outcomes of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The shadow map framebuffer is incomplete; shadows are off.");
        Release();
        return false;
    }
    return true;
}

void ShadowMap::Fit(Vector3 centre, float radius, Vector3 sunDir) {
    radius = std::max(radius, 1.0f);
    Vector3 dir = sunDir.normalized();
    // With a nearly vertical sun, up would be almost parallel to the view direction and leave the
    // roll undefined.
    Quaternion rot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // Snap the centre to texels in light space.
    texelWorld_ = 2.0f * radius / static_cast<float>(std::max(1, size_));
    Matrix4x4 lightRot = Matrix4x4::View(Vector3::zero(), rot);
    Vector3 lc = lightRot.MultiplyPoint3x4(centre);
    // With radius 64 and size 1024 a texel is 0.125 wide, so x = 10.3 becomes 82 * 0.125 = 10.25.
    // Depth is left alone because it does not move the texel grid.
    lc.x = std::floor(lc.x / texelWorld_) * texelWorld_;
    lc.y = std::floor(lc.y / texelWorld_) * texelWorld_;
    Vector3 snapped = lightRot.inverse().MultiplyPoint3x4(lc);
    // Pull the eye back far enough to catch casters outside the slice (tall buildings).
    float back = radius + 150.0f;
    Matrix4x4 view = Matrix4x4::View(snapped - dir * back, rot);
    // For radius 64 the eye sits 214 behind the centre and the far plane is at 278, so the sphere
    // fills depths 150 to 278.
    Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.5f, back + radius);
    viewProj_ = proj * view;
}

void ShadowMap::BindForWriting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

}  // namespace vorin
