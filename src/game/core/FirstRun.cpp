/*
 * Fills the player database with its starting values, replacing what those keys held, except for
 * the money, which is added.
 */
#include "game/core/FirstRun.h"

#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using vorin::PlayerPrefs;

// The settings numbers repeat the defaults in GameSettings (kDrawDistance, kGraphics and so on),
// so a change to one needs the same change in the other.
void WriteFirstRunValues(int screenWidth, int screenHeight) {
    PlayerPrefs::SetFloat(keys::GameMusic, 0.75f);
    PlayerPrefs::SetFloat(keys::GameSound, 1.0f);
    PlayerPrefs::SetInt(keys::DrawDistance, 750);
    PlayerPrefs::SetInt(keys::AntiAliasing, 2);
    PlayerPrefs::SetInt(keys::Graphics, 2);
    PlayerPrefs::SetInt(keys::Resolutions, 2);
    PlayerPrefs::SetInt(keys::Controls, 1);
    PlayerPrefs::SetInt(keys::ColorCorrection, 1);
    PlayerPrefs::SetInt(keys::ScreenWidth, screenWidth);
    PlayerPrefs::SetInt(keys::ScreenHeight, screenHeight);
    PlayerPrefs::SetInt(keys::FrameRate, 0);
    PlayerPrefs::SetInt(keys::Shadows, 1);
    PlayerPrefs::SetInt(keys::Interactions, 1);
    PlayerPrefs::SetInt(keys::ManuelBoost, 1);
    PlayerPrefs::SetInt(keys::LockVehicle(0), 1);
    PlayerPrefs::SetInt(keys::ShouldLoadDefaults, 1);
    // A second run would add the amount again.
    stored::AddMoney(keys::kFirstRunMoney);
    // Slots run from 0 to 32, and both values match the garage's reset values for these two
    // positions.
    for (int n = 0; n < keys::kFirstRunVehicleSlots; ++n) {
        PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Metallic, n), 0.0f);
        PlayerPrefs::SetFloat(keys::ModificationKey(keys::Modification::Glossiness, n), 0.75f);
    }
}

}  // namespace dravenna
