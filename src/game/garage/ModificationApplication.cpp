/*
 * Carries a car's stored choices from PlayerPrefs to its parts, wheels and suspension. In the
 * driving scene the path is setup, part search, then apply: setup fills selectedModifications, and
 * the apply step reads its sixteen values from there. The scene name decides which half works,
 * since setup returns at once in the garage and the per-frame step returns everywhere else. All
 * state lives in the controller passed in. Template defaults are guarded by a flag stored per car
 * and must be written before the values are read.
 */
#include "game/garage/ModificationApplication.h"

#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/garage/ModificationController.h"
#include "game/garage/ModificationSteps.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/WheelAlignment.h"
#include "vorin/core/Log.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr const char* kGarageScene = "Garage";

// The order here has to match the field order of ModificationPartLists, because the values are
// assigned by position; swapping two would fit parts to the wrong category.
ModificationPartLists ListsOf(const ModificationController& c) {
    return {c.paintParts, c.colorParts, c.wheelParts,  c.spoilerParts, c.neonParts,
            c.hoodParts,  c.roofParts,  c.glassParts, c.chassisParts};
}

void TakeLists(ModificationController& c, ModificationPartLists lists) {
    c.paintParts = std::move(lists.paintParts);
    c.colorParts = std::move(lists.colorParts);
    c.wheelParts = std::move(lists.wheelParts);
    c.spoilerParts = std::move(lists.spoilerParts);
    c.neonParts = std::move(lists.neonParts);
    c.hoodParts = std::move(lists.hoodParts);
    c.roofParts = std::move(lists.roofParts);
    c.glassParts = std::move(lists.glassParts);
    c.chassisParts = std::move(lists.chassisParts);
}

// A value the template's list length did not cover reads as 0, like an absent key.
float ValueAt(const ModificationController& c, keys::Modification m) {
    const auto i = static_cast<std::size_t>(m);
    return i < c.selectedModifications.size() ? c.selectedModifications[i] : 0.0f;
}

// Each component is read with 0 as its default and 0 to 1 as its range, so a damaged number can't
// reach the conversion. With all three at 0 the colour is black.
Color StoredRandomColor(int vehicle) {
    const float h = stored::FloatIn(keys::HueColorVehicle(vehicle), 0.0f, 0.0f, 1.0f);
    const float s = stored::FloatIn(keys::SaturationColorVehicle(vehicle), 0.0f, 0.0f, 1.0f);
    const float v = stored::FloatIn(keys::ValueColorVehicle(vehicle), 0.0f, 0.0f, 1.0f);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = 1;
    return c;
}

}  // namespace

void ModificationMainDatabaseSetup(ModificationController& c) {
    if (c.sceneName == kGarageScene) return;
    // The car is chosen by the stored number, not passed in, so "Vehicle" must be saved before the
    // driving scene sets up its car.
    const int vehicle = PlayerPrefs::GetInt(keys::Vehicle);
    // A car driven before it was ever shown in the garage has no stance values yet; give it its
    // template's, as its first garage showing would have.
    if (!c.loadDefaultDatabase.empty() &&
        PlayerPrefs::GetInt(keys::TemplateFlag(c.loadDefaultDatabase, vehicle)) == 0) {
        // ModificationLoadDefaults takes its flag key from this field, so the full key is put in
        // for the one call. The prefix is then restored, or a later use would build a key on top
        // of a finished key.
        const std::string prefix = c.loadDefaultDatabase;
        c.loadDefaultDatabase = keys::TemplateFlag(prefix, vehicle);
        ModificationLoadDefaults(c, vehicle);
        c.loadDefaultDatabase = prefix;
    }
    // A negative total counts as 0. Filling with 0 first also gives a defined value to positions
    // that have no key in modificationData.
    c.selectedModifications.assign(static_cast<std::size_t>(c.totalModificationData > 0 ? c.totalModificationData : 0),
                                   0.0f);
    const std::string index = std::to_string(vehicle);
    for (std::size_t i = 0; i < c.modificationData.size() && i < c.selectedModifications.size(); ++i) {
        // The car's number is appended to the name in place, so this may run only once per
        // controller. For car 2 a second run would produce a key ending in 22 and read the wrong
        // entry.
        c.modificationData[i] += index;
        c.selectedModifications[i] = stored::ModificationValue(static_cast<int>(i), c.modificationData[i]);
    }
    ModificationSetUpParts(c);
}

