#include "vorin/core/Object.h"

#include <limits>

namespace vorin {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {
    if (!freeSlots_.empty()) {
        lifeSlot_ = freeSlots_.back();
        freeSlots_.pop_back();
        ++generations_[lifeSlot_];  // even (ended) -> odd (alive)
    } else {
        lifeSlot_ = static_cast<std::uint32_t>(generations_.size());
        generations_.push_back(1);
    }
}

void Object::EndLife() {
    if (lifeEnded_) return;
    lifeEnded_ = true;
    ++generations_[lifeSlot_];  // odd -> even: no reference made so far matches
}

Object::~Object() {
    EndLife();
    // The next object here starts at the next odd generation; a slot about to wrap is retired.
    if (generations_[lifeSlot_] < std::numeric_limits<std::uint32_t>::max() - 2) freeSlots_.push_back(lifeSlot_);
    ++lifeEpoch_;
}

}  // namespace vorin
