#pragma once
// The console's store of log entries, safe to feed from any thread: repeats of a text of one
// kind collapse into one entry, the newest entry is first, and at most `capacity` are kept (the
// oldest goes, and is forgotten). Plain data on its own so it can be checked apart from the GUI.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/diagnostics/CollapsedLog.h"

namespace dravenna {

class LogCollapser {
public:
    explicit LogCollapser(int capacity) : capacity_(capacity) {}

    void Handle(const std::string& msg, const std::string& stack, vorin::LogType type);
    void Clear();
    void ToggleExpanded(vorin::LogType type, const std::string& message);
    std::vector<CollapsedLog> Entries() const;  // a copy, newest first
    int size() const;

private:
    const int capacity_;
    mutable std::mutex lock_;  // guards both containers
    std::deque<std::shared_ptr<CollapsedLog>> logList_;  // newest first
    std::unordered_map<std::string, std::shared_ptr<CollapsedLog>> logDict_;
};

}  // namespace dravenna
