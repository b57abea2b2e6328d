/*
 * Makes the weather's looping sounds and its rain and snow emitters, switched off, and hands them
 * to the manager, whose weather choice decides what plays and falls. A separate look component
 * under the same root gets the manager and the sun. The pause menu's buttons only pass an index to
 * the manager; a marker then reads the manager's current weather back and recolours the row, so
 * the highlight follows the weather in force rather than the last click. Button order, marker
 * order and the manager's weather enum must therefore agree.
 */
#include "content/scenes/MainWeather.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/ui/TouchButton.h"
#include "game/driving/MainManager.h"
#include "game/driving/WeatherLook.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/Texture2D.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kFallRadius = 16.0f;  // m around the anchor that rain and snow fill

// A thin bright streak down the middle of the billboard, soft at both ends: a falling drop blurred
// by its own speed.
std::shared_ptr<Texture2D> StreakTexture() {
    // Built on the first call and shared after that, so the pixels are computed once.
    static const std::shared_ptr<Texture2D> tex = [] {
        constexpr int w = 32, h = 64;
        auto t = std::make_shared<Texture2D>(w, h);
        t->name = "Rain Streak";
        t->wrapMode = WrapMode::Clamp;
        for (int y = 0; y < h; ++y) {
            const float along = static_cast<float>(y) / (h - 1);
            // Alpha climbs over the first fifth of the height and drops over the last: row 0 gives
            // 0, row 6 about 0.48, rows 13 to 50 the full 1, row 63 again 0.
            const float ends = Mathf::Clamp01(std::min(along, 1.0f - along) * 5.0f);
            for (int x = 0; x < w; ++x) {
                // With 32 columns the middle lies between 15 and 16, so both are full and their
                // outer neighbours fade equally; the other columns stay transparent.
                const float across = x == 15 || x == 16 ? 1.0f : (x == 14 || x == 17 ? 0.3f : 0.0f);
                t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, across * ends));
            }
        }
        t->Apply();
        return t;
    }();
    return tex;
}

// Falls straight down from a disc around its object; the particles move with the object, so the
// effect keeps surrounding a car at any speed.
ParticleSystem* Fall(GameObject* go, float speed, float fallHeight, float rate) {
    go->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));  // the emitter's +Z points down
    auto* p = go->AddComponent<ParticleSystem>();
    p->shape = EmitterShape::Cone;
    p->shapeRadius = kFallRadius;
    p->simulationSpace = SimulationSpace::Local;
    p->startSpeed = {speed * 0.9f, speed * 1.1f};
    // Gone about when they reach the road under the anchor.
    const float life = fallHeight / speed;
    // Speed and lifetime vary separately, so a particle covers between 0.81 and about 1.12 of
    // fallHeight: for rain's 8 m, roughly 6.5 to 9 m.
    p->startLifetime = {life * 0.9f, life * 1.02f};
    p->rateOverTime = rate;
    // About rate * life particles are alive at once; the cap adds a fifth and 16 more so emission
    // isn't cut short. Rain: 2600 * 0.571 * 1.2 gives 1782, plus 16 makes 1798.
    p->maxParticles = static_cast<int>(rate * life * 1.2f) + 16;
    p->looping = true;
    p->playOnAwake = true;
    return p;
}

GameObject* BuildRain() {
    GameObject* go = GameObject::Create("Rain");
    ParticleSystem* p = Fall(go, 14.0f, 8.0f, 2600.0f);
    p->shapeAngle = 2.0f;
    p->startSize = {0.5f, 0.8f};
    p->startColor = Color(0.78f, 0.84f, 0.92f, 0.55f);
    p->startColorB = Color(0.9f, 0.93f, 0.97f, 0.4f);
    p->endColor = Color(1, 1, 1, 0.7f);
    p->texture = StreakTexture();
    return go;
}

// Slow flakes live about 5.3 s, so 450 a second keeps some 2400 in the air, more than rain's 1486
// or so at 2600 a second.
GameObject* BuildSnow() {
    GameObject* go = GameObject::Create("Snow");
    ParticleSystem* p = Fall(go, 1.5f, 8.0f, 450.0f);
    p->shapeAngle = 22.0f;  // flakes drift as they fall
    p->startSize = {0.07f, 0.14f};
    p->startColor = Color(1.0f, 1.0f, 1.0f, 0.95f);
    p->startColorB = Color(0.92f, 0.95f, 1.0f, 0.85f);
    p->endColor = Color(1, 1, 1, 0.6f);
    return go;
}

