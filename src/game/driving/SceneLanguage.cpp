// The driving scene's texts in English and Turkish: the fixed labels of its text table, the
// camera-name label and the drift grade title.
#include "game/driving/MainManager.h"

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
    // "Settings", "Wheels" and "Steering" translate the settings and tuning panels' drop-downs;
    // they join with those panels.
    if ((all || languageType == "Drift") && driftTexts.size() > 3 && driftTexts[3]) {
        const std::string title = DriftTitle(driftScore, language);
        if (!title.empty() && driftTexts[3]->text != title) driftTexts[3]->text = title;
    }
    if (all || languageType == "Language") texts.Apply(language);
}

}  // namespace dravenna
