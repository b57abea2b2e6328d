// Lock visuals: the car's purchase button, the options' unlock buttons and the lock icons of the
// car's part-availability digits.
#include <string>

#include "game/garage/GarageManager.h"
#include "game/garage/ModificationController.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr char kAvailableDigit = '2';
}

void GarageManager::UpdateLockStatus(const std::string& lockStatusType) {
    const bool all = lockStatusType == "Everything";
    // Looks at the stored lock alone, while the owned buttons below also need a spawned car. With
    // no car on show, an owned car therefore gets neither.
    if ((all || lockStatusType == "VehicleLocks") && purchaseVehicleButton && selectedCarIndex >= 0 &&
        selectedCarIndex < static_cast<int>(selectedCarLocks.size()))
        purchaseVehicleButton->SetActive(selectedCarLocks[static_cast<std::size_t>(selectedCarIndex)] == 0);
    if (all || lockStatusType == "VehicleLocks") {
        const bool owned = ShownVehicleOwned();
        for (const auto& button : ownedVehicleButtons)
            if (button) button->SetActive(owned);
    }
    if (all || lockStatusType == "ModificationLocks")
        for (std::size_t i = 0; i < unlockButtons.size() && i < selectedModificationLocks.size(); ++i)
            if (unlockButtons[i]) unlockButtons[i]->SetActive(selectedModificationLocks[i] != 1);
    if (all || lockStatusType == "ModificationLocks") UpdateChoiceVisuals();
    if ((all || lockStatusType == "DigitionLocks") && selectedCarIndex >= 0 && modificationController) {
        // Read as decimal digits from the left, not as bits: 2122 shows only the second icon,
        // since its digit is not 2. Icons beyond the last digit keep the state they had.
        const std::string digits = std::to_string(modificationController->unlockBitmask);
        for (std::size_t i = 0; i < digits.size() && i < lockedItems.size(); ++i)
            if (lockedItems[i]) lockedItems[i]->SetActive(digits[i] != kAvailableDigit);
    }
}

}  // namespace dravenna
