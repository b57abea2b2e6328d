#pragma once
// What a car's ModificationController does with its data: in the driving scene it reads the
// selected car's stored values and applies them once; in the garage it writes the template's
// defaults on the car's first showing and, every frame, hands the alignment and a steering pose to
// the wheels.
namespace dravenna {

class ModificationController;

// Driving scene, once after the car is spawned: read the sixteen values and the random colour of
// the car in "Vehicle" and apply them. Does nothing in the garage.
void ModificationMainDatabaseSetup(ModificationController& controller);
// Finds the parts when the template lists none, reads the random colour, applies everything.
void ModificationSetUpParts(ModificationController& controller);
// Applies the sixteen values in selectedModifications (nothing unless all nine lists exist).
void ModificationApplyAll(ModificationController& controller);
// Writes the template's wheel and suspension values for car `selectedCarIndex` unless the flag key
// in loadDefaultDatabase says they were written before.
void ModificationLoadDefaults(ModificationController& controller, int selectedCarIndex);
// The garage's per-frame step (body texture, alignment, steering pose). Does nothing elsewhere.
void ModificationGarageStep(ModificationController& controller);

}  // namespace dravenna
