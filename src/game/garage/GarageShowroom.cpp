// The car on the turntable: creating it, setting it up, its statistics, stepping through the
// catalogue, and the jump and flip actions.
#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/garage/GarageManager.h"
#include "game/garage/ModificationApplication.h"
#include "game/garage/ModificationController.h"
#include "vorin/core/Log.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/World.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/RigidbodyConstraints.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

// Default float text: 200 prints "200", 3000 prints "3000", 187.5 prints "187.5".
std::string PlainNumber(float v) { return FormatNumber(v, ""); }

// Removes every occurrence, not just the last one: "Car(Clone)(Clone)" becomes "Car". The search
// restarts from the beginning after each removal, so a suffix formed by joining the remaining text
// goes too.
std::string StripClone(std::string name) {
    const std::string suffix = "(Clone)";
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

}  // namespace

// Rebuilds the turntable from the stored index, not from selectedCarIndex, so a caller that wants
// another car must store its number first. The loading panel shown here is hidden again by
// UpdateStatistics, on both of its ways out.
void GarageManager::ShowSelectedVehicle() {
    if (loadingPanel) loadingPanel->SetActive(true);
    selectedCarIndex = stored::Index(carDataKey, static_cast<int>(vehiclePrefabs.size()));

    // The old car goes before the new one is created, so the two never stand in the same spot.
    // Both references are cleared as well, so when no template exists the later steps find no car
    // instead of a destroyed one.
    if (spawnedVehicle) World::Get().DestroyImmediate(spawnedVehicle.get());
    spawnedVehicle = nullptr;
    modificationController = nullptr;
    const Template* prefab = selectedCarIndex >= 0 && selectedCarIndex < static_cast<int>(vehiclePrefabs.size())
                                 ? vehiclePrefabs[static_cast<std::size_t>(selectedCarIndex)]
                                 : nullptr;
    if (prefab) {
        // The spot is the turntable's; the car stands a little above it and settles onto its springs.
        const Vector3 at = spawnArea ? spawnArea->TransformPoint({0, 0.23f, 0}) : Vector3{0, 0.23f, 0};
        GameObject* vehicle = Instantiate(prefab, at, Quaternion::identity());
        vehicle->name = StripClone(vehicle->name);
        if (spawnArea) vehicle->transform()->SetParent(spawnArea.get(), true);
        spawnedVehicle = vehicle;
        SetUpVehicle(*vehicle);
    }

    // SetUpVehicle has to run before this, as it builds the key names and resets the values for
    // the new car. Reading comes first, then applying what was read, then the locks and the
    // statistics.
    CallDatabaseEntries("Everything");
    AdjustingTheModification("Everything");
    UpdateLockStatus("Everything");
    UpdateStatistics();
}

void GarageManager::SetUpVehicle(GameObject& vehicle) {
    const int n = selectedCarIndex;
    ModificationController* controller = vehicle.GetComponent<ModificationController>();
    modificationController = controller;
    // These lists stay empty when the car has no controller. Moving them into the manager further
    // down then clears out the previous car's parts.
    ModificationPartLists lists;
    if (controller) {
        lists = {controller->paintParts, controller->colorParts, controller->wheelParts,
                 controller->spoilerParts, controller->neonParts,  controller->hoodParts,
                 controller->roofParts,  controller->glassParts, controller->chassisParts};
        // Empty paint and colour lists together are taken as a template without part data. The
        // search result then replaces all nine lists, and it is copied to the controller so that
        // it and the manager work on the same parts.
        if (controller->paintParts.empty() && controller->colorParts.empty()) {
            Log::Error("Vehicle parts not found, automatically uploaded.");
            lists = DiscoverModificationParts(vehicle);
            controller->paintParts = lists.paintParts;
            controller->colorParts = lists.colorParts;
            controller->wheelParts = lists.wheelParts;
            controller->spoilerParts = lists.spoilerParts;
            controller->neonParts = lists.neonParts;
            controller->hoodParts = lists.hoodParts;
            controller->roofParts = lists.roofParts;
            controller->glassParts = lists.glassParts;
            controller->chassisParts = lists.chassisParts;
        }
        // Each car brings the patterns, rims and neon materials made for its own size.
        if (!controller->paintTextures.empty()) paintTextures = controller->paintTextures;
        // A car that brings no list of its own leaves the manager's current one in place, so later
        // code still has something to choose from.
        if (!controller->wheelModels.empty()) wheelModels = controller->wheelModels;
        if (!controller->neonMaterials.empty()) neonMaterials = controller->neonMaterials;
        // The template holds only a prefix here. It must become this car's own flag key before the
        // next call, which uses the field as the key that tells whether the defaults were already
        // written.
        controller->loadDefaultDatabase = keys::TemplateFlag(controller->loadDefaultDatabase, n);
        controller->LoadedDatabaseModification(n);
    }
    // A car without modification data is shown as its template looks.
    paintParts = std::move(lists.paintParts);
    colorParts = std::move(lists.colorParts);
    wheelParts = std::move(lists.wheelParts);
    spoilerParts = std::move(lists.spoilerParts);
    neonParts = std::move(lists.neonParts);
    hoodParts = std::move(lists.hoodParts);
    roofParts = std::move(lists.roofParts);
    glassParts = std::move(lists.glassParts);
    chassisParts = std::move(lists.chassisParts);

    // Assigning, instead of resizing, wipes whatever the previous car left: values return to 0 and
    // locks to not owned until the stored ones are read.
    modificationData.assign(kTotalModificationData, {});
    lockedModificationData.assign(kTotalModificationValues, {});
    selectedModifications.assign(kTotalModificationData, 0.0f);
    selectedModificationLocks.assign(kTotalModificationValues, 0);
    // The key is the setting's name followed by the car's number, so a setting named Paint would
    // give "Paint Vehicle 2" for car 2. Changing this text would cut players off from their saved
    // values.
    for (int i = 0; i < kTotalModificationData; ++i)
        modificationData[static_cast<std::size_t>(i)] = allModifications[static_cast<std::size_t>(i)] + " Vehicle " +
                                                        std::to_string(n);
    // The position in the list counts from 0 but the key counts options from 1. For a type named
    // Hood, option index 2 of car 2 would be stored as "Lock Hood3 Vehicle 2".
    for (int t = 0; t < kOptionTypes; ++t)
        for (int j = 0; j < kModificationCountPerType; ++j)
            lockedModificationData[static_cast<std::size_t>(t * kModificationCountPerType + j)] =
                "Lock " + modificationNames[static_cast<std::size_t>(t)] + std::to_string(j + 1) + " Vehicle " +
                std::to_string(n);
}

