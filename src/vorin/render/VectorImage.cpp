/*
 * Collects filled shapes in paint order and turns the same list into either RGBA pixels or SVG
 * text. The adding methods drop degenerate input, store a bounding box and fix the shape's clip
 * flag at the time of the call, so ClipToFirst affects only shapes added after it. Rasterize tests
 * sample points with Contains and blends the colours from ColorAt, while Svg writes one element
 * per shape and leaves blending to the viewer. Both use shapes_[0] as the clip tile.
 */
#include "vorin/render/VectorImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace vorin {
namespace {

// Alpha is left out, as Svg writes it in a separate opacity attribute. Clamping keeps each channel
// to two digits, so the text and its terminator just fill buf.
std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// Shortens two-decimal text. 1.50 becomes 1.5, and 2.00 ends as 2; the decimal point stops the
// loop, so 100.00 keeps the zeros before it. -0.001 prints as -0.00, shrinks to -0 and is returned
// as 0.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

void VectorImage::Polygon(std::vector<Vector2> corners, Paint paint) {
    if (corners.size() < 3) return;
    // The first shape is the tile itself, so it is never marked clipped, even with clipping
    // already on.
    Shape s{Kind::Polygon, std::move(corners), 0, 0, 0, 0, 0, paint, clip_ && !shapes_.empty()};
    s.minX = s.maxX = s.points[0].x;
    s.minY = s.maxY = s.points[0].y;
    for (const auto& p : s.points) {
        s.minX = std::min(s.minX, p.x), s.maxX = std::max(s.maxX, p.x);
        s.minY = std::min(s.minY, p.y), s.maxY = std::max(s.maxY, p.y);
    }
    shapes_.push_back(std::move(s));
}

void VectorImage::Circle(Vector2 centre, float radius, Paint paint) {
    // The negated test rejects NaN along with zero and negative radii.
    if (!(radius > 0)) return;
    Shape s{Kind::Circle, {}, centre.x, centre.y, 0, 0, radius, paint, clip_ && !shapes_.empty()};
    s.minX = centre.x - radius, s.maxX = centre.x + radius;
    s.minY = centre.y - radius, s.maxY = centre.y + radius;
    shapes_.push_back(std::move(s));
}

void VectorImage::RoundedRect(float x, float y, float w, float h, float corner, Paint paint) {
    if (!(w > 0) || !(h > 0)) return;
    // A corner may take at most half the shorter side: 10 x 4 with corner 5 gets 2. Contains
    // relies on this, because std::clamp needs a lower bound no greater than the upper one.
    corner = std::clamp(corner, 0.0f, std::min(w, h) / 2);
    Shape s{Kind::RoundedRect, {}, x, y, w, h, corner, paint, clip_ && !shapes_.empty()};
    s.minX = x, s.maxX = x + w, s.minY = y, s.maxY = y + h;
    shapes_.push_back(std::move(s));
}

bool VectorImage::Contains(const Shape& s, float px, float py) const {
    if (px < s.minX || px > s.maxX || py < s.minY || py > s.maxY) return false;
    switch (s.kind) {
    case Kind::Circle: {
        float dx = px - s.x, dy = py - s.y;
        return dx * dx + dy * dy <= s.r * s.r;
    }
    case Kind::RoundedRect: {
        // Distance from the inner rectangle the corners are rounded around.
        float cx = std::clamp(px, s.x + s.r, s.x + s.w - s.r);
        float cy = std::clamp(py, s.y + s.r, s.y + s.h - s.r);
        float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= s.r * s.r;
    }
    case Kind::Polygon: {
        bool inside = false;
        const auto& p = s.points;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // Even-odd test: count the edges that a ray towards +x crosses. An edge counts only if
            // its ends lie on different sides of py, which also rules out a zero divisor for
            // horizontal edges. In a square from 0 to 10, the point (4, 5) crosses only the edge
            // at x = 10, so inside flips once to true.
            if ((p[i].y > py) != (p[j].y > py) &&
                px < (p[j].x - p[i].x) * (py - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                inside = !inside;
        }
        return inside;
    }
    }
    return false;
}

Color VectorImage::ColorAt(const Paint& p, float py) {
    if (p.y1 == p.y0) return p.top;
    // Equal ends returned above, so the divisor is not zero. With y0 = 0 and y1 = 10, py = 2.5
    // mixes a quarter of the way to bottom; outside the range the nearer end colour holds.
    return Color::Lerp(p.top, p.bottom, std::clamp((py - p.y0) / (p.y1 - p.y0), 0.0f, 1.0f));
}

std::vector<std::uint8_t> VectorImage::Rasterize(int pixels, int samples) const {
    pixels = std::max(pixels, 1);
    samples = std::clamp(samples, 1, 16);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pixels) * pixels * 4);
    const float unit = size_ / pixels;
    for (int row = 0; row < pixels; ++row) {
        for (int col = 0; col < pixels; ++col) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied sum over the pixel's samples
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of a grid inside the pixel. On a 64-unit canvas
                    // drawn at 32 pixels, unit is 2, and with 4 samples the first lands at (0 +
                    // 0.5) / 4 * 2 = 0.25.
                    float px = (col + (sx + 0.5f) / samples) * unit;
                    float py = (row + (sy + 0.5f) / samples) * unit;
                    bool inTile = !shapes_.empty() && Contains(shapes_[0], px, py);
                    float cr = 0, cg = 0, cb = 0, ca = 0;
                    for (const Shape& s : shapes_) {
                        if (s.clipped && !inTile) continue;
                        if (!Contains(s, px, py)) continue;
                        Color c = ColorAt(s.paint, py);
                        float k = std::clamp(c.a, 0.0f, 1.0f);
                        // Source-over on premultiplied colour: half-transparent blue over opaque
                        // red leaves cr = 0.5, cb = 0.5, ca = 1.
                        cr = c.r * k + cr * (1 - k);
                        cg = c.g * k + cg * (1 - k);
                        cb = c.b * k + cb * (1 - k);
                        ca = k + ca * (1 - k);
                    }
                    r += cr, g += cg, b += cb, a += ca;
                }
            }
            const float n = static_cast<float>(samples * samples);
            r /= n, g /= n, b /= n, a /= n;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            std::uint8_t* px = &out[(static_cast<std::size_t>(row) * pixels + col) * 4];
            // Dividing by alpha returns to straight colour, so uncovered samples don't darken
            // edges. A pixel half covered by opaque red has r = 0.5 and a = 0.5, giving 255, 0, 0,
            // 128. An empty pixel skips the division and stays zero.
            px[0] = byte(a > 0 ? r / a : 0);
            px[1] = byte(a > 0 ? g / a : 0);
            px[2] = byte(a > 0 ? b / a : 0);
            px[3] = byte(a);
        }
    }
    return out;
}

