/*
 * Entry point that registers the catalogue cars first and the trailer template second.
 */
#include "content/vehicles/VehicleContent.h"

#include "content/vehicles/Catalogue.h"
#include "content/vehicles/TrailerBuilder.h"

namespace dravenna {

void RegisterVehicleContent() {
    RegisterCatalogue();
    RegisterTrailers();
}

}  // namespace dravenna