GameObject* WeatherSound(Transform* parent, const char* name, AudioClipPtr clip, float volume) {
    GameObject* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = true;
    s->volume = volume;
    s->playOnAwake = true;
    s->spatialBlend = 0.0f;  // all round the player, wherever the camera is
    go->SetActive(false);    // the manager turns on the one that fits
    return go;
}

// Marks the button of the weather in force.
class WeatherChoiceMarker final : public Component {
    VORIN_COMPONENT(WeatherChoiceMarker)
public:
    Ref<MainManager> manager;
    std::vector<Ref<Image>> buttons;  // WeatherType order
    // Runs late in the frame, so a choice made during Update shows at once. It repaints the whole
    // row only when the weather changes, which also clears the previous highlight.
    void LateUpdate() override {
        if (!manager) return;
        const int chosen = static_cast<int>(manager->currentWeather);
        if (chosen == shown_) return;
        shown_ = chosen;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (Image* b = buttons[i]) b->color = static_cast<int>(i) == chosen ? UiColors::accent : Color::FromHex("#6C7A89");
    }

private:
    // No button has index -1, so the first LateUpdate always paints, even for weather 0.
    int shown_ = -1;
};

}  // namespace

void BuildMainWeather(MainManager& m, Light* sun) {
    GameObject* root = GameObject::Create("Weather");
    const vorin::synth::SynthKit& kit = GameSounds();
    Transform* sounds = GameObject::Create("Weather Sounds", root->transform())->transform();
    // By index: 0 a light breeze under a clear sky, 1 rain, 2 the hush of snow, 3 the storm.
    m.weatherAudios = {WeatherSound(sounds, "Breeze", kit.wind, 0.12f), WeatherSound(sounds, "Rain", kit.rain, 0.55f),
                       WeatherSound(sounds, "Snow Hush", kit.snowHush, 0.5f), WeatherSound(sounds, "Storm", kit.storm, 0.6f)};
    GameObject* rain = BuildRain();
    GameObject* snow = BuildSnow();
    rain->transform()->SetParent(root->transform(), true);
    snow->transform()->SetParent(root->transform(), true);
    rain->SetActive(false);
    snow->SetActive(false);
    // Rain is index 0 and snow index 1; keep this order in step with the manager's use of it.
    m.weatherEffects = {rain, snow};
    auto* look = root->AddComponent<WeatherLook>();
    look->mainManager = &m;
    look->sun = sun;
}

void BuildWeatherChoice(Transform* parent, MainManager& m) {
    Image* panel = UiBuilder::CreatePanel(parent, "Weather Choice", {{0.5f, 0}, {0, 40}, {1000, 120}}, 24);
    Text* caption = UiBuilder::CreateText(panel->transform(), "Caption", "WEATHER", 22, Color::FromHex("#F6E3C2"),
                                          TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -4}, {400, 28}});
    caption->fontStyle = FontStyle::Bold;
    caption->raycastTarget = false;
    m.texts.Add(caption, "WEATHER", "HAVA");
    struct Choice {
        const char* name;
        const char* english;
        const char* turkish;
    };
    // WeatherType order.
    const Choice choices[] = {
        {"Sunny Button", "SUNNY", "GÜNEŞLİ"}, {"Rainy Button", "RAIN", "YAĞMUR"}, {"Snowy Button", "SNOW", "KAR"},
        {"Canny Button", "FROST", "AYAZ"},    {"Mixed Button", "STORM", "FIRTINA"},
    };
    auto* marker = panel->gameObject()->AddComponent<WeatherChoiceMarker>();
    marker->manager = &m;
    Ref<MainManager> mm(&m);
    for (int i = 0; i < 5; ++i) {
        const Choice& c = choices[i];
        // Offsets run -392, -196, 0, 196, 392, even about the panel's middle; the 196 step leaves
        // 16 units between buttons 180 wide.
        Button* b = CreateTouchButton(panel->transform(), c.name, c.english, {{0.5f, 0}, {-392.0f + 196.0f * i, 14}, {180, 66}},
                                      Color::FromHex("#6C7A89"));
        // Relies on the touch button having a child named "Label" that carries a Text.
        Text* label = b->transform()->Find("Label")->gameObject()->GetComponent<Text>();
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        m.texts.Add(label, c.english, c.turkish);
        // The manager reference is tested at click time, so a click after the manager is gone does
        // nothing. The index is captured by value, since the loop variable doesn't outlive the
        // loop.
        b->onClick.AddListener([mm, i] {
            if (mm) mm->ChooseWeather(i);
        });
        // Added in loop order, so a button's place in the list equals the weather index it
        // chooses, which the marker compares against.
        marker->buttons.emplace_back(b->GetComponent<Image>());
    }
}

}  // namespace dravenna
