/*
 * Moves settings between the player database, the screen's widgets and the engine. LoadWidgets
 * fills the widgets from the stored values without applying anything; ApplyGameSettings then reads
 * the widgets, pushes their values into the engine or the scene's hooks, and stores them. Loading
 * has to come first, otherwise applying would store the widgets' layout values over the player's
 * own. Multisampling and resolution also keep their choice in a field beside the dropdown, because
 * a stored choice may lie outside its list.
 */
#include "game/core/GameSettings.h"

#include <climits>
#include <cmath>

#include "game/core/DatabaseKeys.h"
#include "game/core/ResolutionChoice.h"
#include "game/core/StoredValues.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"

namespace dravenna {
using namespace vorin;

namespace {

// Indexed by the multisampling choice: choice 2 means 4 samples.
constexpr int kSamples[] = {0, 2, 4, 8};

// A key that exists is on just when it holds 1, so a stored 2 reads as off; the fallback serves
// only a missing key.
bool StoredOn(const char* key, bool fallback) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    return PlayerPrefs::GetInt(key) == 1;
}

// The draw distance is stored whole, but an edited or older file may hold a float.
float StoredDrawDistance() {
    // INT_MIN marks "no whole number here"; it lies far outside the permitted range, so it cannot
    // be mistaken for a valid distance.
    const int whole = PlayerPrefs::GetInt(keys::DrawDistance, INT_MIN);
    if (whole != INT_MIN) {
        if (whole >= GameSettings::kMinDrawDistance && whole <= GameSettings::kMaxDrawDistance)
            return static_cast<float>(whole);
        // A whole number out of range moves to the nearer end: 2000 reads as 1500 and 100 as 150,
        // with a warning.
        const float held = whole < GameSettings::kMinDrawDistance ? GameSettings::kMinDrawDistance
                                                                 : GameSettings::kMaxDrawDistance;
        Log::Warning("The stored value \"DrawDistance\" is " + std::to_string(whole) + ", outside " +
                     std::to_string(static_cast<int>(GameSettings::kMinDrawDistance)) + " to " +
                     std::to_string(static_cast<int>(GameSettings::kMaxDrawDistance)) + "; it reads as " +
                     std::to_string(static_cast<int>(held)) + ".");
        return held;
    }
    return stored::FloatIn(keys::DrawDistance, GameSettings::kDrawDistance, GameSettings::kMinDrawDistance,
                           GameSettings::kMaxDrawDistance);
}

// A choice stored outside a dropdown's list is kept as it is (the caller decides what it means).
int StoredChoice(const char* key, int fallback) { return PlayerPrefs::GetInt(key, fallback); }

// Sets the dropdown silently, so that loading is not taken for a choice by the player. A scene
// without this dropdown is skipped.
void Show(Dropdown* d, int choice) {
    if (d) d->SetValueWithoutNotify(choice);
}

}  // namespace

void GameSettings::LoadWidgets() {
    // The lower bound of 1 matters because ApplyGameSettings divides the width by the height.
    screenWidth = stored::IntIn(keys::ScreenWidth, Screen::width, 1, 1 << 15);
    screenHeight = stored::IntIn(keys::ScreenHeight, Screen::height, 1, 1 << 15);
    if (Slider* s = gameMusic) s->SetValueWithoutNotify(stored::FloatIn(keys::GameMusic, kMusic, 0.0f, 1.0f));
    if (Slider* s = gameSound) s->SetValueWithoutNotify(stored::FloatIn(keys::GameSound, kSound, 0.0f, 1.0f));
    if (Slider* s = drawDistance) s->SetValueWithoutNotify(StoredDrawDistance());
    Show(graphics, stored::IntIn(keys::Graphics, kGraphics, 0, 2));
    antiAliasingChoice = StoredChoice(keys::AntiAliasing, kAntiAliasing);
    if (antiAliasingChoice < 0 || antiAliasingChoice > 3)
        Log::Warning("The stored multisampling choice " + std::to_string(antiAliasingChoice) +
                     " is not one of 0 to 3; multisampling is left as it is until another is chosen.");
    Show(antiAliasing, antiAliasingChoice);
    // Reads back what the dropdown really shows, which may differ from a stored choice outside its
    // list. ApplyGameSettings compares against this, so a stored 7 survives until the shown value
    // changes. Without a dropdown it stays -1.
    shownAntiAliasing_ = antiAliasing ? antiAliasing->value() : -1;
    Show(controls, stored::IntIn(keys::Controls, kControls, 0, 3));
    resolutionChoice = StoredChoice(keys::Resolutions, kResolutions);
    if (resolutionChoice < 0 || resolutionChoice > 4)
        Log::Warning("The stored resolution choice " + std::to_string(resolutionChoice) +
                     " is not one of 0 to 4; it draws at 1280 x 720, full scale, until another is chosen.");
    Show(resolutions, resolutionChoice);
    shownResolution_ = resolutions ? resolutions->value() : -1;
    Show(colorCorrection, stored::IntIn(keys::ColorCorrection, kColorCorrection, 0, 1));
    if (Toggle* t = frameRate) t->SetIsOnWithoutNotify(StoredOn(keys::FrameRate, false));
    if (Toggle* t = shadows) t->SetIsOnWithoutNotify(StoredOn(keys::Shadows, true));
    if (Toggle* t = interactions) t->SetIsOnWithoutNotify(StoredOn(keys::Interactions, true));
    if (Toggle* t = manuelBoost) t->SetIsOnWithoutNotify(StoredOn(keys::ManuelBoost, true));
}

