/*
 * Thin wrappers that pass the StarterHatch design to the shared car builder and rest height
 * calculation.
 */
#include "content/vehicles/StarterHatch.h"

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/CarDesigns.h"

namespace dravenna {

void BuildStarterHatch(vorin::GameObject& root) {
    // Made on the first call, then reused.
    static const CarDesign design = cardesigns::StarterHatch();
    BuildCar(design, root);
}

float StarterHatchRestHeight() { return RestHeight(cardesigns::StarterHatch()); }

}  // namespace dravenna
