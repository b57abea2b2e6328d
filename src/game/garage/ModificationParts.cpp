/*
 * Resolves a car's modifiable parts from fixed hierarchy paths and turns stored option floats into
 * list indices. DiscoverModificationParts looks paths up below the vehicle root with Find, and
 * Add, Children and Append sort the hits into nine lists. Order inside a variant list matters,
 * because ApplyVariant picks its entry by the index OptionIndex produces. Nothing is cached, so
 * each discovery searches the hierarchy again.
 */
#include "game/garage/ModificationParts.h"

#include <array>
#include <cmath>
#include <limits>

#include "vorin/core/Transform.h"

namespace dravenna {
using namespace vorin;

namespace {

// Where a car keeps each modifiable part, relative to its root.
constexpr std::array<const char*, 14> kPartPaths = {
    "ConfigurableJoints/Chassis/Vehicle/Car/Body",               // 0 body: paint and colour
    "Wheels Mesh/WheelMeshFL/WheelFrontLeft",                    // 1
    "Wheels Mesh/WheelMeshFR/WheelFrontRight",                   // 2
    "Wheels Mesh/WheelMeshRL/WheelRearLeft",                     // 3
    "Wheels Mesh/WheelMeshRR/WheelRearRight",                    // 4
    "ConfigurableJoints/Chassis/Vehicle/Modifications/Hoods",    // 5 parent of the hood variants
    "ConfigurableJoints/Chassis/Vehicle/Modifications/Roofs",    // 6
    "ConfigurableJoints/Chassis/Vehicle/Modifications/Spoilers", // 7
    "Substrate/Mesh",                                            // 8 neon projector
    "ConfigurableJoints/Chassis/Vehicle/Car/Body/Glass 0",       // 9
    "ConfigurableJoints/Chassis/Vehicle/Car/Body/Glass 1",       // 10
    "ConfigurableJoints/Chassis/Follow",                         // 11 chassis parts
    "ConfigurableJoints/Chassis/Vehicle",                        // 12
    "Collider",                                                  // 13
};

// The caller must pass a valid position in kPartPaths, as `i` is not range-checked; a path the car
// lacks gives null.
GameObject* Find(GameObject& root, int i) {
    Transform* t = root.transform()->Find(kPartPaths[static_cast<std::size_t>(i)]);
    return t ? t->gameObject() : nullptr;
}

// Dropping null lets callers pass a failed lookup straight in, but later entries then move up:
// with path 9 absent, path 10 becomes glass entry 0.
void Add(PartList& list, GameObject* go) {
    if (go) list.emplace_back(go);
}

// Takes direct children only; a missing group yields an empty list, for which ApplyVariant rejects
// every index.
PartList Children(GameObject* parent) {
    PartList out;
    if (!parent) return out;
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) out.emplace_back(t->GetChild(i)->gameObject());
    return out;
}

void Append(PartList& to, const PartList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

bool ModificationPartLists::Empty() const {
    return paintParts.empty() && colorParts.empty() && wheelParts.empty() && spoilerParts.empty() &&
           neonParts.empty() && hoodParts.empty() && roofParts.empty() && glassParts.empty() && chassisParts.empty();
}

ModificationPartLists DiscoverModificationParts(GameObject& vehicleRoot) {
    ModificationPartLists lists;
    GameObject* body = Find(vehicleRoot, 0);
    // The variant groups are collected first because the paint and colour lists are built from
    // them.
    lists.hoodParts = Children(Find(vehicleRoot, 5));
    lists.roofParts = Children(Find(vehicleRoot, 6));
    lists.spoilerParts = Children(Find(vehicleRoot, 7));

    Add(lists.paintParts, body);
    Append(lists.paintParts, lists.hoodParts);
    Append(lists.paintParts, lists.roofParts);
    Append(lists.paintParts, lists.spoilerParts);

    Add(lists.colorParts, body);
    Append(lists.colorParts, lists.roofParts);
    Append(lists.colorParts, lists.hoodParts);
    Append(lists.colorParts, lists.spoilerParts);

    for (int i = 1; i <= 4; ++i) Add(lists.wheelParts, Find(vehicleRoot, i));
    Add(lists.neonParts, Find(vehicleRoot, 8));
    Add(lists.glassParts, Find(vehicleRoot, 9));
    Add(lists.glassParts, Find(vehicleRoot, 10));
    for (int i = 11; i <= 13; ++i) Add(lists.chassisParts, Find(vehicleRoot, i));
    return lists;
}

// Keeps the float-to-int conversion defined: 2.9 gives 2 and -0.7 gives 0, while NaN, infinity and
// magnitudes above 1e9 give the lowest int.
int OptionIndex(float value) {
    // Stored choices are whole numbers; anything unrepresentable becomes an index no list has.
    if (!std::isfinite(value) || std::fabs(value) > 1e9f) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

}  // namespace dravenna
