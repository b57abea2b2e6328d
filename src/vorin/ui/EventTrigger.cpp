#include "vorin/ui/EventTrigger.h"

namespace vorin {

void EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    EventTriggerEntry entry;
    entry.eventID = type;
    entry.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(entry));
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // Index loop: a callback may add entries (set-up code often does).
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) {
            const UiEvent<PointerEventData&> cb = triggers[i].callback;
            cb.Invoke(e);
        }
}

}  // namespace vorin
