#pragma once
// The vehicle catalogue: the template names by vehicle index. The garage and the driving scene
// list the same cars in this order, and the stored vehicle index points into it.
#include <string>
#include <vector>

#include "content/vehicles/CarDesign.h"

namespace dravenna {

const std::vector<std::string>& VehicleCatalogue();
// The design behind each entry of VehicleCatalogue(), same order.
const std::vector<CarDesign>& CatalogueDesigns();
// The design of a catalogue car by template name, null for a name not in the catalogue.
const CarDesign* FindCarDesign(const std::string& name);
// Registers every catalogue car as a template (safe to call again).
void RegisterCatalogue();

}  // namespace dravenna
