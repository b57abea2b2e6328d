#pragma once
// A traffic car handed a loop it cannot drive (no waypoints, or an empty slot) stays where it is;
// this says so in the log once, at start, naming the car. Returns whether it reported.
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace dravenna {

bool ReportBrokenLoop(const vorin::GameObject& car, const std::vector<vorin::Ref<vorin::Transform>>& points);

}  // namespace dravenna
