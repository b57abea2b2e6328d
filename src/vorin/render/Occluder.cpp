#include "vorin/render/Occluder.h"

#include "vorin/render/Registry.h"

namespace vorin {

Occluder::Occluder() { Registry<Occluder>::Add(this); }
Occluder::~Occluder() { Registry<Occluder>::Remove(this); }

}  // namespace vorin