// "Everything" runs the steps from top to bottom; any other string must match one step's name
// exactly, including case. A missing widget skips both the applying and the storing of its
// setting, except for multisampling and resolution, which work from their kept choice.
void GameSettings::ApplyGameSettings(const std::string& settingType) {
    const bool all = settingType == "Everything";
    auto step = [&](const char* name) { return all || settingType == name; };

    if (step("Music"))
        if (Slider* s = gameMusic) {
            if (AudioSource* music = musicSource) music->volume = s->value();
            PlayerPrefs::SetFloat(keys::GameMusic, s->value());
        }
    if (step("Sounds"))
        if (Slider* s = gameSound) {
            AudioListener::volume = s->value();
            PlayerPrefs::SetFloat(keys::GameSound, s->value());
        }
    if (step("Graphics"))
        if (Dropdown* d = graphics) {
            // A level chosen on the command line holds for the whole run (benchmarks, screenshots).
            if (!QualitySettings::levelFromCommandLine) QualitySettings::SetQualityLevel(d->value());
            PlayerPrefs::SetInt(keys::Graphics, d->value());
        }
    if (step("FrameRate"))
        if (Toggle* t = frameRate) {
            // The toggle is a cap: on means 30 frames per second, off means 60.
            Application::targetFrameRate = t->isOn() ? 30 : 60;
            PlayerPrefs::SetInt(keys::FrameRate, t->isOn() ? 1 : 0);
        }
    if (step("Shadows"))
        if (Toggle* t = shadows) {
            // The switch is held in two places, the quality settings and the renderer's options,
            // and both are set together so they agree.
            QualitySettings::shadows = t->isOn();
            RenderOptions::Get().shadows = t->isOn();
            PlayerPrefs::SetInt(keys::Shadows, t->isOn() ? 1 : 0);
        }
    if (step("DrawDistance"))
        if (Slider* s = drawDistance) {
            const float far = s->value();
            for (const Ref<Camera>& c : cameras)
                if (Camera* cam = c) cam->farClipPlane = far;
            // Fog distances are shares of the far plane and move with it: at 750 m the fog starts
            // at 142.5 m and ends at 720 m.
            if (fogFollowsDrawDistance) {
                RenderSettings& rs = RenderSettings::Get();
                rs.fogStartDistance = far * kFogStartShare;
                rs.fogEndDistance = far * kFogEndShare;
            }
            // The cameras get the exact slider value, but the fraction is dropped on storing:
            // 749.6 comes back as 749 at the next load.
            PlayerPrefs::SetInt(keys::DrawDistance, static_cast<int>(std::trunc(far)));
        }
    if (step("ColorCorrection"))
        if (Dropdown* d = colorCorrection) {
            QualitySettings::colorCorrection = d->value() != 0;
            RenderOptions::Get().colorGrading = d->value() != 0;
            PlayerPrefs::SetInt(keys::ColorCorrection, d->value());
        }
    if (step("Antialiasing")) {
        // Takes over the dropdown's value only when it differs from the one last shown, since an
        // untouched dropdown says nothing about a stored choice outside its list.
        if (Dropdown* d = antiAliasing; d && d->value() != shownAntiAliasing_) {
            antiAliasingChoice = d->value();
            shownAntiAliasing_ = d->value();
        }
        // The check guards the table index. A choice outside 0 to 3 leaves the current sample
        // count alone, yet is stored again unchanged below.
        if (antiAliasingChoice >= 0 && antiAliasingChoice <= 3) {
            QualitySettings::antiAliasing = kSamples[antiAliasingChoice];
            RenderOptions::Get().multisample = kSamples[antiAliasingChoice];
        }
        PlayerPrefs::SetInt(keys::AntiAliasing, antiAliasingChoice);
    }
    if (step("Resolutions")) {
        // Follows the same rule as multisampling: an untouched dropdown does not replace the kept
        // choice.
        if (Dropdown* d = resolutions; d && d->value() != shownResolution_) {
            resolutionChoice = d->value();
            shownResolution_ = d->value();
        }
        const ResolutionTarget target = ResolutionFor(resolutionChoice);
        SetResolutionByRatio(target.width, target.height,
                             static_cast<float>(screenWidth) / static_cast<float>(screenHeight),
                             static_cast<float>(resolutionChoice));
        PlayerPrefs::SetInt(keys::Resolutions, resolutionChoice);
    }
    if (step("Controls"))
        if (Dropdown* d = controls) {
            PlayerPrefs::SetInt(keys::Controls, d->value());
            // The hook is optional, and it runs after the choice is stored, so a listener that
            // reads the key already finds the new value.
            if (controlsChanged) controlsChanged(d->value());
        }
    if (step("Interactions"))
        if (Toggle* t = interactions) {
            PlayerPrefs::SetInt(keys::Interactions, t->isOn() ? 1 : 0);
            if (interactionsChanged) interactionsChanged(t->isOn());
        }
    if (step("ManuelBoost"))
        if (Toggle* t = manuelBoost) {
            PlayerPrefs::SetInt(keys::ManuelBoost, t->isOn() ? 1 : 0);
            if (manuelBoostChanged) manuelBoostChanged(t->isOn());
        }
}

