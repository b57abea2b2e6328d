#pragma once
// The game's diagnostics over every scene: the log console and the frame-rate line, on one object
// that lives across scene changes. Both start hidden; F3 shows and hides them together (a key no
// scene uses), so a player who never presses it sees nothing. The console collects all the while,
// so it already holds what led up to the moment it is opened.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/input/KeyCode.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ConsoleGUIDisplay;
class ErrorConsoleToGUI;

class DiagnosticsKey : public vorin::Component {
    VORIN_COMPONENT(DiagnosticsKey)
public:
    static constexpr vorin::KeyCode kKey = vorin::KeyCode::F3;

    // Builds the object "Diagnostics" with the console, the frame-rate line and this key.
    static DiagnosticsKey* Create();

    bool shown = false;
    vorin::Ref<ErrorConsoleToGUI> console;
    vorin::Ref<ConsoleGUIDisplay> display;

    void Show(bool on);
    void Update() override;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
