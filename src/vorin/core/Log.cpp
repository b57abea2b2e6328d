#include "vorin/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace vorin {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> mirror{false};
};

LogState& State() {
    static LogState state;
    return state;
}

// The calls that led to a warning or an error, one "function (module)" line each, innermost first,
// starting at the caller of Log. Names come from the executable's exported symbols.
std::string CaptureStackTrace() {
    constexpr int kMaxFrames = 32;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string trace;
    bool inLog = true;  // the first frames are the log's own (how many depends on inlining)
    for (int i = 0; i < count; ++i) {
        // A line reads "module(mangled+0x1f) [0xaddress]"; show the demangled name when there is one.
        std::string line = symbols[i];
        const auto open = line.find('(');
        const auto plus = line.find('+', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            const std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            const std::string module = line.substr(0, open);
            const auto slash = module.rfind('/');
            line = (status == 0 && demangled ? std::string(demangled) : mangled) + " (" +
                   (slash == std::string::npos ? module : module.substr(slash + 1)) + ")";
            std::free(demangled);
        }
        if (inLog && (line.rfind("vorin::Log::", 0) == 0 || line.find("CaptureStackTrace") != std::string::npos ||
                      i == 0))
            continue;
        inLog = false;
        trace += line;
        trace += '\n';
    }
    std::free(symbols);
    return trace;
}

// Cuts a message at kMaxLogMessageBytes without splitting a UTF-8 letter, saying how much went.
std::string CutMessage(std::string_view message) {
    if (message.size() <= kMaxLogMessageBytes) return std::string(message);
    std::size_t end = kMaxLogMessageBytes;
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
    std::string text(message.substr(0, end));
    text += " [... " + std::to_string(message.size() - end) + " more bytes cut]";
    return text;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Assert(std::string_view m) { Write(LogType::Assert, m); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

void Log::Write(LogType type, std::string_view message) {
    LogState& s = State();
    if (!s.enabled.load()) return;
    const std::string text = CutMessage(message);
    if (s.mirror.load()) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    // Copy the listeners so one may remove itself (or log) from inside its callback.
    std::vector<std::pair<int, Listener>> copy;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        copy = s.listeners;
    }
    if (copy.empty()) return;
    // Warnings and errors carry where they came from; plain lines are too many to trace.
    const std::string trace = type == LogType::Log ? std::string() : CaptureStackTrace();
    for (auto& [id, fn] : copy) fn(text, trace, type);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled.load(); }
void Log::SetMirrorToStderr(bool mirror) { State().mirror = mirror; }

}  // namespace vorin
