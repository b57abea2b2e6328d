#include <gtest/gtest.h>

#include "content/ui/GameIcon.h"

namespace {

// Mean colour of a square block, to compare sizes with each other.
std::array<double, 4> Mean(const std::vector<std::uint8_t>& px, int size, int x0, int y0, int w) {
    std::array<double, 4> m{};
    for (int y = y0; y < y0 + w; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 4; ++c) m[c] += px[(static_cast<std::size_t>(y) * size + x) * 4 + c];
    for (auto& v : m) v /= w * w;
    return m;
}

}  // namespace

TEST(GameIconTest, RoundedTileOpaqueInsideTransparentCornersSameAtEverySize) {
    auto icon = dravenna::GameIcon();
    auto big = icon.Rasterize(256);
    for (int size : {64, 128, 256}) {
        auto px = icon.Rasterize(size);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(size) * size * 4);
        // Corners outside the rounded tile are see-through; the whole middle is covered.
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(px[(static_cast<std::size_t>(y) * size + x) * 4 + 3], 0) << size << " px corner";
        for (int y = size / 8; y < size * 7 / 8; ++y)
            for (int x = size / 8; x < size * 7 / 8; ++x)
                ASSERT_EQ(px[(static_cast<std::size_t>(y) * size + x) * 4 + 3], 255) << size << " px at " << x << "," << y;
        // Each quarter of the small icons looks like the same quarter of the large one.
        int q = size / 2, k = 256 / size;
        for (auto [qx, qy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            auto small = Mean(px, size, qx * q, qy * q, q);
            auto ref = Mean(big, 256, qx * q * k, qy * q * k, q * k);
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(small[c], ref[c], 3.0) << size << " px quarter " << qx << qy;
        }
    }
}
