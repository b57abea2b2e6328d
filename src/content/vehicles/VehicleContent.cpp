#include "content/vehicles/VehicleContent.h"

#include "content/vehicles/StarterHatch.h"
#include "vorin/core/Template.h"

namespace dravenna {

void RegisterVehicleContent() {
    vorin::Templates::Register(kStarterHatchTemplate, [](vorin::GameObject& root) { BuildStarterHatch(root); });
}

}  // namespace dravenna
