#pragma once
// Outline geometry shared by the car body and the parts fitted to it: the lower body with its
// wheel arches, insets of the cabin outline for the windows, and poses of flat panels laid on a
// profile edge. Profiles are (z, y) points of the car frame.
#include <memory>
#include <vector>

#include "content/vehicles/CarDesign.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Mesh.h"

namespace dravenna::carprofiles {

// The design's body outline closed along the underside with an arch cut over each axle.
std::vector<vorin::Vector2> LowerBodyOutline(const CarDesign& design);
// A convex outline moved `inset` metres inward along every edge (the side windows).
std::vector<vorin::Vector2> Inset(const std::vector<vorin::Vector2>& outline, float inset);
// The side windows of the design: its own outline, or the cabin inset.
std::vector<vorin::Vector2> SideWindows(const CarDesign& design);
// A flat panel lying on the profile edge from `from` to `to`, pushed `out` metres along the
// panel's +Z; the panel's Y axis runs along the edge.
vorin::Matrix4x4 PanelPose(vorin::Vector2 from, vorin::Vector2 to, float out);
// Windscreen and rear window as one mesh, on the first and last cabin edges.
std::shared_ptr<vorin::Mesh> WindscreenAndRearWindow(const CarDesign& design);
// Height of the cabin roof at `z` (the highest cabin edge above it), or the belt line outside.
float RoofHeightAt(const CarDesign& design, float z);
// The roof's flat span: its front and rear z and its height (the two highest cabin points).
struct RoofSpan {
    float frontZ, rearZ, y;
};
RoofSpan Roof(const CarDesign& design);

}  // namespace dravenna::carprofiles
