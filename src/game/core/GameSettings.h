#pragma once
// The player's settings as the garage and the driving scene both show them: one component on
// each scene's manager object holds the settings screen's widgets, loads them from the player
// database when the scene is created, and applies and stores one setting (or all of them) on
// request. The managers' ApplyGameSettings and SetResolutionByRatio come here; what only the
// driving scene does with a choice (control scheme, driver figure, boost buttons) it hears
// through the three hooks.
#include <functional>
#include <string>
#include <vector>

#include "game/core/OptionTexts.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/render/Camera.h"
#include "vorin/ui/Dropdown.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Toggle.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class GameSettings final : public vorin::Component {
    VORIN_COMPONENT(GameSettings)
public:
    // The first-run choices, also what a key never stored reads as.
    static constexpr float kMusic = 0.75f;
    static constexpr float kSound = 1.0f;
    static constexpr float kDrawDistance = 750.0f;      // m
    static constexpr float kMinDrawDistance = 150.0f;   // m: the slider's range
    static constexpr float kMaxDrawDistance = 1500.0f;  // m
    static constexpr int kGraphics = 2, kAntiAliasing = 2, kResolutions = 2, kControls = 1, kColorCorrection = 1;
    // Fog runs from this share of the far plane to just before it, so far geometry melts into the
    // horizon instead of being cut off.
    static constexpr float kFogStartShare = 0.19f;
    static constexpr float kFogEndShare = 0.96f;

    vorin::Ref<vorin::AudioSource> musicSource;  // the scene's music
    int screenWidth = 0, screenHeight = 0;       // native screen size, from "ScreenWidth"/"ScreenHeight"
    // Resolution choices change the render scale instead of the screen resolution.
    bool useDpiScaling = true;
    vorin::Ref<vorin::Slider> gameMusic, gameSound, drawDistance;
    // Quality (0..2), multisampling (0..3), control scheme (0..3), resolution (0..4), colour correction (0..1).
    vorin::Ref<vorin::Dropdown> graphics, antiAliasing, controls, resolutions, colorCorrection;
    // 30 fps cap, shadows, driver figure, manual boost buttons.
    vorin::Ref<vorin::Toggle> frameRate, shadows, interactions, manuelBoost;
    // The cameras that take the draw distance and the colour correction (the manager fills it).
    std::vector<vorin::Ref<vorin::Camera>> cameras;
    bool fogFollowsDrawDistance = false;  // the driving scene's fog ends with its far plane

    // The choices a dropdown cannot show: a stored multisampling or resolution choice outside
    // the list is kept (and stored again) as it is until the player picks another.
    int antiAliasingChoice = kAntiAliasing;
    int resolutionChoice = kResolutions;

    std::function<void(int)> controlsChanged;       // the chosen control scheme
    std::function<void(bool)> interactionsChanged;  // driver figure shown
    std::function<void(bool)> manuelBoostChanged;   // manual boost buttons shown

    // At scene creation: every widget from its key.
    void LoadWidgets();
    // "Everything", "Music", "Sounds", "Graphics", "FrameRate", "Shadows", "DrawDistance",
    // "ColorCorrection", "Antialiasing", "Resolutions", "Controls", "Interactions" or
    // "ManuelBoost"; each step applies its widget's value and stores it. Unknown strings do nothing.
    void ApplyGameSettings(const std::string& settingType);
    // With useDpiScaling the fourth argument carries the resolution choice and sets the render
    // scale; otherwise the screen takes the largest size of the native ratio inside the target.
    void SetResolutionByRatio(int targetWidth, int targetHeight, float screenRatio, float screenDPI);

    // The language's "Settings" step: the Turkish option texts of the quality, multisampling,
    // control and colour-correction dropdowns (or their layout texts back), then their captions.
    void TranslateOptions(bool inTurkish);
    // The language choice (0 English, 1 Turkish) shown on the screen; the manager hears a change.
    vorin::Ref<vorin::Dropdown> languageChoice;

    static void Reflect(vorin::TypeInfo& t);

private:
    OptionTexts optionTexts_;
    int shownAntiAliasing_ = -1;  // what LoadWidgets put into the dropdowns
    int shownResolution_ = -1;
};

}  // namespace dravenna
