/*
 * Keeps an RGBA8 image in CPU memory and brings its GPU copy up to date at the moment it is bound.
 * Pixel edits touch only pixels_; Bind compares a version counter, the applied filter level and
 * the GL context generation with those of the last upload, and redoes what is stale. Because the
 * pixels stay on the CPU, the texture can be rebuilt after its context is replaced. Bind and the
 * destructor make GL calls, so they need the context that owns the id to be current.
 */
#include "vorin/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/render/GpuContext.h"
#include "vorin/render/RenderQuality.h"

namespace vorin {

// Sizes below 1 become 1, so GetPixel's modulo never divides by zero and pixels_ is never empty at
// the start. Every byte begins at 255, which is opaque white.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 255) {}

Texture2D::~Texture2D() {
    // An id from an earlier context is skipped: in the current one the same number could name
    // another texture.
    if (id_ && GpuContext::Owns(gpuGeneration_)) glDeleteTextures(1, &id_);
}

void Texture2D::SetPixels32(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture '" + name + "': SetPixels32 got " + std::to_string(rgba.size()) + " bytes, wants " +
                   std::to_string(pixels_.size()) + ".");
        return;
    }
    pixels_ = std::move(rgba);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    p[0] = static_cast<std::uint8_t>(Mathf::Clamp01(c.r) * 255.0f + 0.5f);
    p[1] = static_cast<std::uint8_t>(Mathf::Clamp01(c.g) * 255.0f + 0.5f);
    p[2] = static_cast<std::uint8_t>(Mathf::Clamp01(c.b) * 255.0f + 0.5f);
    p[3] = static_cast<std::uint8_t>(Mathf::Clamp01(c.a) * 255.0f + 0.5f);
}

Color Texture2D::GetPixel(int x, int y) const {
    // C++ remainders keep the sign of the dividend, so the width is added before a second modulo:
    // with width 4, x = -1 gives -1, then 3, then 3.
    x = ((x % width_) + width_) % width_;
    y = ((y % height_) + height_) % height_;
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

namespace {

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

// The most anisotropy the GPU offers (1: none), asked once per GL context. A software rasteriser
// is left at none: it takes a minute a frame over the town with anisotropic lookups.
float MaxAnisotropy() {
    static int generation = -1;
    static float most = 1.0f;
    if (generation == GpuContext::generation()) return most;
    generation = GpuContext::generation();
    most = 1.0f;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") || std::strstr(renderer, "SwiftShader")))
        return most;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0) {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
            break;
        }
    }
    return most;
}

}  // namespace

void Texture2D::Bind() {
    if (!GpuContext::alive()) return;
    if (gpuGeneration_ != GpuContext::generation()) {
        glGenTextures(1, &id_);
        gpuGeneration_ = GpuContext::generation();
        // version_ starts at 1 and only grows, so 0 never matches it and a full upload follows for
        // the new texture name.
        uploadedVersion_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // The quality level's filtering applies to textures already on the GPU as well.
    const int filter = filterMode == FilterMode::Point ? -1 : RenderQuality::Current().textureFilter;
    if (uploadedVersion_ == version_ && filter == appliedFilter_) return;
    if (uploadedVersion_ != version_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Mipmaps are built from level 0, so this must follow glTexImage2D. Point filtering never
        // reads them.
        if (filterMode != FilterMode::Point) glGenerateMipmap(GL_TEXTURE_2D);
        uploadedVersion_ = version_;
    }
    if (filterMode == FilterMode::Point) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // A bilinear texture (or the lowest level) blends within the nearest mip level only.
        const bool trilinear = filterMode == FilterMode::Trilinear && filter >= 1;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (const float most = MaxAnisotropy(); most > 1.0f) {
            // The 1 is written out so that dropping to a lower quality undoes an earlier 4. At
            // level 2 a GPU limit of 16 gives 4, and a limit of 2 gives 2.
            const float wanted = filter >= 2 ? 4.0f : 1.0f;
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(wanted, most));
        }
    }
    appliedFilter_ = filter;
}

}  // namespace vorin
