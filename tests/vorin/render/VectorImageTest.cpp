/*
 * Checks a drawing built from shapes on a square canvas and given out either as RGBA pixels or as
 * SVG text. Each test adds its shapes in paint order, renders them and reads the result back, the
 * pixel tests through two small helpers. The expected values come from geometry and paint colours,
 * not from stored pictures. No state is shared, since each test builds its own image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vorin/render/VectorImage.h"

using namespace vorin;

namespace {

// Sums coverage in whole pixels from the fourth byte of each: an alpha of 255 counts 1 and an
// alpha of 51 counts 0.2.
double AlphaSum(const std::vector<std::uint8_t>& px) {
    double sum = 0;
    for (std::size_t i = 3; i < px.size(); i += 4) sum += px[i] / 255.0;
    return sum;
}

// The pointer goes into px, so px must outlive it; x and y must be below size.
const std::uint8_t* Pixel(const std::vector<std::uint8_t>& px, int size, int x, int y) {
    return &px[(static_cast<std::size_t>(y) * size + x) * 4];
}

}  // namespace

TEST(VectorImageTest, CoverageMatchesAreaWithSmoothEdgesAtEverySize) {
    VectorImage img(100);
    img.Circle({50, 50}, 40, Color::FromHex("#C0392B"));
    const double area = std::numbers::pi * 40 * 40;  // canvas units squared
    for (int size : {64, 100, 256}) {
        auto px = img.Rasterize(size);
        // Pixels per square canvas unit. At 256 px it is 6.5536, so a sum near 32942 comes back to
        // the area of about 5026.5.
        double scale = (size / 100.0) * (size / 100.0);
        EXPECT_NEAR(AlphaSum(px) / scale, area, area * 0.01) << size << " px";
        // Inside is the solid paint, outside nothing, and the rim is partly covered.
        const auto* centre = Pixel(px, size, size / 2, size / 2);
        EXPECT_EQ(centre[0], 0xC0);
        EXPECT_EQ(centre[3], 255);
        EXPECT_EQ(Pixel(px, size, 0, 0)[3], 0);
        int partial = 0;
        for (std::size_t i = 3; i < px.size(); i += 4) partial += px[i] > 0 && px[i] < 255;
        // The rim is 2 * pi * 0.4 * size long, about 2.5 pixels per unit of size, so smoothing
        // touches more than size pixels while a hard edge gives none.
        EXPECT_GT(partial, size) << "edges are not smoothed at " << size << " px";
    }
}

TEST(VectorImageTest, LaterShapesPaintOverAndClipToTheTile) {
    VectorImage img(100);
    img.RoundedRect(0, 0, 100, 100, 30, Color::FromHex("#8CC8F0"));
    img.ClipToFirst(true);
    img.Polygon({{0, 50}, {100, 50}, {100, 100}, {0, 100}}, Color::FromHex("#3A3D42"));
    img.Circle({50, 75}, 10, Color(1, 1, 1, 0.5f));
    auto px = img.Rasterize(100);
    // The rounded corner stays empty although the ground polygon covers it.
    EXPECT_EQ(Pixel(px, 100, 1, 98)[3], 0);
    EXPECT_EQ(Pixel(px, 100, 50, 20)[2], 0xF0);  // sky
    EXPECT_EQ(Pixel(px, 100, 50, 60)[0], 0x3A);  // ground over the sky
    // Half-transparent white over #3A3D42: halfway between the two.
    EXPECT_NEAR(Pixel(px, 100, 50, 75)[0], (0x3A + 255) / 2.0, 1.5);
    EXPECT_EQ(Pixel(px, 100, 50, 75)[3], 255);
}

TEST(VectorImageTest, GradientRunsFromTopToBottomColour) {
    VectorImage img(10);
    img.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {Color(0, 0, 1), Color(1, 0, 0), 0, 10});
    auto px = img.Rasterize(10, 1);
    EXPECT_NEAR(Pixel(px, 10, 5, 0)[2], 255 * 0.95, 1);  // sample at y = 0.5
    // Rows 9 and 5 are sampled at y = 9.5 and 5.5, which gives 95% and 55% of the bottom colour.
    EXPECT_NEAR(Pixel(px, 10, 5, 9)[0], 255 * 0.95, 1);
    EXPECT_NEAR(Pixel(px, 10, 5, 5)[0], 255 * 0.55, 1);
}

TEST(VectorImageTest, SvgHoldsTheSameShapesPaintsAndClip) {
    VectorImage img(256);
    img.RoundedRect(8, 8, 240, 240, 52, {Color::FromHex("#8CC8F0"), Color::FromHex("#F6E3C2"), 8, 150});
    img.ClipToFirst(true);
    img.Polygon({{0, 146}, {256, 146}, {256, 256}}, Color::FromHex("#6FA34B"));
    img.Circle({178, 96}, 32.5f, Color(1, 1, 1, 0.45f));
    std::string svg = img.Svg();
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"52\" fill=\"url(#paint0)\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("<stop offset=\"0\" stop-color=\"#8cc8f0\""), std::string::npos);
    EXPECT_NE(svg.find("<stop offset=\"1\" stop-color=\"#f6e3c2\""), std::string::npos);
    EXPECT_NE(svg.find("<clipPath id=\"tile\"><rect"), std::string::npos);
    EXPECT_NE(svg.find("<g clip-path=\"url(#tile)\">"), std::string::npos);
    EXPECT_NE(svg.find("points=\"0,146 256,146 256,256\" fill=\"#6fa34b\""), std::string::npos);
    EXPECT_NE(svg.find("<circle cx=\"178\" cy=\"96\" r=\"32.5\" fill=\"#ffffff\" fill-opacity=\"0.45\"/>"),
              std::string::npos);
    // The tile itself is outside the clipped group, which is closed before the document ends.
    EXPECT_LT(svg.find("<rect x=\"8\""), svg.find("<g clip-path"));
    // A missing </g> fails too, because rfind then returns npos, the largest value.
    EXPECT_LT(svg.rfind("</g>"), svg.find("</svg>"));
}

TEST(VectorImageTest, DegenerateShapesAreIgnored) {
    VectorImage img(10);
    img.Polygon({{0, 0}, {10, 0}}, Color::white());
    img.Circle({5, 5}, 0, Color::white());
    // Comparisons with NaN are false, so a plain "radius <= 0" test would let this circle in.
    img.Circle({5, 5}, std::nanf(""), Color::white());
    img.RoundedRect(0, 0, -1, 5, 1, Color::white());
    // Such shapes are turned away when added, not merely skipped when drawn.
    EXPECT_EQ(img.shapeCount(), 0u);
    EXPECT_EQ(AlphaSum(img.Rasterize(8)), 0);
}
