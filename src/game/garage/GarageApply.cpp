// Previews on the car on show: the garage's apply steps, one per category type or all of them
// in a fixed order for "Everything". The sliders follow the values they show.
#include <string>

#include "game/garage/GarageManager.h"
#include "game/garage/ModificationController.h"
#include "game/vehicle/VehicleController.h"

namespace dravenna {
using namespace vorin;

namespace {

void ShowOn(const std::vector<Ref<Slider>>& sliders, std::size_t i, float value) {
    if (i < sliders.size() && sliders[i]) sliders[i]->SetValueWithoutNotify(value);
}

}  // namespace

void GarageManager::AdjustingTheModification(const std::string& modificationType) {
    const ModificationPartLists lists{paintParts, colorParts, wheelParts, spoilerParts, neonParts,
                                      hoodParts,  roofParts,  glassParts, chassisParts};
    // A car without modifiable parts keeps its template look.
    if (lists.Empty()) return;
    const bool all = modificationType == "Everything";
    const auto is = [&](const char* type) { return all || modificationType == type; };
    ModificationController* controller = modificationController.get();

    if (is("Paints")) {
        BodyPaint body;
        if (controller) body = {controller->bodyTexture, controller->bodyMaterial.get()};
        ApplyPaint(paintParts, paintTextures, Value(0), body);
    }
    if (is("Colors")) ApplyColor(colorParts, Value(1), generatedColor);
    if (is("Wheels")) ApplyWheelModel(wheelParts, wheelModels, Value(2));
    if (is("Spoilers")) ApplyVariant(spoilerParts, Value(3));
    if (is("Hoods")) ApplyVariant(hoodParts, Value(5));
    if (is("Roofs")) ApplyVariant(roofParts, Value(6));
    if (is("Neons")) ApplyNeon(neonParts, neonMaterials, Value(4));
    if (is("Glasses")) ApplyGlass(glassParts, Value(7));
    if (is("Suspensions")) {
        for (std::size_t i = 0; i < 3; ++i) ShowOn(suspensionSliders, i, Value(static_cast<int>(8 + i)));
        ApplyChassis(chassisParts, Value(8), Value(9));
        if (spawnedVehicle)
            if (VehicleController* vehicle = spawnedVehicle->GetComponent<VehicleController>())
                vehicle->suspensionProfile = Value(10);
    }
    if (is("Alignments")) {
        for (std::size_t i = 0; i < 3; ++i) ShowOn(suspensionSliders, 3 + i, Value(static_cast<int>(11 + i)));
        // The car's controller hands these to its wheels every frame.
        if (controller) {
            controller->wheelCamber = Value(11);
            controller->wheelSide = Value(12);
            controller->wheelSize = Value(13);
            // Hand them over now too, so the wheels show them on the next frame whichever of
            // the two updates first.
            controller->AdjustingDatabaseSetup();
        }
    }
    if (is("Materials")) {
        ShowOn(reflectionSliders, 0, Value(14));
        ShowOn(reflectionSliders, 1, Value(15));
        ApplyFinish(colorParts, Value(14), Value(15));
    }
}

}  // namespace dravenna
