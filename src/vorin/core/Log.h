#pragma once
// The engine log: levels, listeners that may run on any thread, a master switch, and a stderr
// mirror for headless runs. Messages are plain English sentences.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorin {

// Longer messages are cut there (with a note of how much was cut): a runaway message must not be
// copied whole into every listener and the console.
inline constexpr std::size_t kMaxLogMessageBytes = 16 * 1024;

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType type);

class Log {
public:
    // Listener(message, stackTrace, type). Warnings, errors, asserts and exceptions carry the
    // calls that led to them (innermost first); plain lines an empty trace. Called on the thread that logged, under no lock of ours
    // beyond the listener list's own, so a listener must guard its own state.
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // When off, nothing reaches listeners or stderr (the boot scene turns it off for players).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Mirror every message to stderr (headless runs and tests).
    static void SetMirrorToStderr(bool mirror);
};

}  // namespace vorin
