#include "content/vehicles/VehicleContent.h"

#include "content/vehicles/Catalogue.h"

namespace dravenna {

void RegisterVehicleContent() { RegisterCatalogue(); }

}  // namespace dravenna
