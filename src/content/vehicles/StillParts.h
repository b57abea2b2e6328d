#pragma once
// A car is built from dozens of small parts (panels, cabin, glass, bumpers, lamps), each its own
// renderer. On a renderer that does vertex work and draw set-up on one thread, every draw costs
// frame time whatever its size, so parts that never move relative to the car are merged into one
// mesh per material once the car is built. Only what moves or switches on its own stays apart.
#include <vector>

namespace vorin {
class Transform;
}

namespace dravenna {

// Merges every active renderer under `root` that is not under one of `keep` (wheels, lamps that
// switch, anything a component moves) into one mesh per material. Each merged mesh goes on the
// first object that was drawn with that material, in that object's own frame, so code that finds a
// part by name (the body, to paint it) still finds its renderer and material. Parts switched off
// below `root` are left alone (something switches them on later); `root` itself may be off, so a
// lamp group that switches as a whole can be merged on its own. Returns how many renderers went.
int MergeStillParts(vorin::Transform* root, const std::vector<vorin::Transform*>& keep);

// The sun's shadow map needs only the shape, not the finish: every still part under `root` (not
// under `keep`) that casts as drawn is cast through one mesh on the first of them, and the
// others stop casting, so a car costs one shadow draw for its still parts instead of one per
// finish. Meant after MergeStillParts, with the same `keep`; parts with a shadow stand-in of
// their own (wheels) are left alone. Returns how many parts stopped casting on their own.
int MergeStillShadows(vorin::Transform* root, const std::vector<vorin::Transform*>& keep);

}  // namespace dravenna
