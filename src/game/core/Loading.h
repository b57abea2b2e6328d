#pragma once
// The one loading screen every scene change goes through. Created on first use from the
// "LoadingLevel" template, it survives scene changes, shows the load's percentage and hides
// itself when the new scene is in.
#include <memory>
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/SceneManager.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class Loading : public vorin::Component {
    VORIN_COMPONENT(Loading)
public:
    vorin::Ref<vorin::Text> loadingText;
    int language = 0;  // 0 English text, otherwise Turkish

    static inline vorin::Ref<Loading> instance;
    static inline vorin::Ref<vorin::GameObject> loadingInstance;
    static inline std::shared_ptr<vorin::AsyncOperation> loadingOperation;

    // Loads `sceneName` in place of the current scene behind the loading screen.
    static void LoadScene(const std::string& sceneName);
    // Shows the loading screen, at 0 %, before the load is asked for (while a scene waits for
    // its advert); Uncover takes it down again when no load follows.
    static void Cover();
    static void Uncover();
    static void OnLoadOperationComplete(vorin::AsyncOperation& operation);
    // "[MEMORY] Managed: 12.34 MB | Vorin Total: 56.78 MB" for the given byte counts.
    static std::string MemoryLine(double managedBytes, double totalBytes);

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
