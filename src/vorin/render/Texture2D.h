#pragma once
// An RGBA8 image on the CPU with a GPU copy made on demand. Edit pixels, then Apply() to upload.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorin/core/Color.h"

namespace vorin {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Trilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows bottom to top, 4 bytes per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void SetPixels32(std::vector<std::uint8_t> rgba);  // must be width * height * 4 bytes
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;  // wraps out-of-range coordinates
    // Marks the pixels for upload (also picks up filter and wrap changes).
    void Apply() { ++version_; }

    // Renderer side: uploads if needed and binds to the active texture unit.
    void Bind();

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1, uploadedVersion_ = 0;
    int appliedFilter_ = -2;  // the quality level's filtering set on the GPU texture (-1 point)
    int gpuGeneration_ = -1;
    unsigned id_ = 0;
};

}  // namespace vorin
