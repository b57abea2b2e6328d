// Wheel models cast the sun's shadow through one plain outline per size, which must cover every
// model's shape at a fraction of its triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "content/vehicles/WheelModels.h"
#include "vorin/core/GameObject.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna {
namespace {
using namespace vorin;

TEST(WheelModels, OneOutlineCastsForEveryModelAndCoversItsShape) {
    struct Size {
        float radius, width;
    };
    for (const Size size : {Size{0.33f, 0.22f}, Size{0.42f, 0.30f}}) {
        const auto outline = WheelShadowMesh(size.radius, size.width);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(WheelShadowMesh(size.radius, size.width), outline);  // shared
        for (int model = 0; model < kWheelModelCount; ++model) {
            SCOPED_TRACE(WheelModelName(model));
            const auto mesh = WheelModelMesh(model, size.radius, size.width);
            const Bounds& in = mesh->bounds();
            const Bounds& out = outline->bounds();
            const float slack = 0.002f;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(out.min()[axis], in.min()[axis] + slack) << axis;
                EXPECT_GE(out.max()[axis], in.max()[axis] - slack) << axis;
            }
            // Reaching past the model's face by no more than the spokes stand out.
            EXPECT_LE(out.max().x, in.max().x + 0.03f);
            EXPECT_LE(outline->triangleCount() * 3, mesh->triangleCount());
            // The far stand-in: the same wheel within a few millimetres, at most two thirds of
            // the triangles.
            const auto far = WheelModelFarMesh(model, size.radius, size.width);
            EXPECT_EQ(WheelModelFarMesh(model, size.radius, size.width), far);
            EXPECT_LE(far->triangleCount() * 3, mesh->triangleCount() * 2);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::fabs(far->bounds().min()[axis] - in.min()[axis]), 0.01f) << axis;
                EXPECT_LE(std::fabs(far->bounds().max()[axis] - in.max()[axis]), 0.01f) << axis;
            }
            GameObject* wheel = AddWheelModel(nullptr, "Wheel", model, size.radius, size.width, model % 2 == 0);
            EXPECT_EQ(wheel->GetComponent<MeshRenderer>()->shadowMesh, outline);
        }
    }
}

}  // namespace
}  // namespace dravenna
