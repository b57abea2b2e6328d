// The modification shop: previews of an option, buying it, storing a choice, undoing previews
// and the reset of every value of the car on show.
#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/garage/GarageManager.h"
#include "vorin/core/Log.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

int GarageManager::OpenCategory() const {
    for (std::size_t i = 0; i < modificationPanels.size(); ++i)
        if (modificationPanels[i] && modificationPanels[i]->name == activeFeature) return static_cast<int>(i);
    return -1;
}

float GarageManager::Value(int position) const {
    return position >= 0 && position < static_cast<int>(selectedModifications.size())
               ? selectedModifications[static_cast<std::size_t>(position)]
               : 0.0f;
}

void GarageManager::CheckModificationsBeforePurchasing(int modificationCount) {
    const int i = OpenCategory();
    if (i < 0 || i >= static_cast<int>(selectedModifications.size())) return;
    modificationLockCheck = modificationCount;
    selectedModifications[static_cast<std::size_t>(i)] = static_cast<float>(modificationCount);
}

void GarageManager::WantingToBuyTheModification(int lockEntry) {
    modificationLockCount = lockEntry;
    Log::Info("The modification purchasing process has been started.");
}

void GarageManager::WantingToBuyTheModificationCheck() {
    bool categoryOpen = false;
    for (std::size_t i = 0; i < modificationPanels.size() && i < static_cast<std::size_t>(kOptionTypes); ++i)
        categoryOpen = categoryOpen || (modificationPanels[i] && modificationPanels[i]->activeSelf());
    const bool knownEntry = modificationLockCount >= 0 && modificationLockCount < kTotalModificationValues;
    if (categoryOpen && knownEntry && cashMoney >= ModificationPrice(modificationLockCount)) {
        PlayPurchaseSound(0);
        if (modificationLockCount < static_cast<int>(unlockButtons.size()) &&
            unlockButtons[static_cast<std::size_t>(modificationLockCount)])
            unlockButtons[static_cast<std::size_t>(modificationLockCount)]->SetActive(false);
        SaveDatabaseModification(modificationLockCheck);
        SaveDatabasePurchase("ModificationLocks");
        CallDatabaseEntries("ModificationLocks");
        UpdateLockStatus("ModificationLocks");
        return;
    }
    PlayPurchaseSound(1);
    CancelModificationsBeforePurchasing();
    Log::Info("The modification could not be purchased because there was not enough money.");
}

void GarageManager::SaveDatabaseModification(int modificationCount) {
    const int i = OpenCategory();
    if (i < 0 || i >= static_cast<int>(selectedModifications.size()) ||
        i >= static_cast<int>(modificationData.size()))
        return;
    selectedModifications[static_cast<std::size_t>(i)] = static_cast<float>(modificationCount);
    PlayerPrefs::SetFloat(modificationData[static_cast<std::size_t>(i)], static_cast<float>(modificationCount));
    CallDatabaseEntries("ModificationSelected");
}

void GarageManager::CancelModificationsBeforePurchasing() {
    CallDatabaseEntries("Everything");
    AdjustingTheModification("Everything");
}

void GarageManager::ResetModificationSelections() {
    for (std::size_t i = 0; i < modificationData.size() && i < keys::kModificationResetValues.size(); ++i)
        PlayerPrefs::SetFloat(modificationData[i], keys::kModificationResetValues[i]);
    CallDatabaseEntries("Everything");
    AdjustingTheModification("Everything");
}

}  // namespace dravenna
