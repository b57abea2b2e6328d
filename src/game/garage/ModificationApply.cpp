// ModificationController's operations; the work is in ModificationApplication.cpp so the garage
// can share it.
#include "game/garage/ModificationApplication.h"
#include "game/garage/ModificationController.h"

namespace dravenna {

void ModificationController::Update() { AdjustingDatabaseSetup(); }
void ModificationController::MainDatabaseSetup() { ModificationMainDatabaseSetup(*this); }
void ModificationController::SetUpModificationParts() { ModificationSetUpParts(*this); }
void ModificationController::AdjustingTheModification() { ModificationApplyAll(*this); }
void ModificationController::LoadedDatabaseModification(int selectedCarIndex) {
    ModificationLoadDefaults(*this, selectedCarIndex);
}
void ModificationController::AdjustingDatabaseSetup() { ModificationGarageStep(*this); }

}  // namespace dravenna
