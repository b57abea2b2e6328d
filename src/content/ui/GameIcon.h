#pragma once
// The game's icon: a red coupé in a cloud of tyre smoke on a town road at golden hour, on a rounded
// tile. One drawing gives the menu icons at every size and the scalable one.
#include "vorin/render/VectorImage.h"

namespace dravenna {

vorin::VectorImage GameIcon();  // 256-unit canvas

}  // namespace dravenna
