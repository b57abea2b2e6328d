// The weather of the driving scene: which weather sound plays, whether rain and snow fall, and
// where they hang — over the walking body on foot, over the action camera when it films, else
// over the car — so the falling particles always surround what the player looks at.
#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/characters/CharacterManager.h"
#include "game/driving/MainManager.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kEffectHeight = 7.43f;  // m above the anchor the rain and snow emitters hang
constexpr int kActionCamera = static_cast<int>(MainManager::CameraType::Show);
constexpr int kStormSound = 3;

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void MainManager::CurrentWeather() {
    switch (currentWeather) {
        case WeatherType::Sunny: SetWeather(0, true, false, false, false, false, kEffectHeight, kEffectHeight); break;
        case WeatherType::Rainy: SetWeather(1, true, false, false, true, true, kEffectHeight, kEffectHeight); break;
        case WeatherType::Snowy: SetWeather(2, true, true, false, true, false, kEffectHeight, kEffectHeight); break;
        case WeatherType::Canny: SetWeather(2, true, false, false, false, false, kEffectHeight, kEffectHeight); break;
        case WeatherType::Mixed: SetWeather(3, true, true, false, true, true, kEffectHeight, kEffectHeight); break;
        default: break;  // a value outside the five changes nothing
    }
}

void MainManager::SetWeather(int audioIndex, bool audioState, bool isSnowing, bool /*isSunny*/, bool effectState,
                             bool isRaining, float rainHeight, float snowHeight) {
    for (size_t i = 0; i < weatherAudios.size(); ++i)
        SetActive(weatherAudios[i], audioState != (static_cast<int>(i) != audioIndex));

    const Ref<GameObject> rain = weatherEffects.size() > 0 ? weatherEffects[0] : Ref<GameObject>();
    const Ref<GameObject> snow = weatherEffects.size() > 1 ? weatherEffects[1] : Ref<GameObject>();
    SetActive(rain, (effectState && isRaining) || audioIndex == kStormSound);
    SetActive(snow, audioIndex == kStormSound || (isSnowing && effectState));

    Transform* anchor = target.get();
    if (character && character->activeInHierarchy()) {
        // The walking body itself; the rig's own origin stays where the player got out.
        CharacterManager* walkers = characterManager;
        anchor = walkers && walkers->selectedCharacter ? walkers->selectedCharacter.get() : character->transform();
    } else if (cameras.size() > kActionCamera && cameras[kActionCamera] &&
               cameras[kActionCamera]->gameObject()->activeInHierarchy()) {
        anchor = cameras[kActionCamera]->transform();
    }
    if (!target || !anchor) return;
    const Vector3 at = anchor->position();
    if (effectState && isRaining && rain) rain->transform()->SetPosition(at + Vector3{0.0f, rainHeight, 0.0f});
    if (isSnowing && effectState && snow) snow->transform()->SetPosition(at + Vector3{0.0f, snowHeight, 0.0f});
}

void MainManager::LoadStoredWeather() {
    if (!PlayerPrefs::HasKey(keys::Weather)) return;
    const int scene = static_cast<int>(currentWeather);
    currentWeather = static_cast<WeatherType>(stored::IntIn(keys::Weather, scene, 0, static_cast<int>(WeatherType::Mixed)));
}

void MainManager::ChooseWeather(int weather) {
    if (weather < 0 || weather > static_cast<int>(WeatherType::Mixed)) return;
    currentWeather = static_cast<WeatherType>(weather);
    PlayerPrefs::SetInt(keys::Weather, weather);
}

}  // namespace dravenna
