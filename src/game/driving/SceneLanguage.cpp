// The driving scene's texts in English and Turkish: the fixed labels of its text table, the
// camera-name label and the drift grade title.
#include "game/core/DatabaseKeys.h"
#include "game/core/GameSettings.h"
#include "game/driving/MainManager.h"
#include "game/touch/SteeringWheel.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

struct CameraLabel {
    const char* objectName;
    const char* english;
    const char* turkish;
};

constexpr CameraLabel kCameraLabels[] = {
    {"Normal Camera", "Normal Camera", "Standart Kamera"},
    {"Overhead Camera", "Overhead Tilt Camera", "Üstten Eğim Kamerası"},
    {"Drift Camera", "Drift Camera", "Sürüklenme Kamerası"},
    {"Interior Camera", "Interior Camera", "İç Kamera"},
    {"Action Camera", "Action Camera", "Aksiyon Kamerası"},
    {"Cinematic Camera", "Cinematic Camera", "Sinematik Kamera"},
    {"Photo Camera", "Photograph Camera", "Fotoğraf Kamerası"},
    {"Orbit Camera", "360 Orbit Camera", "360 Yörünge Kamerası"},
    {"Closer Camera", "360 Closer Camera", "360 Yakın Çekim Kamerası"},
};

}  // namespace

void MainManager::UpdateLanguage(const std::string& languageType) {
    const bool all = languageType == "Everything";
    const bool turkish = language == "Turkish";
    if ((all || languageType == "Camera") && cameraText && cameraText->enabled()) {
        for (const CameraLabel& l : kCameraLabels)
            if (cameraText->text == l.objectName) {
                cameraText->text = turkish ? l.turkish : l.english;
                break;
            }
    }
    if (all || languageType == "Settings")
        if (GameSettings* s = settings) s->TranslateOptions(turkish);
    if (all || languageType == "Wheels") TranslateTuningOptions();
    if ((all || languageType == "Drift") && driftTexts.size() > 3 && driftTexts[3]) {
        const std::string title = DriftTitle(driftScore, language);
        if (!title.empty() && driftTexts[3]->text != title) driftTexts[3]->text = title;
    }
    if (all || languageType == "Steering") TranslateSteering();
    if (all || languageType == "Language") texts.Apply(language);
}

void MainManager::SwitchLanguage(const std::string& chosen) {
    if (chosen != "English" && chosen != "Turkish") return;
    language = chosen;
    PlayerPrefs::SetInt(keys::Language, chosen == "Turkish" ? 1 : 0);
    // A camera label on show takes the new language too: it is turned back into its camera's name
    // first, which the "Camera" step then labels again.
    if (cameraText)
        for (const CameraLabel& l : kCameraLabels)
            if (cameraText->text == l.english || cameraText->text == l.turkish) cameraText->text = l.objectName;
    UpdateLanguage("Everything");
}

}  // namespace dravenna

namespace dravenna {

void MainManager::TranslateTuningOptions() {
    const bool inTurkish = language == "Turkish";
    // The captions too: a caption left in the other language would read wrong until the next pick.
    tuningTexts_.Apply(engineDropdown, turkish::kEngineSounds, inTurkish, true);
    tuningTexts_.Apply(typeDropdown, turkish::kDriveTypes, inTurkish, true);
    tuningTexts_.Apply(controllerDropdown, turkish::kHandlingPresets, inTurkish, true);
}

void MainManager::TranslateSteering() {
    const bool inTurkish = language == "Turkish";
    tuningTexts_.Apply(steeringDropdown, turkish::kSteeringAngles, inTurkish, true);
    if (!steeringAngle) return;
    SteeringWheel* wheel = steeringWheel;
    const float angle = wheel ? wheel->steeringWheelMaximumsteerAngle : 0.0f;
    steeringAngle->text = std::string(inTurkish ? "+ Direksiyon Açısı : " : "+ Steering Angle : ") +
                          FormatNumber(angle, "000") + "°+";
}

}  // namespace dravenna
