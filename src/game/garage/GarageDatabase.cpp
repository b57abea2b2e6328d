// What the garage reads from the player database, and the price tables it shows.
#include <limits>
#include <string>

#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/garage/GarageManager.h"
#include "vorin/core/Log.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

// Car 0 costs 1000 and car 3 costs 3 * 1300 + 1000 = 4900.
int GarageManager::VehiclePrice(int vehicle) { return 1300 * vehicle + 1000; }

// Returns 0 for an entry outside the table, and also for a valid one until UpdateDatabaseDisplay
// has filled the prices, so a 0 does not mean the option is free.
int GarageManager::ModificationPrice(int lockEntry) const {
    if (lockEntry < 0 || lockEntry >= static_cast<int>(modificationPrices.size())) return 0;
    return modificationPrices[static_cast<std::size_t>(lockEntry)];
}

// Needs a car on the turntable as well as a stored lock of exactly 1; a selected index alone is
// not enough.
bool GarageManager::ShownVehicleOwned() const {
    return spawnedVehicle && selectedCarIndex >= 0 && selectedCarIndex < static_cast<int>(selectedCarLocks.size()) &&
           selectedCarLocks[static_cast<std::size_t>(selectedCarIndex)] == 1;
}

// Relies on Awake having sized the car and price tables, since they are indexed here without a
// check. It also fills the lock keys that CallDatabaseEntries reads with, so it has to run before
// the vehicle locks are read.
void GarageManager::UpdateDatabaseDisplay() {
    cashMoney = stored::Money();
    if (bestDriftScoreText) {
        // Always grouped by commas, whatever the number text uses for its separators.
        std::string best = FormatNumber(stored::FloatIn(keys::BestDriftScore, 0.0f, 0.0f, std::numeric_limits<float>::max()), "00,000,000");
        for (char& ch : best)
            if (ch == '.') ch = ',';
        bestDriftScoreText->text = best;
    }
    SetFirstSuspensionRange(-1, 1);
    for (std::size_t n = 0; n < vehiclePrefabs.size(); ++n) {
        lockedCarsData[n] = keys::LockVehicle(static_cast<int>(n));
        carPrices[n] = VehiclePrice(static_cast<int>(n));
    }
    // Prices type by type: option 1 costs the type's initial price, each further option one step more.
    int entry = 0;
    // The counter is a member and stands at 8, one past the last type, when the loop ends.
    for (modificationTypeIndex = 0; modificationTypeIndex < kOptionTypes; ++modificationTypeIndex) {
        const auto t = static_cast<std::size_t>(modificationTypeIndex);
        // The text must begin with a number, or std::stoi throws. With 105 and a step of 135, type
        // 0 fills entries 0 to 6 with 105, 240 and so on up to 915; type 1 then starts at entry 7
        // with 100.
        const int first = std::stoi(initialPrices[t]);
        for (int j = 0; j < kModificationCountPerType; ++j, ++entry)
            modificationPrices[static_cast<std::size_t>(entry)] = first + j * priceIncrements[t];
    }
    for (std::size_t i = 0; i < modificationPriceText.size() && i < modificationPrices.size(); ++i)
        if (modificationPriceText[i]) modificationPriceText[i]->text = "$" + std::to_string(modificationPrices[i]);
    if (unlockPriceText && selectedCarIndex >= 0 && selectedCarIndex < static_cast<int>(carPrices.size()))
        unlockPriceText->text = FormatNumber(carPrices[static_cast<std::size_t>(selectedCarIndex)], "$0,000");
}

// Re-reads one group of stored values, or all of them; an unknown name changes nothing. The
// selected car comes first because the colour keys further down are built from selectedCarIndex.
void GarageManager::CallDatabaseEntries(const std::string& databaseType) {
    const bool all = databaseType == "Everything";
    if (all || databaseType == "VehicleSelected") selectedCarIndex = stored::Index(carDataKey, static_cast<int>(vehiclePrefabs.size()));
    if (all || databaseType == "ModificationSelected") {
        for (std::size_t i = 0; i < modificationData.size() && i < selectedModifications.size(); ++i)
            selectedModifications[i] = stored::ModificationValue(static_cast<int>(i), modificationData[i]);
        // The stored values have just replaced any previewed ones, so there is no preview left to
        // cancel.
        previewShown_ = false;
    }
    if (all || databaseType == "VehicleLocks")
        for (std::size_t n = 0; n < lockedCarsData.size() && n < selectedCarLocks.size(); ++n)
            selectedCarLocks[n] = PlayerPrefs::GetInt(lockedCarsData[n]);
    if (all || databaseType == "ModificationLocks")
        for (std::size_t i = 0; i < lockedModificationData.size() && i < selectedModificationLocks.size(); ++i)
            selectedModificationLocks[i] = PlayerPrefs::GetInt(lockedModificationData[i]);
    if (all || databaseType == "VehicleColor") {
        const float h = stored::FloatIn(keys::HueColorVehicle(selectedCarIndex), 0.0f, 0.0f, 1.0f);
        const float s = stored::FloatIn(keys::SaturationColorVehicle(selectedCarIndex), 0.0f, 0.0f, 1.0f);
        const float v = stored::FloatIn(keys::ValueColorVehicle(selectedCarIndex), 0.0f, 0.0f, 1.0f);
        generatedColor = Color::HSVToRGB(h, s, v);
        // Sets full opacity explicitly, as only hue, saturation and value are stored.
        generatedColor.a = 1;
    }
}

}  // namespace dravenna
