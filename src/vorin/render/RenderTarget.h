#pragma once
// An offscreen framebuffer: colour + depth. With samples > 0 both are multisampled renderbuffers
// (resolve with BlitTo into a single-sampled target); otherwise the colour is a texture the post
// pass can sample.
namespace vorin {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changed. False if incomplete.
    bool Ensure(int width, int height, int samples, bool withDepth = true);
    void Bind() const;
    // Resolves or copies the colour into `dest` (same size).
    void BlitTo(const RenderTarget& dest) const;
    void Release();
    void Abandon();  // forget names of a closed context

    unsigned framebuffer() const { return fbo_; }
    unsigned colorTexture() const { return colorTex_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    unsigned fbo_ = 0, colorTex_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool depth_ = true;
};

}  // namespace vorin
