#pragma once
// Pixels for UI images and the font atlas, kept on the CPU (so headless runs and tests work) and
// uploaded to GL the first time they are drawn. `border` marks the edges that stay unstretched
// when an image is drawn sliced (left, bottom, right, top, in texture pixels).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorin {

struct TextureBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class UiTexture {
public:
    // channels 4: RGBA; channels 1: coverage only (the font atlas), drawn as white with that alpha.
    UiTexture(int width, int height, int channels, std::vector<std::uint8_t> pixels);
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    // A texture kept only on the GPU makes its pixels again for a reader after the upload.
    const std::vector<std::uint8_t>& pixels() const;
    TextureBorder border;

    // For pictures only the GL reads (the font atlases, the HUD's dials): the pixels are dropped
    // once the GL has its copy. `remake` draws them again should anything need them later (a
    // window closed and another opened, a test reading them).
    void KeepOnlyOnGpu(std::function<std::vector<std::uint8_t>()> remake);

    // The GL texture, uploading it on first use; needs a current GL context.
    unsigned GlTexture() const;

    // A 1 x 1 white texture for plain coloured rectangles.
    static std::shared_ptr<UiTexture> White();
    // A white rounded rectangle with kRoundedRadius-pixel corners and matching borders, for
    // panels and buttons drawn sliced.
    static constexpr int kRoundedRadius = 32;
    static std::shared_ptr<UiTexture> RoundedRect();
    // A white disc (joystick knobs, round buttons, the steering wheel's hub).
    static std::shared_ptr<UiTexture> Circle();

private:
    int width_, height_, channels_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable unsigned gl_ = 0;
    mutable int gpuGeneration_ = -1;
    bool keepOnlyOnGpu_ = false;
    std::function<std::vector<std::uint8_t>()> remake_;
};

}  // namespace vorin
