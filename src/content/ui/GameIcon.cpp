#include "content/ui/GameIcon.h"

#include <cmath>

namespace dravenna {
using vorin::Color;
using vorin::Vector2;
using vorin::VectorImage;

namespace {

Color Hex(const char* hex, float alpha = 1) {
    Color c = Color::FromHex(hex);
    c.a = alpha;
    return c;
}

// The car is drawn in its own frame (origin at the middle of its side, x forwards, y down) and
// placed nose-up, as if it is kicking out of a slide.
struct CarFrame {
    Vector2 origin;
    float angle;  // radians, negative lifts the nose
    Vector2 operator()(float x, float y) const {
        float c = std::cos(angle), s = std::sin(angle);
        return {origin.x + x * c - y * s, origin.y + x * s + y * c};
    }
    std::vector<Vector2> Map(std::initializer_list<Vector2> local) const {
        std::vector<Vector2> out;
        for (auto p : local) out.push_back((*this)(p.x, p.y));
        return out;
    }
};

}  // namespace

VectorImage GameIcon() {
    VectorImage icon(256);
    // Tile: the sky gradient of the town's golden hour.
    icon.RoundedRect(8, 8, 240, 240, 52, {Hex("#8CC8F0"), Hex("#F6E3C2"), 8, 150});
    icon.ClipToFirst(true);

    // Low sun with a soft halo, and far hills melting into the horizon colour.
    icon.Circle({178, 96}, 50, Hex("#FFE9B8", 0.45f));
    icon.Circle({178, 96}, 32, Hex("#FFC76E"));
    icon.Polygon({{0, 150}, {0, 128}, {40, 112}, {78, 130}, {120, 116}, {160, 134}, {210, 120}, {256, 136}, {256, 150}},
                 Hex("#9CC9B4"));
    // Pastel town blocks on the skyline.
    icon.Polygon({{30, 150}, {30, 122}, {52, 122}, {52, 150}}, Hex("#E8D5B0"));
    icon.Polygon({{56, 150}, {56, 110}, {74, 110}, {74, 150}}, Hex("#C9694A"));
    icon.Polygon({{196, 150}, {196, 118}, {222, 118}, {222, 150}}, Hex("#6C7A89"));

    // Grass, kerb and the road.
    icon.Polygon({{0, 146}, {256, 146}, {256, 256}, {0, 256}}, Hex("#6FA34B"));
    icon.Polygon({{0, 168}, {256, 160}, {256, 256}, {0, 256}}, Hex("#3A3D42"));
    for (int i = 0; i < 9; ++i) {
        float x0 = i * 32.0f, x1 = x0 + 32;
        float y0 = 168 - x0 / 32, y1 = 168 - x1 / 32;
        icon.Polygon({{x0, y0 - 7}, {x1, y1 - 7}, {x1, y1}, {x0, y0}}, Hex(i % 2 ? "#C0392B" : "#D8D8D8"));
    }
    for (int i = 0; i < 5; ++i) {
        float x0 = 8 + i * 60.0f;
        icon.Polygon({{x0, 236}, {x0 + 34, 235}, {x0 + 34, 241}, {x0, 242}}, Hex("#F2F2EE"));
    }

    CarFrame car{{124, 196}, -0.10f};

    // Skid marks from the rear wheel, then the smoke it leaves behind.
    icon.Polygon({{0, 222}, {60, 214}, {84, 212}, {84, 218}, {60, 220}, {0, 229}}, Hex("#202226", 0.85f));
    icon.Circle({52, 196}, 26, Hex("#ECECEC", 0.80f));
    icon.Circle({24, 184}, 22, Hex("#F4F4F4", 0.70f));
    icon.Circle({70, 178}, 18, Hex("#FAFAFA", 0.75f));

    // Body, darker sill, glass, pillar, lamps, wheels.
    icon.Polygon(car.Map({{-78, 12}, {-80, -6}, {-68, -16}, {-34, -18}, {-16, -40}, {22, -40}, {44, -18},
                          {74, -12}, {82, 0}, {80, 12}}),
                 {Hex("#F0553D"), Hex("#C0392B"), 150, 210});
    icon.Polygon(car.Map({{-78, 4}, {80, 4}, {80, 12}, {-78, 12}}), Hex("#8E2A20"));
    icon.Polygon(car.Map({{-26, -20}, {-12, -35}, {18, -35}, {35, -20}}), Hex("#2E4A62"));
    icon.Polygon(car.Map({{2, -36}, {7, -36}, {9, -19}, {4, -19}}), Hex("#D9472F"));
    icon.Polygon(car.Map({{-14, -33}, {-4, -33}, {-14, -22}, {-20, -22}}), Hex("#8FB8D8", 0.55f));
    icon.Polygon(car.Map({{68, -10}, {81, -5}, {81, -1}, {68, -4}}), Hex("#FFF1D6"));
    icon.Polygon(car.Map({{-80, -5}, {-70, -10}, {-70, -4}, {-80, -1}}), Hex("#FF4C4C"));
    for (float wx : {-46.0f, 48.0f}) {
        Vector2 c = car(wx, 12);
        icon.Circle(c, 17, Hex("#2B2E33"));
        icon.Circle(c, 9, Hex("#C8CDD2"));
        icon.Circle(c, 3.5f, Hex("#6C7A89"));
    }
    return icon;
}

}  // namespace dravenna
