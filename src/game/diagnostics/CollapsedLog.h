#pragma once
// One line of the in-game console: a log message with the stack trace it came with, and how many
// times exactly the same text of the same kind arrived.
#include <string>

#include "vorin/core/Log.h"

namespace dravenna {

struct CollapsedLog {
    CollapsedLog(std::string message_, std::string stackTrace_, vorin::LogType type_);

    std::string message;
    std::string stackTrace;
    vorin::LogType type;
    std::string formattedMessage;  // "<color=#RRGGBB>[W] WARNING: text</color>", built once
    bool isExpanded = false;       // the stack trace is shown
    int count = 1;

    void Increment() { ++count; }
};

// The line shown for a message of `type`: its prefix and colour wrapped around the text.
std::string FormatLogLine(vorin::LogType type, const std::string& message);
// The key repeats collapse under: "Warning:x" for a warning "x".
std::string CollapseKey(vorin::LogType type, const std::string& message);

}  // namespace dravenna
