#include "content/vehicles/StarterHatch.h"

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/CarSpecs.h"

namespace dravenna {

void BuildStarterHatch(vorin::GameObject& root) {
    static const CarSpec spec = carspecs::StarterHatch();
    BuildCar(spec, root);
}

float StarterHatchRestHeight() { return RestHeight(carspecs::StarterHatch()); }

}  // namespace dravenna
