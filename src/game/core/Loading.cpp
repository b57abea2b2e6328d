/*
 * Puts a percentage screen over a scene change and holds the new scene back until the load is
 * nearly through. LoadScene starts an asynchronous load and keeps it in the static
 * loadingOperation. Update polls that operation, lets the scene take over, then hides the screen
 * and drops the operation. While loadingOperation is set, Cover and Uncover do nothing, so a
 * running load decides what the screen shows.
 */
#include "game/core/Loading.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "game/core/DatabaseKeys.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/Template.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {
// The heap in use by the game's own allocations.
double HeapInUse() {
    // uordblks leaves out the large blocks malloc maps directly, so hblkhd is added to count them
    // too.
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The process's resident size.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two numbers in statm are the total and the resident size, both in pages. The first
    // is read just to get to the second, and a failed read reports 0.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
}  // namespace

namespace {
// The one loading screen, made from its template on first use.
Loading* Screen() {
    if (!Loading::instance) {
        const Template* t = Resources::Load("LoadingLevel");
        GameObject* go = Instantiate(t);
        // Nothing has been stored at this point, so a failed creation is tried again on the next
        // call.
        if (!go) return nullptr;
        Loading::instance = go->GetComponent<Loading>();
        Loading::loadingInstance = go;
        DontDestroyOnLoad(go);
    }
    return Loading::instance.get();
}
}  // namespace

void Loading::Cover() {
    Loading* screen = Screen();
    if (!screen || loadingOperation) return;
    screen->gameObject()->SetActive(true);
    if (screen->loadingText) {
        // The setting itself is read here, not the language field, which is not filled until
        // Start.
        const int lang = PlayerPrefs::GetInt(keys::Language);
        screen->loadingText->text = lang != 0 ? "YÜKLENİYOR %0" : "Loading %0";
    }
}

void Loading::Uncover() {
    if (instance && !loadingOperation) instance->gameObject()->SetActive(false);
}

void Loading::LoadScene(const std::string& sceneName) {
    if (!Screen()) return;
    instance->gameObject()->SetActive(true);
    loadingOperation = SceneManager::LoadSceneAsync(sceneName);
    if (!loadingOperation) return;
    loadingOperation->completed = [](AsyncOperation& op) { OnLoadOperationComplete(op); };
    // Keeps the new scene from taking over until Update sees progress reach 0.9.
    loadingOperation->allowSceneActivation = false;
}

void Loading::OnLoadOperationComplete(AsyncOperation&) { Log::Warning(MemoryLine(HeapInUse(), ResidentBytes())); }

std::string Loading::MemoryLine(double managedBytes, double totalBytes) {
    const double mb = 1024.0 * 1024.0;
    return "[MEMORY] Managed: " + FormatString("{0:F2}", managedBytes / mb) +
           " MB | Vorin Total: " + FormatString("{0:F2}", totalBytes / mb) + " MB";
}

void Loading::Awake() {
    // A second copy removes its own object and returns before touching the statics, so they go on
    // naming the first one.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    loadingInstance = gameObject();
    DontDestroyOnLoad(gameObject());
}

void Loading::Start() {
    language = PlayerPrefs::GetInt(keys::Language);
    std::string& name = gameObject()->name;
    // The loop runs until no "(Clone)" is left; 7 is that marker's length. "LoadingLevel(Clone)"
    // becomes "LoadingLevel".
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
}

void Loading::Update() {
    if (!loadingOperation || instance.get() != this) return;
    if (loadingOperation->progress() >= 0.9f) loadingOperation->allowSceneActivation = true;
    if (loadingOperation->isDone()) {
        // Dropping the operation lets Cover and Uncover work again. The return matters, because
        // the text below reads the pointer that was just reset.
        gameObject()->SetActive(false);
        loadingOperation.reset();
        return;
    }
    if (loadingText) {
        loadingText->text = std::string(language != 0 ? "YÜKLENİYOR %" : "Loading %") +
                            std::to_string(Mathf::RoundToInt(loadingOperation->progress() * 100.0f));
    }
}

void Loading::Reflect(TypeInfo& t) { VORIN_FIELD(t, Loading, language); }

}  // namespace dravenna
