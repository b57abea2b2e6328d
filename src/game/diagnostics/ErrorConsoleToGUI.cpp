/*
 * Feeds log messages into a shared store and draws them as a filtered list. OnEnable registers the
 * listener that fills entries_; OnGUI draws the toggle button and, with the panel open, calls
 * DrawPanel, which walks a filtered copy of the entries and sends clicks back to the store.
 * Collecting depends on the component being enabled, not on visible or showLogsPanel.
 */
#include "game/diagnostics/ErrorConsoleToGUI.h"

#include <utility>

#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/DebugOverlay.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kBaseFontSize = 16;  // the GUI font's pixel size

// "<color=#FFC74C>text</color>" as the colour and the text; anything else is white text as it is.
std::pair<Color, std::string> SplitColourTag(const std::string& line) {
    const std::string open = "<color=", close = "</color>";
    if (line.rfind(open, 0) != 0) return {Color::white(), line};
    const auto end = line.find('>');
    // The length test catches a first '>' that belongs to the closing tag: "<color=red</color>"
    // has it at 17 and is 18 long, less than 17 + 1 + 8, so the line stays whole. Without the test
    // the length computed below would wrap round to a huge number.
    if (end == std::string::npos || line.size() < end + 1 + close.size() ||
        line.compare(line.size() - close.size(), close.size(), close) != 0)
        return {Color::white(), line};
    const std::string name = line.substr(open.size(), end - open.size());
    const Color colour = name == "silver" ? Color(0.75f, 0.75f, 0.75f, 1) : Color::FromHex(name);
    // For "<color=#FFC74C>text</color>" the '>' is at 14 and the line is 27 long, so 27 - 8 - 14 -
    // 1 = 4 characters are taken from 15 on: "text".
    return {colour, line.substr(end + 1, line.size() - close.size() - end - 1)};
}

}  // namespace

void ErrorConsoleToGUI::HandleLog(const std::string& msg, const std::string& stack, LogType type) {
    entries_->Handle(msg, stack, type);
}

void ErrorConsoleToGUI::ClearConsole() { entries_->Clear(); }

// Error stands for a family, so the ERRORS button also lists asserts and exceptions; another kind
// matches only itself, and an empty filter matches everything.
bool ErrorConsoleToGUI::FilterShows(std::optional<LogType> filter, LogType type) {
    if (!filter) return true;
    if (*filter == LogType::Error)
        return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    return type == *filter;
}

std::vector<CollapsedLog> ErrorConsoleToGUI::Entries() const { return entries_->Entries(); }

std::vector<CollapsedLog> ErrorConsoleToGUI::FilteredEntries() const {
    std::vector<CollapsedLog> out = Entries();
    std::erase_if(out, [this](const CollapsedLog& e) { return !FilterShows(currentFilter, e.type); });
    return out;
}

int ErrorConsoleToGUI::entryCount() const { return entries_->size(); }

void ErrorConsoleToGUI::ToggleExpanded(LogType type, const std::string& message) {
    entries_->ToggleExpanded(type, message);
}

void ErrorConsoleToGUI::OnEnable() {
    // A non-zero listener_ means already registered; a second listener would count each message
    // twice.
    if (listener_) return;
    // The callback holds the entries, not the component.
    std::weak_ptr<LogCollapser> weak = entries_;
    listener_ = Log::AddListener([weak](const std::string& msg, const std::string& stack, LogType type) {
        // Locking keeps the entries alive for the length of the call; once the component has
        // released them the lock fails and the message is dropped.
        if (auto e = weak.lock()) e->Handle(msg, stack, type);
    });
}

void ErrorConsoleToGUI::OnDisable() {
    if (!listener_) return;
    Log::RemoveListener(listener_);
    listener_ = 0;
}

