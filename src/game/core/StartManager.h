#pragma once
// The boot scene's manager: opening bar, language choice, first-run values, main menu and the
// change to the chosen scene through the shared loader.
#include <string>

#include "game/core/TextTable.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class StartManager : public vorin::Component {
    VORIN_COMPONENT(StartManager)
public:
    vorin::Ref<vorin::Component> adManager;  // the "AdManager" object's advert side, if the scene has one
    vorin::Ref<vorin::GameObject> menuPanel;
    vorin::Ref<vorin::GameObject> loadingPanel;
    vorin::Ref<vorin::GameObject> languagePanel;
    vorin::Ref<vorin::GameObject> exitImage;
    vorin::Ref<vorin::Text> loadingText;
    float screenDPI = 0;
    float targetDPI = 0;
    float lowScreenDPI = 200;   // tier for densities up to 280 dpi
    float midScreenDPI = 300;   // above 280 up to 350 dpi
    float highScreenDPI = 350;  // above 350 dpi
    float adTimer = 0;          // opening bar, 0..100 (20 per second: five seconds)
    std::string levelName = "Main";
    bool shouldRunLoading = true;
    bool shouldLoadDefaults = false;
    TextTable texts;
    std::string language;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadedLanguage(const std::string& chosen);
    void LoadingOpen();
    void LoadedLevel(const std::string& scene);

    void LoadedDatabase();
    void LoadingClose();
    void ChangeLevel();
    void ScreenDPI();

    static void Reflect(vorin::TypeInfo& t);

private:
};

}  // namespace dravenna