void GameSettings::SetResolutionByRatio(int targetWidth, int targetHeight, float screenRatio, float screenDPI) {
    // In this mode the target size and the ratio are ignored, and the screen keeps its resolution.
    if (useDpiScaling) {
        // The fourth argument is the choice itself.
        const float choice = screenDPI;
        // Comparing floats for equality works here because small whole numbers convert exactly.
        // Choice 2 draws at 0.7 of full scale; 4 and anything outside the list draw at 1.
        const float scale = choice == 0 ? 0.25f : choice == 1 ? 0.5f : choice == 2 ? 0.7f : choice == 3 ? 0.8f : 1.0f;
        QualitySettings::renderScale = scale;
        RenderOptions::Get().renderScale = scale;
        return;
    }
    if (targetWidth == Screen::width && targetHeight == Screen::height) return;
    // Before LoadWidgets both native sizes are 0, and 0 / 0 is not a number; this check keeps such
    // a ratio out of the size calculation.
    if (!std::isfinite(screenRatio) || screenRatio <= 0) {
        Log::Warning("The native screen size is unknown; the resolution is left at " + std::to_string(Screen::width) +
                     " x " + std::to_string(Screen::height) + ".");
        return;
    }
    const ScreenSize size = FitToRatio(targetWidth, targetHeight, screenRatio);
    Screen::SetResolution(size.width, size.height, Screen::fullScreen);
}

void GameSettings::TranslateOptions(bool inTurkish) {
    optionTexts_.Apply(graphics, turkish::kGraphics, inTurkish, true);
    optionTexts_.Apply(antiAliasing, turkish::kAntiAliasing, inTurkish, true);
    optionTexts_.Apply(controls, turkish::kControls, inTurkish, true);
    optionTexts_.Apply(colorCorrection, turkish::kColorCorrection, inTurkish, true);
    // Set silently, so that showing the language does not count as another language change.
    if (Dropdown* d = languageChoice) d->SetValueWithoutNotify(inTurkish ? 1 : 0);
}

// Registers the plain values and the two methods by name; the widget references, cameras and hooks
// are not registered here.
void GameSettings::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, GameSettings, screenWidth, screenHeight, useDpiScaling, fogFollowsDrawDistance,
                                  antiAliasingChoice, resolutionChoice);
    VORIN_METHODS(t, GameSettings, ApplyGameSettings, LoadWidgets);
}

}  // namespace dravenna
