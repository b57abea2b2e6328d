/*
 * Each entry is shared by two containers: logDict_ finds a repeat by kind and text, and logList_
 * keeps the order. Both change together under lock_, so an entry is in both or in neither.
 */
#include "game/diagnostics/LogCollapser.h"

#include <utility>

namespace dravenna {
using vorin::LogType;

void LogCollapser::Handle(const std::string& msg, const std::string& stack, LogType type) {
    const std::string key = CollapseKey(type, msg);
    std::lock_guard<std::mutex> guard(lock_);
    // A repeat only raises the count; the stack kept is that of the first message.
    if (auto it = logDict_.find(key); it != logDict_.end()) {
        it->second->Increment();  // the entry keeps its place
        return;
    }
    auto entry = std::make_shared<CollapsedLog>(msg, stack, type);
    logDict_.emplace(key, entry);
    logList_.push_front(std::move(entry));
    if (static_cast<int>(logList_.size()) > capacity_) {
        // With a capacity of 100, the 101st entry leaves the oldest at index 100.
        const auto& oldest = logList_[capacity_];
        // Must come before the list erase, which ends the reference. A key left behind would let
        // repeats count up an entry that is no longer listed.
        logDict_.erase(CollapseKey(oldest->type, oldest->message));
        logList_.erase(logList_.begin() + capacity_);
    }
}

void LogCollapser::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    logDict_.clear();
    logList_.clear();
}

void LogCollapser::ToggleExpanded(LogType type, const std::string& message) {
    std::lock_guard<std::mutex> guard(lock_);
    if (auto it = logDict_.find(CollapseKey(type, message)); it != logDict_.end())
        it->second->isExpanded = !it->second->isExpanded;
}

std::vector<CollapsedLog> LogCollapser::Entries() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<CollapsedLog> out;
    out.reserve(logList_.size());
    for (const auto& e : logList_) out.push_back(*e);
    return out;
}

int LogCollapser::size() const {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(logList_.size());
}

}  // namespace dravenna
