#pragma once
// The in-game log console: every message of the log, from any thread, collapsed by text and kind
// into at most 100 entries (newest first), drawn over the game as a panel with kind filters,
// repeat counts and stack traces that open on a click. Hidden behind its own toggle button, and
// that button behind the game's diagnostics key, so players see nothing of it by default.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/diagnostics/CollapsedLog.h"
#include "game/diagnostics/LogCollapser.h"
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ErrorConsoleToGUI : public vorin::Component {
    VORIN_COMPONENT(ErrorConsoleToGUI)
public:
    static constexpr int MAX_LOGS = 100;
    static constexpr vorin::Color PanelBG{0.18f, 0.18f, 0.18f, 1};
    static constexpr vorin::Color LightBG{0.25f, 0.25f, 0.25f, 1};
    static constexpr vorin::Color FilterBG{0.3f, 0.3f, 0.3f, 1};
    static constexpr vorin::Color ActiveFilterBG{0.1f, 0.45f, 0.7f, 1};
    static constexpr vorin::Color InfoWhite{0.9f, 0.9f, 0.9f, 1};

    bool showLogsPanel = false;
    vorin::Vector2 scrollPosition;
    std::optional<vorin::LogType> currentFilter;  // empty: every kind
    bool visible = false;  // the toggle button (and the panel when open) are drawn at all

    // The log's callback; any thread.
    void HandleLog(const std::string& msg, const std::string& stack, vorin::LogType type);

    // The panel's buttons, as the GUI pass presses them.
    void ToggleLogsPanel() { showLogsPanel = !showLogsPanel; }
    void SetFilter(std::optional<vorin::LogType> type) { currentFilter = type; }
    void ClearConsole();
    void ToggleExpanded(vorin::LogType type, const std::string& message);  // the entry's stack trace

    // What the list holds now, newest first (a copy, taken under the lock).
    std::vector<CollapsedLog> Entries() const;
    // The entries the current filter lets through, in order.
    std::vector<CollapsedLog> FilteredEntries() const;
    static bool FilterShows(std::optional<vorin::LogType> filter, vorin::LogType type);
    int entryCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    void DrawPanel(vorin::Vector2 screen);

    // The entries live apart from the component: the log may still be calling in on another
    // thread just as the component is disabled or destroyed, and that call must find them alive.
    std::shared_ptr<LogCollapser> entries_ = std::make_shared<LogCollapser>(MAX_LOGS);
    int listener_ = 0;
};

}  // namespace dravenna
