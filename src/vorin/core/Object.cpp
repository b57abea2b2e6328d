#include "vorin/core/Object.h"

namespace vorin {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), lifeOwner_(std::make_shared<const bool>(true)), life_(lifeOwner_) {}

Object::~Object() { ++lifeEpoch_; }

}  // namespace vorin
