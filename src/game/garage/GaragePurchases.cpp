// Money and purchases: buying the car on show, storing an option purchase or a free value, the
// money refresh and the hidden money action.
#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/garage/GarageManager.h"
#include "vorin/core/Random.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr int kHiddenMoneyCalls = 10;  // the action pays on the call after this many
constexpr int kHiddenMoney = 7944453;  // $
}  // namespace

void GarageManager::PlayPurchaseSound(int index) {
    // An index past the end of the list, or an empty slot, plays nothing, so a garage without
    // sounds still sells. The callers use 0 for a completed purchase and 1 for a refused one.
    if (index < static_cast<int>(purchaseSounds.size()) && purchaseSounds[static_cast<std::size_t>(index)])
        purchaseSounds[static_cast<std::size_t>(index)]->Play();
}

// Having exactly the price is enough: with 5000 in cash, a car at 5000 is sold and one at 5001
// only plays the refusal sound.
void GarageManager::WantingToBuyTheVehicle() {
    if (selectedCarIndex < 0 || selectedCarIndex >= static_cast<int>(carPrices.size())) return;
    if (cashMoney < carPrices[static_cast<std::size_t>(selectedCarIndex)]) {
        PlayPurchaseSound(1);
        return;
    }
    PlayPurchaseSound(0);
    if (purchaseVehicleButton) purchaseVehicleButton->SetActive(false);
    // The purchase is written before the two calls below, so whatever they read from storage
    // already includes it. The spelling matters: SaveDatabasePurchase compares against
    // "VehiclesLocks" and stores nothing for a word it doesn't know, while the other two calls
    // take "VehicleLocks".
    SaveDatabasePurchase("VehiclesLocks");
    CallDatabaseEntries("VehicleLocks");
    UpdateLockStatus("VehicleLocks");
}

void GarageManager::SaveDatabasePurchase(const std::string& databaseType) {
    // A missing slider yields the fallback, which the callers set to the value already held, so
    // that setting keeps its number.
    const auto slider = [](const std::vector<Ref<Slider>>& list, std::size_t i, float fallback) {
        return i < list.size() && list[i] ? list[i]->value() : fallback;
    };
    const auto store = [this](std::size_t position, float value) {
        // The position must exist in both lists; otherwise neither the value in memory nor the
        // stored one changes, and the two stay in step.
        if (position >= selectedModifications.size() || position >= modificationData.size()) return;
        selectedModifications[position] = value;
        PlayerPrefs::SetFloat(modificationData[position], value);
    };

    if (databaseType == "VehiclesLocks") {
        if (selectedCarIndex < 0 || selectedCarIndex >= static_cast<int>(carPrices.size())) return;
        const auto n = static_cast<std::size_t>(selectedCarIndex);
        PlayerPrefs::SetInt(lockedCarsData[n], 1);
        // The price is widened to long long before it is negated, so the sign change can't
        // overflow an int. Cash of 5000 and a price of 3200 leave 1800.
        PlayerPrefs::SetInt(keys::CashMoney, stored::SaturatingAdd(cashMoney, -static_cast<long long>(carPrices[n])));
        cashMoney = stored::Money();
        PlayerPrefs::BackupSoon();  // a purchase is worth keeping even if the file is damaged later
    } else if (databaseType == "ModificationLocks") {
        if (modificationLockCount < 0 || modificationLockCount >= static_cast<int>(lockedModificationData.size()))
            return;
        PlayerPrefs::SetInt(lockedModificationData[static_cast<std::size_t>(modificationLockCount)], 1);
        // The price belongs to the entry in modificationLockCount, so that choice must still be
        // set when this branch runs.
        PlayerPrefs::SetInt(keys::CashMoney,
                            stored::SaturatingAdd(cashMoney, -static_cast<long long>(ModificationPrice(modificationLockCount))));
        cashMoney = stored::Money();
        PlayerPrefs::BackupSoon();
    } else if (databaseType == "SuspensionLocks") {
        for (std::size_t i = 0; i < 3; ++i) store(8 + i, slider(suspensionSliders, i, Value(static_cast<int>(8 + i))));
    } else if (databaseType == "AlignmentLocks") {
        // Sliders 3 to 5 feed values 11 to 13, following on from sliders 0 to 2, which feed values
        // 8 to 10 in the branch above.
        for (std::size_t i = 0; i < 3; ++i)
            store(11 + i, slider(suspensionSliders, 3 + i, Value(static_cast<int>(11 + i))));
    } else if (databaseType == "MaterialLocks") {
        for (std::size_t i = 0; i < 2; ++i) store(14 + i, slider(reflectionSliders, i, Value(static_cast<int>(14 + i))));
    } else if (databaseType == "ColorLocks") {
        // The colour is kept as hue, saturation and value under keys of this car, the same three
        // keys StoredRandomColor reads in the driving scene. The RGB form is only derived from
        // them.
        const float h = Random::value(), s = Random::value(), v = Random::value();
        PlayerPrefs::SetFloat(keys::HueColorVehicle(selectedCarIndex), h);
        PlayerPrefs::SetFloat(keys::SaturationColorVehicle(selectedCarIndex), s);
        PlayerPrefs::SetFloat(keys::ValueColorVehicle(selectedCarIndex), v);
        generatedColor = Color::HSVToRGB(h, s, v);
        generatedColor.a = 1;
    }
}

void GarageManager::RefreshMoney() { cashMoney = stored::Money(); }

void GarageManager::IncreaseMoney() {
    ++cheatMoneyCount;
    // Calls 1 to 10 only count; call 11 sets the balance. The counter isn't reset here, so later
    // calls set it again. The amount replaces the balance instead of being added to it.
    if (cheatMoneyCount <= kHiddenMoneyCalls) return;
    PlayerPrefs::SetInt(keys::CashMoney, kHiddenMoney);
    cashMoney = stored::Money();
}

}  // namespace dravenna