void ErrorConsoleToGUI::OnGUI() {
    if (!visible) return;
    const Vector2 screen = DebugOverlay::DisplaySize();
    if (screen.x <= 0 || screen.y <= 0) return;
    // The toggle is its own small borderless window, so it stays clickable over the game; the
    // window's padding is taken off its corner so the button itself sits at the place given.
    const float x = static_cast<float>((static_cast<int>(screen.x) - 150) / 2);
    DebugOverlay::BeginPanel("##console toggle", {x - 8, 10 - 8}, {150 + 16, 30 + 16}, Color::clear());
    if (DebugOverlay::Button(showLogsPanel ? "HIDE CONSOLE" : "SHOW CONSOLE", {150, 30}, FilterBG, InfoWhite))
        ToggleLogsPanel();
    DebugOverlay::End();
    // Tested after the button, so a press opens or closes the panel within the same pass.
    if (showLogsPanel) DrawPanel(screen);
}

void ErrorConsoleToGUI::DrawPanel(Vector2 screen) {
    const float width = 0.9f * screen.x;
    const float height = 0.75f * screen.y;
    DebugOverlay::BeginPanel("##debug console", {(screen.x - width) / 2, (screen.y - height) / 2}, {width, height},
                             PanelBG);
    DebugOverlay::Text("DEBUG CONSOLE", InfoWhite, 20 / kBaseFontSize, true);

    struct FilterButton {
        const char* label;
        std::optional<LogType> type;
    };
    const FilterButton filters[] = {
        {"ALL", std::nullopt}, {"ERRORS", LogType::Error}, {"WARNINGS", LogType::Warning}, {"LOGS", LogType::Log}};
    // Four buttons share what is left after 20 and three gaps of 8: a screen 1280 wide gives a
    // panel of 1152 and buttons of (1152 - 20 - 24) / 4 = 277.
    const float buttonWidth = (width - 20 - 3 * 8) / 4;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) DebugOverlay::SameLine();
        const bool active = filters[i].type == currentFilter;
        if (DebugOverlay::Button(filters[i].label, {buttonWidth, 30}, active ? ActiveFilterBG : FilterBG, InfoWhite))
            SetFilter(filters[i].type);
    }

    // Drawn from a copy, so a message arriving meanwhile changes nothing being walked.
    const std::vector<CollapsedLog> shown = FilteredEntries();
    DebugOverlay::BeginScroll("##entries", height - 140, scrollPosition);
    // Points into shown, which does not change before the method ends.
    const CollapsedLog* toggled = nullptr;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const CollapsedLog& entry = shown[i];
        DebugOverlay::BeginBox("entry" + std::to_string(i), LightBG);
        const auto [colour, text] = SplitColourTag(entry.formattedMessage);
        // The index keeps the labels distinct when the same text is listed under two kinds.
        if (DebugOverlay::Button(text + "##" + std::to_string(i), {-60, 0}, LightBG, colour, 1, true)) toggled = &entry;
        DebugOverlay::SameLine(50);
        DebugOverlay::Text(std::to_string(entry.count), InfoWhite);
        if (entry.isExpanded && !entry.stackTrace.empty()) {
            const auto [traceColour, trace] =
                SplitColourTag("<color=silver>--- STACK TRACE ---\n" + entry.stackTrace + "</color>");
            DebugOverlay::Text(trace, traceColour, 1, false, true);
        }
        DebugOverlay::EndBox();
    }
    DebugOverlay::EndScroll(scrollPosition);
    // Found again by kind and text, not by index, since new messages may have moved or pushed out
    // the entry after the copy was made; if it is gone, nothing happens.
    if (toggled) ToggleExpanded(toggled->type, toggled->message);

    DebugOverlay::Space(5);
    if (DebugOverlay::Button("CLEAR CONSOLE", {-1, 40}, FilterBG, InfoWhite, 18 / kBaseFontSize)) ClearConsole();
    DebugOverlay::End();
}

void ErrorConsoleToGUI::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, ErrorConsoleToGUI, showLogsPanel, visible);
    t.Property("entries", &ErrorConsoleToGUI::entryCount);
    VORIN_METHODS(t, ErrorConsoleToGUI, ToggleLogsPanel, ClearConsole);
}

}  // namespace dravenna
