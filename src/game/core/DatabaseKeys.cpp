/*
 * Builds the per-car keys of the player database by joining fixed text, sometimes an option
 * number, and the car's index in decimal.
 */
#include "game/core/DatabaseKeys.h"

namespace dravenna::keys {

std::string LockVehicle(int vehicle) { return "Lock Vehicle " + std::to_string(vehicle); }

// A position outside 0 to 15 gives an empty key, so the name table is not read out of bounds.
// Position 8 with car 2 gives "Height Vehicle 2".
std::string ModificationKey(int position, int vehicle) {
    if (position < 0 || position >= kModificationCount) return {};
    return std::string(kModificationNames[static_cast<size_t>(position)]) + " Vehicle " + std::to_string(vehicle);
}

std::string ModificationKey(Modification m, int vehicle) { return ModificationKey(static_cast<int>(m), vehicle); }

std::string HueColorVehicle(int vehicle) { return "Hue Color Vehicle " + std::to_string(vehicle); }
std::string SaturationColorVehicle(int vehicle) { return "Saturation Color Vehicle " + std::to_string(vehicle); }
std::string ValueColorVehicle(int vehicle) { return "Value Color Vehicle " + std::to_string(vehicle); }

// Just the type is range-checked; the option goes into the key as given. Type 5, option 3, car 2
// gives "Lock Hoods 3 Vehicle 2".
std::string OptionLock(int type, int option, int vehicle) {
    if (type < 0 || type >= kOptionTypeCount) return {};
    return "Lock " + std::string(kOptionTypeNames[static_cast<size_t>(type)]) + " " + std::to_string(option) +
           " Vehicle " + std::to_string(vehicle);
}

std::string TemplateFlag(const std::string& prefix, int vehicle) { return prefix + std::to_string(vehicle); }

}  // namespace dravenna::keys
