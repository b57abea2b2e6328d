#include <gtest/gtest.h>

#include "vorin/core/Mathf.h"

using vorin::Mathf;

TEST(Mathf, RoundToIntHalvesToEven) {
    struct Case { float in; int out; } cases[] = {{10.5f, 10}, {11.5f, 12}, {-10.5f, -10}, {0.49f, 0}, {2.51f, 3}};
    for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}
