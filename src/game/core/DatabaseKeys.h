#pragma once
// Every key of the player database in one place. Keys of one car end in a space and the car's
// index in plain decimal ("Lock Vehicle 12"); readers and writers all build them here.
#include <array>
#include <string>

namespace dravenna::keys {

// Game settings.
inline constexpr const char* GameMusic = "GameMusic";
inline constexpr const char* GameSound = "GameSound";
inline constexpr const char* DrawDistance = "DrawDistance";
inline constexpr const char* AntiAliasing = "AntiAliasing";
inline constexpr const char* Graphics = "Graphics";
inline constexpr const char* Resolutions = "Resolutions";
inline constexpr const char* Controls = "Controls";
inline constexpr const char* ColorCorrection = "ColorCorrection";
inline constexpr const char* ScreenWidth = "ScreenWidth";
inline constexpr const char* ScreenHeight = "ScreenHeight";
inline constexpr const char* FrameRate = "FrameRate";
inline constexpr const char* Shadows = "Shadows";
inline constexpr const char* Interactions = "Interactions";
inline constexpr const char* ManuelBoost = "ManuelBoost";
inline constexpr const char* Weather = "Weather";  // 0..4: the weather the driving scene opens in

// Boot bookkeeping, language, progress.
inline constexpr const char* ShouldLoadDefaults = "ShouldLoadDefaults";
inline constexpr const char* Language = "Language";  // 0 English, 1 Turkish
inline constexpr const char* CashMoney = "CashMoney";
inline constexpr const char* BestDriftScore = "BestDriftScore";
inline constexpr const char* Vehicle = "Vehicle";
inline constexpr const char* AdWatchCount = "AdWatchCount";
inline constexpr const char* Today = "Today";
inline constexpr const char* HasSentBefore = "hasSentBefore";

// Vehicle slots the first run prepares material values for, whatever the catalogue holds.
inline constexpr int kFirstRunVehicleSlots = 33;
// Money every first run adds (to whatever is stored).
inline constexpr int kFirstRunMoney = 571;

// The sixteen modification values, in the order every modification array uses.
enum class Modification {
    Paint, Color, Wheel, Spoiler, Neon, Hood, Roof, Glass,
    Height, Angle, Damper, Camber, Offset, Size, Metallic, Glossiness
};
inline constexpr int kModificationCount = 16;
inline constexpr std::array<const char*, kModificationCount> kModificationNames = {
    "Paint", "Color", "Wheel", "Spoiler", "Neon", "Hood", "Roof", "Glass",
    "Height", "Angle", "Damper", "Camber", "Offset", "Size", "Metallic", "Glossiness"};
// What the garage's reset writes, per position.
inline constexpr std::array<float, kModificationCount> kModificationResetValues = {
    0, 0, 0, 0, 0, 0, 0, 0, -0.1f, 0, 0, 0, 1, 1, 0, 0.75f};

// What a stored modification value may be, per position: the garage sliders' ranges for the
// stance and finish values, and a generous bound for the option indices (readers skip options a
// car does not have).
struct ValueRange {
    float min, max;
};
inline constexpr std::array<ValueRange, kModificationCount> kModificationRanges = {{
    {0, 64}, {0, 6}, {0, 64}, {0, 64}, {0, 6}, {0, 64}, {0, 64}, {0, 6},
    {-1, 1}, {-4, 4}, {-1, 1}, {-10, 10}, {0.85f, 1.15f}, {0.85f, 1.2f}, {0, 1}, {0, 1}}};
inline constexpr ValueRange ModificationRange(Modification m) { return kModificationRanges[static_cast<int>(m)]; }

// The eight buyable option types of the lock keys ("Hoods" is plural here, "Hood" in the values).
inline constexpr int kOptionTypeCount = 8;
inline constexpr int kOptionsPerType = 7;
inline constexpr std::array<const char*, kOptionTypeCount> kOptionTypeNames = {
    "Paint", "Color", "Wheel", "Spoiler", "Neon", "Hoods", "Roof", "Glass"};

// "Lock Vehicle N": 1 when car N is owned.
std::string LockVehicle(int vehicle);
// "<Name> Vehicle N", e.g. "Height Vehicle 2".
std::string ModificationKey(Modification m, int vehicle);
std::string ModificationKey(int position, int vehicle);
// "Hue Color Vehicle N" and its saturation/value siblings: the stored random body colour.
std::string HueColorVehicle(int vehicle);
std::string SaturationColorVehicle(int vehicle);
std::string ValueColorVehicle(int vehicle);
// "Lock <Type> k Vehicle N", option k in 1..7 of type t in 0..7.
std::string OptionLock(int type, int option, int vehicle);
// A template's own flag prefix followed by the index.
std::string TemplateFlag(const std::string& prefix, int vehicle);

}  // namespace dravenna::keys
