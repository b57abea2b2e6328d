#pragma once
// Lets the preview scene show the modification parts: `variant` switches every car to that hood,
// roof and spoiler variant, `wheelModel` fits that wheel model to every wheel (-1 leaves the
// cars as built). Scripts write the fields to take screenshots of the options.
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ShowroomParts final : public vorin::Component {
    VORIN_COMPONENT(ShowroomParts)
public:
    std::vector<vorin::Ref<vorin::GameObject>> cars;
    int variant = -1;
    int wheelModel = -1;

    void Update() override;

    static void Reflect(vorin::TypeInfo& t);

private:
    int shownVariant_ = -1;
    int shownWheelModel_ = -1;
};

}  // namespace dravenna
