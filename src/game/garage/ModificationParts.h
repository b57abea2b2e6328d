#pragma once
// The nine lists of a car's modifiable parts, and finding them from the fixed names of a car's
// hierarchy when a template does not list them itself.
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"

namespace dravenna {

using PartList = std::vector<vorin::Ref<vorin::GameObject>>;

struct ModificationPartLists {
    PartList paintParts, colorParts, wheelParts, spoilerParts, neonParts, hoodParts, roofParts, glassParts,
        chassisParts;

    // True when every one of the nine lists is empty.
    bool Empty() const;
};

// Looks the parts up under `vehicleRoot` by their hierarchy paths; paths that are missing add
// nothing. Hoods, roofs and spoilers are the children of their groups, in child order. The paint
// list is the body then hoods, roofs, spoilers; the colour list the body then roofs, hoods, spoilers.
ModificationPartLists DiscoverModificationParts(vorin::GameObject& vehicleRoot);

// The index a stored option value stands for: the value truncated toward zero.
int OptionIndex(float value);

}  // namespace dravenna
