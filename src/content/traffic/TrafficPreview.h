#pragma once
// "TrafficPreview": the town with its traffic and no player: the simple cars on their loops and a
// police car going round the "Lane Right" loop in waypoint mode with its lights and siren on, seen
// by a camera that rides behind whichever car `follow` names (a path such as "Preview Police" or
// "Town Traffic/Traffic 3"). For looking at traffic and for screenshots.
#include <string>

#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

inline constexpr const char* kTrafficPreviewScene = "TrafficPreview";

class TrafficPreviewCamera final : public vorin::Component {
    VORIN_COMPONENT(TrafficPreviewCamera)
public:
    std::string follow = "Preview Police";
    float distance = 9.0f;  // m behind the car
    float height = 3.2f;    // m over it
    float side = 0.0f;      // m to its right (negative: left)
    bool ahead = false;     // in front of the car, looking back at it

    void LateUpdate() override;
    static void Reflect(vorin::TypeInfo& t);
};

void RegisterTrafficPreview();

}  // namespace dravenna
