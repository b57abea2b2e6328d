/*
 * Owns a framebuffer and its attachments, which Ensure rebuilds whenever the requested shape
 * differs from the stored one. A nonzero fbo_ marks a usable target, and either colorTex_ or
 * colorRb_ is filled, depending on the sample count. Release deletes the GL objects if the context
 * is alive, then calls Abandon to clear the names.
 */
#include "vorin/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include "vorin/core/Log.h"
#include "vorin/render/GpuContext.h"

namespace vorin {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Abandon() {
    fbo_ = colorTex_ = colorRb_ = depthRb_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

void RenderTarget::Release() {
    if (GpuContext::alive()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorTex_) glDeleteTextures(1, &colorTex_);
        if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    }
    Abandon();
}

bool RenderTarget::Ensure(int width, int height, int samples, bool withDepth) {
    // Returning here leaves the framebuffer binding alone, whereas a rebuild changes it, so
    // callers must Bind before drawing.
    if (fbo_ && width == width_ && height == height_ && samples == samples_ && withDepth == depth_) return true;
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    depth_ = withDepth;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
        glGenTextures(1, &colorTex_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has a single level, and GL's default minifying filter expects mipmaps, so
        // without this it would be incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // The depth buffer must have the same sample count as the colour, or the framebuffer is
        // incomplete.
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Offscreen target " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                   std::to_string(samples) + " samples is incomplete (status " + std::to_string(status) + ").");
        // Clears fbo_ too, so the next Ensure with the same arguments tries again instead of
        // returning true early.
        Release();
        return false;
    }
    return true;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void RenderTarget::BlitTo(const RenderTarget& dest) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest.fbo_);
    // Copies colour only; depth stays behind. Resolving a multisampled source requires equal
    // rectangles, hence the same-size rule.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, dest.width_, dest.height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves `dest` bound for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, dest.fbo_);
}

}  // namespace vorin
