#pragma once
// Registers the vehicle templates, in catalogue order.
namespace dravenna {

void RegisterVehicleContent();

}  // namespace dravenna
