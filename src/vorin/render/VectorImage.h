#pragma once
// A small vector picture (filled polygons, circles, rounded rectangles, vertical gradients) that
// can be rasterised to RGBA pixels at any size and written out as SVG, so a raster icon and its
// scalable version come from one drawing and always agree.
#include <cstdint>
#include <string>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"

namespace vorin {

class VectorImage {
public:
    // A square canvas of `size` units; x grows to the right, y downwards (as in SVG and images).
    explicit VectorImage(float size) : size_(size) {}

    // A fill that runs from `top` at y0 to `bottom` at y1 (solid when both are the same).
    struct Paint {
        Color top, bottom;
        float y0 = 0, y1 = 0;
        Paint(Color c) : top(c), bottom(c) {}  // NOLINT: a colour is a solid paint
        Paint(Color t, Color b, float from, float to) : top(t), bottom(b), y0(from), y1(to) {}
    };

    // Shapes are painted in the order added. With clipping on, later shapes show only inside the
    // first shape (the tile of an icon).
    void Polygon(std::vector<Vector2> corners, Paint paint);  // even-odd filled
    void Circle(Vector2 centre, float radius, Paint paint);
    void RoundedRect(float x, float y, float w, float h, float corner, Paint paint);
    void ClipToFirst(bool on) { clip_ = on; }

    float size() const { return size_; }
    std::size_t shapeCount() const { return shapes_.size(); }

    // Straight-alpha RGBA8 rows from the top, `pixels` square; each pixel averages
    // samples x samples points, so edges are smooth at every size.
    std::vector<std::uint8_t> Rasterize(int pixels, int samples = 4) const;
    std::string Svg() const;

private:
    enum class Kind { Polygon, Circle, RoundedRect };
    struct Shape {
        Kind kind;
        std::vector<Vector2> points;  // polygon corners
        float x = 0, y = 0, w = 0, h = 0, r = 0;  // circle: centre x, y and radius r; rect: all five
        Paint paint;
        bool clipped = false;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounds, to skip shapes quickly
    };
    bool Contains(const Shape& s, float px, float py) const;
    static Color ColorAt(const Paint& p, float py);

    float size_;
    bool clip_ = false;
    std::vector<Shape> shapes_;
};

}  // namespace vorin
