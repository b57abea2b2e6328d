#pragma once
// The preview scene's camera: a few fixed views of the town for screenshots, switched by name
// ("Chase" behind the spawn like the driving camera, "Overhead", "Pad", "Ramps", "Dirt", "Plaza").
// The overhead view pushes the fog out so the whole plan reads; the others use the town's fog.
#include <string>

#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class TownPreviewCamera : public vorin::Component {
    VORIN_COMPONENT(TownPreviewCamera)
public:
    std::string view = "Chase";

    void Start() override { SetView(view); }
    // Unknown names leave the camera where it is.
    void SetView(std::string name);
    // Shows or hides the parked car (to measure the town on its own).
    void ShowCar(bool show);
    // The last drawn frame's renderer counters, for measuring the town from a script.
    int drawCalls() const;
    int triangles() const;
    int shadowCasters() const;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