void ModificationSetUpParts(ModificationController& c) {
    if (ListsOf(c).Empty()) {
        Log::Warning("Vehicle parts not found, automatically uploaded.");
        TakeLists(c, DiscoverModificationParts(*c.gameObject()));
    }
    // The colour must be ready before the apply step, which passes generatedColor on to
    // ApplyColor.
    c.generatedColor = StoredRandomColor(PlayerPrefs::GetInt(keys::Vehicle));
    ModificationApplyAll(c);
}

void ModificationApplyAll(ModificationController& c) {
    // A car whose parts could not be found keeps its template look.
    if (ListsOf(c).Empty()) return;
    using M = keys::Modification;
    ApplyPaint(c.paintParts, c.paintTextures, ValueAt(c, M::Paint), {c.bodyTexture, c.bodyMaterial.get()});
    ApplyColor(c.colorParts, ValueAt(c, M::Color), c.generatedColor);
    ApplyWheelModel(c.wheelParts, c.wheelModels, ValueAt(c, M::Wheel));
    ApplyVariant(c.spoilerParts, ValueAt(c, M::Spoiler));
    ApplyVariant(c.hoodParts, ValueAt(c, M::Hood));
    ApplyVariant(c.roofParts, ValueAt(c, M::Roof));
    ApplyNeon(c.neonParts, c.neonMaterials, ValueAt(c, M::Neon));
    ApplyGlass(c.glassParts, ValueAt(c, M::Glass));
    ApplyChassis(c.chassisParts, ValueAt(c, M::Height), ValueAt(c, M::Angle));
    // The damper value goes to the car's VehicleController; a car without one skips it and still
    // gets everything else.
    if (VehicleController* vehicle = c.gameObject()->GetComponent<VehicleController>())
        vehicle->suspensionProfile = ValueAt(c, M::Damper);
    for (const auto& wheel : c.allWheelColliders) {
        if (!wheel) continue;
        wheel->wheelSide = ValueAt(c, M::Offset);
        wheel->wheelCamber = ValueAt(c, M::Camber);
        wheel->wheelSize = ValueAt(c, M::Size);
    }
    ApplyFinish(c.colorParts, ValueAt(c, M::Metallic), ValueAt(c, M::Glossiness));
}

// Runs its writes once per car. When the flag is already set it returns early, so values the
// player has since changed aren't overwritten by the template's.
void ModificationLoadDefaults(ModificationController& c, int selectedCarIndex) {
    c.defaultDatabaseIndex = PlayerPrefs::GetInt(c.loadDefaultDatabase);
    if (c.defaultDatabaseIndex != 0) {
        Log::Warning("The initial wheel settings are already configured.");
        return;
    }
    using M = keys::Modification;
    const int n = selectedCarIndex;
    PlayerPrefs::SetFloat(keys::ModificationKey(M::Height, n), c.suspDistance);
    PlayerPrefs::SetFloat(keys::ModificationKey(M::Angle, n), c.suspAngle);
    PlayerPrefs::SetFloat(keys::ModificationKey(M::Damper, n), c.suspDamper);
    PlayerPrefs::SetFloat(keys::ModificationKey(M::Offset, n), c.wheelOffset);
    PlayerPrefs::SetFloat(keys::ModificationKey(M::Size, n), c.wheelScale);
    // The camber value is filled from the controller's field named wheelCaster.
    PlayerPrefs::SetFloat(keys::ModificationKey(M::Camber, n), c.wheelCaster);
    // The flag is written last, so if the sequence is cut short before this point the defaults are
    // written again next time.
    PlayerPrefs::SetInt(c.loadDefaultDatabase, 1);
}

// Reached from the controller's Update, so slider changes copied into its wheel fields show on the
// next frame.
void ModificationGarageStep(ModificationController& c) {
    if (c.sceneName != kGarageScene) return;
    if (c.bodyMaterial && !c.bodyMaterial->materials.empty() && c.bodyMaterial->materials[0] && c.bodyTexture &&
        c.bodyPatern)
        c.bodyMaterial->materials[0]->mainTexture = c.bodyTexture;
    // Unlike the driving scene, which takes these three from selectedModifications, the garage
    // uses the controller's own fields. Empty wheel slots are skipped.
    for (const auto& wheel : c.allWheelColliders) {
        if (!wheel) continue;
        wheel->wheelCamber = c.wheelCamber;
        wheel->wheelSide = c.wheelSide;
        wheel->wheelSize = c.wheelSize;
    }
    // Only the front wheels are turned, and with the sign reversed: a steerAngle of 20 sets the
    // collider to -20.
    for (const auto& wheel : c.frontWheelColliders)
        if (wheel && wheel->wheelCollider) wheel->wheelCollider->steerAngle = -c.steerAngle;
}

}  // namespace dravenna
