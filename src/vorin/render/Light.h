#pragma once
// Light sources. The first enabled directional light is the sun (with the shadow map); point and
// spot lights (head and brake lights, lamps) light what is within their range, the nearest few
// to each camera per frame.
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"

namespace vorin {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    VORIN_COMPONENT(Light)
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // metres (point and spot)
    float spotAngle = 30.0f;  // full cone, degrees
    LightShadows shadows = LightShadows::Soft;  // the sun only
    float shadowStrength = 0.9f;  // 0..1, how much light a shadow takes away

    // The sun: the first enabled directional light on an active object (null: none).
    static Light* Sun();
};

}  // namespace vorin