void GarageManager::UpdateStatistics() {
    // Without a car or controller there are no figures to show, so the texts and sliders keep
    // their contents and only the loading panel is closed.
    if (!spawnedVehicle || !modificationController) {
        if (loadingPanel) loadingPanel->SetActive(false);
        return;
    }
    ModificationController& c = *modificationController;
    if (vehicleNameText) vehicleNameText->text = spawnedVehicle->name;
    if (maxSpeedText) maxSpeedText->text = "- " + PlainNumber(c.maxSpeed) + " Mph";
    if (motorTorqueText) motorTorqueText->text = "- " + PlainNumber(c.engineTorque) + " Torque";
    if (performanceSliders.size() > 0 && performanceSliders[0]) performanceSliders[0]->SetValue(c.maxSpeed);
    if (performanceSliders.size() > 1 && performanceSliders[1]) performanceSliders[1]->SetValue(c.engineTorque);
    // The limits differ from car to car, so the first suspension slider takes its range from the
    // controller of the car on show.
    SetFirstSuspensionRange(c.minSuspension, c.maxSuspension);
    // On the turntable the car may only bob and pitch.
    if (Rigidbody* body = spawnedVehicle->GetComponent<Rigidbody>()) {
        body->interpolation = RigidbodyInterpolation::None;
        // Height and rotation about X are the two movements left free. JumpTheCar relies on the
        // height staying free.
        body->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                            RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ;
    }
    // The child found by this name may carry a body of its own, which gets the same interpolation
    // setting as the car's.
    if (Transform* joints = spawnedVehicle->transform()->Find("ConfigurableJoints"))
        if (Rigidbody* body = joints->gameObject()->GetComponent<Rigidbody>())
            body->interpolation = RigidbodyInterpolation::None;
    if (loadingPanel) loadingPanel->SetActive(false);
}

void GarageManager::MoveDatabaseVehicle(bool moveToTheNextVehicle) {
    const int count = static_cast<int>(vehiclePrefabs.size());
    // The catalogue wraps at both ends. With 5 cars, next from 4 gives 5 and becomes 0, and
    // previous from 0 gives -1 and becomes 4. An empty catalogue ends at 0 either way.
    selectedCarIndex += moveToTheNextVehicle ? 1 : -1;
    if (selectedCarIndex >= count) selectedCarIndex = 0;
    if (selectedCarIndex < 0) selectedCarIndex = count > 0 ? count - 1 : 0;
    activeFeature.clear();
    for (const auto& panel : modificationPanels)
        if (panel) panel->SetActive(false);
    // Dropping the choice along with the open panel keeps an entry picked for the old car from
    // being bought for the new one.
    modificationLockCount = kNoModificationChoice;
    // A neutral range holds while the next car loads. UpdateStatistics replaces it with the car's
    // own limits, but a car without a controller keeps -1 to 1.
    SetFirstSuspensionRange(-1, 1);
    // Must come before ShowSelectedVehicle, which reads the index back from this key; otherwise
    // the old car would appear again.
    PlayerPrefs::SetInt(carDataKey, selectedCarIndex);
    ShowSelectedVehicle();
}

// The impulse is fixed, so the resulting speed depends on mass: a body of 1000 kg gains 4 m/s
// upwards. A missing sound doesn't prevent the jump, but a missing body does.
void GarageManager::JumpTheCar() {
    if (!spawnedVehicle) return;
    Rigidbody* body = spawnedVehicle->GetComponent<Rigidbody>();
    if (!body) return;
    if (hydraulicSound) hydraulicSound->Play();
    body->AddForce(Vector3::up() * 4000.0f, ForceMode::Impulse);  // N s
}

void GarageManager::FlipTheVehicle(bool moveTheVehicle) {
    if (!spawnedVehicle) return;
    // The rotation is set, not added, so repeating the same call leaves the car facing the same
    // way.
    spawnedVehicle->transform()->SetRotation(Quaternion::Euler(0, moveTheVehicle ? 180.0f : 0.0f, 0));
}

void GarageManager::SetFirstSuspensionRange(float min, float max) {
    if (suspensionSliders.empty() || !suspensionSliders[0]) return;
    suspensionSliders[0]->SetMinValue(min);
    suspensionSliders[0]->SetMaxValue(max);
}

}  // namespace dravenna
