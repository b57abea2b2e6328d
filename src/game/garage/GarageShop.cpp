// The modification shop: previews of an option, buying it, storing a choice, undoing previews
// and the reset of every value of the car on show.
#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/garage/GarageManager.h"
#include "vorin/core/Log.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

// The open category is found by comparing panel names with activeFeature, not by which panel is
// visible. The result also serves as the position of the category's value in
// selectedModifications; -1 means no panel matches.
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

// A preview changes only the value in memory and stores nothing, which is why it can be undone by
// reading the stored values again. The choice is also kept in modificationLockCheck, because a
// purchase stores that number later.
void GarageManager::CheckModificationsBeforePurchasing(int modificationCount) {
    const int i = OpenCategory();
    if (i < 0 || i >= static_cast<int>(selectedModifications.size())) return;
    modificationLockCheck = modificationCount;
    selectedModifications[static_cast<std::size_t>(i)] = static_cast<float>(modificationCount);
    previewShown_ = true;
    UpdateChoiceVisuals();
}

// Charges nothing: it only remembers which lock entry a later BUY press would pay for. Entries of
// all categories share one numbering, category times options per type plus the option.
void GarageManager::WantingToBuyTheModification(int lockEntry) {
    modificationLockCount = lockEntry;
    Log::Info("The modification purchasing process has been started.");
    UpdateChoiceVisuals();
}

bool GarageManager::CanBuyChosenModification() const {
    const int i = OpenCategory();
    const int entry = modificationLockCount;
    if (i < 0 || i >= kOptionTypes || entry < 0 || entry >= kTotalModificationValues) return false;
    // A choice made in another tab would pay for one thing and fit another.
    if (entry / kModificationCountPerType != i) return false;
    if (!modificationPanels[static_cast<std::size_t>(i)] || !modificationPanels[static_cast<std::size_t>(i)]->activeSelf())
        return false;
    // An entry beyond the end of the lock list counts as not owned; inside the list, 1 means
    // owned.
    return entry >= static_cast<int>(selectedModificationLocks.size()) ||
           selectedModificationLocks[static_cast<std::size_t>(entry)] != 1;
}

void GarageManager::WantingToBuyTheModificationCheck() {
    bool categoryOpen = false;
    for (std::size_t i = 0; i < modificationPanels.size() && i < static_cast<std::size_t>(kOptionTypes); ++i)
        categoryOpen = categoryOpen || (modificationPanels[i] && modificationPanels[i]->activeSelf());
    const int entry = modificationLockCount;
    // The choice is checked again at the press itself, not just when the button was enabled, since
    // the tab or the lock may have changed in between.
    const bool chosen = categoryOpen && CanBuyChosenModification();
    if (chosen && cashMoney >= ModificationPrice(entry)) {
        PlayPurchaseSound(0);
        if (entry < static_cast<int>(unlockButtons.size()) && unlockButtons[static_cast<std::size_t>(entry)])
            unlockButtons[static_cast<std::size_t>(entry)]->SetActive(false);
        // The previewed option is stored as fitted, then paid for. The payment reads
        // modificationLockCount for the lock key and the price, so the choice may be dropped only
        // after these calls.
        StoreModification(OpenCategory(), modificationLockCheck);
        SaveDatabasePurchase("ModificationLocks");
        CallDatabaseEntries("ModificationLocks");
        UpdateLockStatus("ModificationLocks");
        // Bought: the same BUY press again has nothing left to pay for.
        DropModificationChoice();
        return;
    }
    PlayPurchaseSound(1);
    // A refused purchase also takes the preview off the car. The entry was copied to a local
    // above, so the messages below can still use it after the choice is dropped.
    CancelModificationsBeforePurchasing();
    if (categoryOpen && entry >= 0 && entry < static_cast<int>(selectedModificationLocks.size()) &&
        selectedModificationLocks[static_cast<std::size_t>(entry)] == 1)
        Log::Info("The modification is already owned; nothing was charged.");
    else if (categoryOpen && !chosen)
        Log::Info("No modification of the open category is chosen; nothing was charged.");
    else
        Log::Info("The modification could not be purchased because there was not enough money.");
}

// Fits an option without charging for it, in whichever category is open; with none open nothing is
// stored.
void GarageManager::SaveDatabaseModification(int modificationCount) {
    StoreModification(OpenCategory(), modificationCount);
    // Storing a choice re-reads every value, so a pending preview and its purchase are gone.
    DropModificationChoice();
}

// The index must fit both lists, so -1 from OpenCategory ends here without a write.
void GarageManager::StoreModification(int i, int value) {
    if (i < 0 || i >= static_cast<int>(selectedModifications.size()) || i >= static_cast<int>(modificationData.size()))
        return;
    selectedModifications[static_cast<std::size_t>(i)] = static_cast<float>(value);
    PlayerPrefs::SetFloat(modificationData[static_cast<std::size_t>(i)], static_cast<float>(value));
    CallDatabaseEntries("ModificationSelected");
}

void GarageManager::DropModificationChoice() {
    modificationLockCount = kNoModificationChoice;
    UpdateChoiceVisuals();
}

// The button and the highlights follow the same check, so at most one highlight is lit, and only
// for an entry that could be bought. SetActive is called just on those whose state differs.
void GarageManager::UpdateChoiceVisuals() {
    const bool canBuy = CanBuyChosenModification();
    if (buyModificationButton) buyModificationButton->interactable = canBuy;
    for (std::size_t i = 0; i < modificationHighlights.size(); ++i) {
        const bool on = canBuy && static_cast<int>(i) == modificationLockCount;
        if (modificationHighlights[i] && modificationHighlights[i]->activeSelf() != on) modificationHighlights[i]->SetActive(on);
    }
}

void GarageManager::CancelModificationsBeforePurchasing() {
    // The stored values must come back first, because the next call puts the values in memory onto
    // the car; in the other order the preview would be applied again.
    CallDatabaseEntries("Everything");
    AdjustingTheModification("Everything");
    DropModificationChoice();
}

void GarageManager::ResetModificationSelections() {
    // Stops at the shorter of the two lists. Only value keys are written in this loop, not the
    // lock keys.
    for (std::size_t i = 0; i < modificationData.size() && i < keys::kModificationResetValues.size(); ++i)
        PlayerPrefs::SetFloat(modificationData[i], keys::kModificationResetValues[i]);
    CallDatabaseEntries("Everything");
    AdjustingTheModification("Everything");
    DropModificationChoice();
}

}  // namespace dravenna
