/*
 * Converts colours between hex text, HSV and RGBA floats, and blends and prints them. The
 * functions keep no state between calls. Hue is a fraction of a full turn both ways, so RGBToHSV
 * output can feed HSVToRGB, but alpha is dropped and comes back as 1.
 */
#include "vorin/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vorin/core/Mathf.h"

namespace vorin {

Color Color::FromHex(const std::string& hex) {
    std::string s = hex;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return {1, 0, 1, 1};
    // Six digits leave alpha at 255: "#FF8000" fills 255, 128, 0 and stays opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        if (std::sscanf(s.substr(i * 2, 2).c_str(), "%2x", &byte) != 1) return {1, 0, 1, 1};
        v[i] = byte;
    }
    return FromBytes(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                     static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3]));
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (!hdr) v = Mathf::Clamp01(v);
    if (s == 0.0f) return {v, v, v, 1};
    if (v == 0.0f) return {0, 0, 0, 1};
    // Whole turns drop out, so hue 1.25 equals 0.25. Hue 0.5 at full s and v gives sector 3 with p
    // 0 and q 1: cyan.
    float hh = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(hh));
    float f = hh - sector;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    // A grey has d of zero, so it must leave before the divisions below.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2 + (c.b - c.r) / d;
    else h = 4 + (c.r - c.g) / d;
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives about -0.083, wrapped to 0.917.
    if (h < 0) h += 1.0f;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string ToString(Color c) {
    char buf[96];
    // Text too long for the buffer is cut, not overrun.
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace vorin
