/*
 * Create puts the key, the console and the frame-rate line on one object, and Show passes a single
 * on/off state to both displays. Update flips that state when the key goes down.
 */
#include "game/diagnostics/DiagnosticsKey.h"

#include "game/diagnostics/ConsoleGUIDisplay.h"
#include "game/diagnostics/ErrorConsoleToGUI.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

DiagnosticsKey* DiagnosticsKey::Create() {
    GameObject* go = GameObject::Create("Diagnostics");
    auto* key = go->AddComponent<DiagnosticsKey>();
    key->console = go->AddComponent<ErrorConsoleToGUI>();
    key->display = go->AddComponent<ConsoleGUIDisplay>();
    DontDestroyOnLoad(go);
    // Comes after both references are set, since Show skips an empty one and would leave that
    // display as it was.
    key->Show(false);
    return key;
}

void DiagnosticsKey::Show(bool on) {
    shown = on;
    if (console) console->visible = on;
    if (display) display->visible = on;
}

void DiagnosticsKey::Update() {
    if (Input::GetKeyDown(kKey)) Show(!shown);
}

void DiagnosticsKey::Reflect(TypeInfo& t) {
    VORIN_FIELD(t, DiagnosticsKey, shown);
    VORIN_METHOD(t, DiagnosticsKey, Show);
}

}  // namespace dravenna
