#include "content/vehicles/CarViewpoints.h"

#include <algorithm>

#include "vorin/core/Quaternion.h"

namespace dravenna {
using namespace vorin;

namespace {

float RoofHeight(const CarBodyDesign& body) {
    float top = body.hoodY;
    for (const Vector2& p : body.cabin) top = std::max(top, p.y);
    for (const Vector2& p : body.profile) top = std::max(top, p.y);
    return top;
}

}  // namespace

CarViewpoints MakeCarViewpoints(const CarDesign& design) {
    const CarBodyDesign& b = design.body;
    const float roof = RoofHeight(b);
    const float side = b.width * 0.5f;
    const float length = b.frontZ - b.rearZ;
    const float middleZ = 0.5f * (b.frontZ + b.rearZ);
    const Vector3 centre{0.0f, 0.45f * roof, middleZ};

    struct View {
        Vector3 at;
        Vector3 lookAt;
    };
    // Further out for longer cars, so the whole car stays in the picture.
    const float reach = 1.0f + 0.45f * length;
    const View views[] = {
        {{side + reach, 0.55f, b.frontZ + reach}, centre},                              // front three-quarter, low
        {{-(side + reach), roof + 0.6f, b.rearZ - reach}, centre},                      // rear three-quarter, high
        {{side + 2.2f * reach, 0.7f, middleZ}, centre},                                 // side profile
        {{0.0f, 0.25f, b.frontZ + 1.4f * reach}, {0.0f, 0.35f * roof, middleZ}},        // nose on, at bumper height
        {{0.0f, roof + 2.2f, b.rearZ - 1.6f * reach}, {0.0f, 0.3f * roof, b.frontZ}},   // chasing from above
        {{side + 1.1f, 0.25f, design.wheels.frontAxleZ + 1.5f},                         // front wheel close up
         {side, 0.0f, design.wheels.frontAxleZ}},
    };
    CarViewpoints out;
    for (const View& v : views) {
        out.photoPositions.push_back(v.at);
        out.photoRotations.push_back(Quaternion::LookRotation(v.lookAt - v.at).eulerAngles());
    }
    out.cinematicHeight = std::max(0.9f, 0.9f * roof);
    return out;
}

}  // namespace dravenna
