/*
 * Builds the coloured console line for a message and the key under which repeats are grouped.
 */
#include "game/diagnostics/CollapsedLog.h"

#include <utility>

namespace dravenna {
using vorin::LogType;

// formattedMessage is built from the member message, because message_ has been moved from by then.
// This relies on message being declared before formattedMessage in the struct.
CollapsedLog::CollapsedLog(std::string message_, std::string stackTrace_, LogType type_)
    : message(std::move(message_)),
      stackTrace(std::move(stackTrace_)),
      type(type_),
      formattedMessage(FormatLogLine(type_, message)) {}

std::string FormatLogLine(LogType type, const std::string& message) {
    const char* prefix = "";
    const char* colour = "#FFFFFF";
    switch (type) {
        case LogType::Warning: prefix = "[W] WARNING: "; colour = "#FFC74C"; break;
        case LogType::Log: prefix = "[L] LOG: "; colour = "#FFFFFF"; break;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: prefix = "[E] ERROR: "; colour = "#FF4C4C"; break;
    }
    // A warning "x" gives "<color=#FFC74C>[W] WARNING: x</color>".
    return std::string("<color=") + colour + ">" + prefix + message + "</color>";
}

std::string CollapseKey(LogType type, const std::string& message) {
    return std::string(vorin::LogTypeName(type)) + ":" + message;
}

}  // namespace dravenna
