#include "vorin/ui/UiTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "vorin/render/GpuContext.h"
#include "vorin/render/Window.h"

namespace vorin {

UiTexture::UiTexture(int width, int height, int channels, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), channels_(channels), pixels_(std::move(pixels)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * channels_);
}

UiTexture::~UiTexture() {
    // Only a texture that was drawn owns a GL name, and only in the context it was made in.
    if (gl_ != 0 && Window::Current() && GpuContext::Owns(gpuGeneration_)) glDeleteTextures(1, &gl_);
}

void UiTexture::KeepOnlyOnGpu(std::function<std::vector<std::uint8_t>()> remake) {
    keepOnlyOnGpu_ = true;
    remake_ = std::move(remake);
    if (gl_ != 0 && GpuContext::Owns(gpuGeneration_)) std::vector<std::uint8_t>().swap(pixels_);
}

const std::vector<std::uint8_t>& UiTexture::pixels() const {
    const size_t size = static_cast<size_t>(width_) * height_ * channels_;
    if (pixels_.size() != size) {  // dropped after an earlier upload
        pixels_ = remake_ ? remake_() : std::vector<std::uint8_t>{};
        pixels_.resize(size);
    }
    return pixels_;
}

unsigned UiTexture::GlTexture() const {
    if (gl_ != 0 && gpuGeneration_ == GpuContext::generation()) return gl_;
    gl_ = 0;  // a name from a closed context means nothing now
    pixels();  // made again if an earlier upload dropped them
    gpuGeneration_ = GpuContext::generation();
    glGenTextures(1, &gl_);
    glBindTexture(GL_TEXTURE_2D, gl_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = channels_ == 1 ? GL_R8 : GL_RGBA8;
    const GLenum layout = channels_ == 1 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width_, height_, 0, layout, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (keepOnlyOnGpu_) std::vector<std::uint8_t>().swap(pixels_);  // the GL keeps its own copy
    return gl_;
}

namespace {

// White pixels whose alpha is the coverage of a shape given by its signed distance (pixels).
template <class Distance>
std::vector<std::uint8_t> Coverage(int w, int h, Distance distance) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            px[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return px;
}

}  // namespace

std::shared_ptr<UiTexture> UiTexture::White() {
    static std::shared_ptr<UiTexture> white =
        std::make_shared<UiTexture>(1, 1, 4, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

std::shared_ptr<UiTexture> UiTexture::RoundedRect() {
    static std::shared_ptr<UiTexture> tex = [] {
        constexpr int r = kRoundedRadius;
        constexpr int size = 2 * r + 2;  // two corners and a stretchable middle
        auto distance = [](float x, float y) {
            // Distance to a rounded square inset by the radius.
            const float cx = std::clamp(x, static_cast<float>(r), static_cast<float>(size - r));
            const float cy = std::clamp(y, static_cast<float>(r), static_cast<float>(size - r));
            return std::hypot(x - cx, y - cy) - static_cast<float>(r);
        };
        auto t = std::make_shared<UiTexture>(size, size, 4, Coverage(size, size, distance));
        t->border = {static_cast<float>(r), static_cast<float>(r), static_cast<float>(r), static_cast<float>(r)};
        return t;
    }();
    return tex;
}

std::shared_ptr<UiTexture> UiTexture::Circle() {
    static std::shared_ptr<UiTexture> tex = [] {
        constexpr int size = 128;
        auto distance = [](float x, float y) { return std::hypot(x - size * 0.5f, y - size * 0.5f) - size * 0.5f + 1.0f; };
        return std::make_shared<UiTexture>(size, size, 4, Coverage(size, size, distance));
    }();
    return tex;
}

}  // namespace vorin