std::string VectorImage::Svg() const {
    std::ostringstream defs, body;
    auto fill = [&](const Paint& p, std::size_t index) {
        std::string attrs;
        if (p.y1 != p.y0) {
            std::string id = "paint" + std::to_string(index);
            // userSpaceOnUse puts y0 and y1 in canvas units, as ColorAt reads them; the SVG
            // default would make them relative to the shape's box. The shape index keeps the ids
            // unique.
            defs << "    <linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
                 << Num(p.y0) << "\" x2=\"0\" y2=\"" << Num(p.y1) << "\">\n"
                 << "      <stop offset=\"0\" stop-color=\"" << Hex(p.top) << "\" stop-opacity=\"" << Num(p.top.a) << "\"/>\n"
                 << "      <stop offset=\"1\" stop-color=\"" << Hex(p.bottom) << "\" stop-opacity=\"" << Num(p.bottom.a)
                 << "\"/>\n    </linearGradient>\n";
            attrs = " fill=\"url(#" + id + ")\"";
        } else {
            attrs = " fill=\"" + Hex(p.top) + "\"";
            if (p.top.a < 1) attrs += " fill-opacity=\"" + Num(p.top.a) + "\"";
        }
        return attrs;
    };
    auto element = [&](const Shape& s, const std::string& attrs) {
        std::ostringstream e;
        switch (s.kind) {
        case Kind::Circle:
            e << "<circle cx=\"" << Num(s.x) << "\" cy=\"" << Num(s.y) << "\" r=\"" << Num(s.r) << "\"" << attrs << "/>";
            break;
        case Kind::RoundedRect:
            e << "<rect x=\"" << Num(s.x) << "\" y=\"" << Num(s.y) << "\" width=\"" << Num(s.w) << "\" height=\""
              << Num(s.h) << "\" rx=\"" << Num(s.r) << "\"" << attrs << "/>";
            break;
        case Kind::Polygon:
            e << "<polygon fill-rule=\"evenodd\" points=\"";
            for (std::size_t i = 0; i < s.points.size(); ++i)
                e << (i ? " " : "") << Num(s.points[i].x) << "," << Num(s.points[i].y);
            e << "\"" << attrs << "/>";
            break;
        }
        return e.str();
    };

    // Runs of clipped shapes go into one group clipped to the tile.
    bool inGroup = false;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        // Clip flags of no, yes, yes, no open the group before the second shape and close it
        // before the fourth. A run that reaches the last shape is closed after the loop.
        if (s.clipped && !inGroup) body << "  <g clip-path=\"url(#tile)\">\n";
        if (!s.clipped && inGroup) body << "  </g>\n";
        inGroup = s.clipped;
        body << (s.clipped ? "    " : "  ") << element(s, fill(s.paint, i)) << "\n";
    }
    if (inGroup) body << "  </g>\n";
    bool anyClipped = std::any_of(shapes_.begin(), shapes_.end(), [](const Shape& s) { return s.clipped; });
    if (anyClipped) defs << "    <clipPath id=\"tile\">" << element(shapes_[0], "") << "</clipPath>\n";

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(size_) << "\" height=\"" << Num(size_)
        << "\" viewBox=\"0 0 " << Num(size_) << " " << Num(size_) << "\">\n";
    if (!defs.str().empty()) svg << "  <defs>\n" << defs.str() << "  </defs>\n";
    svg << body.str() << "</svg>\n";
    return svg.str();
}

}  // namespace vorin
