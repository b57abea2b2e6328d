/*
 * Gives the map builders one place to take colours from, as small functions that build the colour
 * from its hex text on each call. Shade scales a colour for per-object variety; it does not clamp,
 * so a channel above 1 / k ends up above 1.
 */
#pragma once
// The town's colours: muted surroundings so the cars' paint reads first.
#include "vorin/core/Color.h"

namespace dravenna::townmap::palette {

inline vorin::Color Asphalt() { return vorin::Color::FromHex("#3A3D42"); }
inline vorin::Color AsphaltPatch() { return vorin::Color::FromHex("#34373C"); }
inline vorin::Color PadAsphalt() { return vorin::Color::FromHex("#44474D"); }
// Also the hatching of the mission zone, so a new lane colour changes that paint too.
inline vorin::Color LaneWhite() { return vorin::Color::FromHex("#E6E4DC"); }
inline vorin::Color LaneYellow() { return vorin::Color::FromHex("#E8C547"); }
inline vorin::Color KerbWhite() { return vorin::Color::FromHex("#D8D8D8"); }
inline vorin::Color KerbRed() { return vorin::Color::FromHex("#C0392B"); }
inline vorin::Color Grass() { return vorin::Color::FromHex("#6FA34B"); }
inline vorin::Color GrassDark() { return vorin::Color::FromHex("#5E8F3F"); }
inline vorin::Color Dirt() { return vorin::Color::FromHex("#A07850"); }
inline vorin::Color DirtDark() { return vorin::Color::FromHex("#8C6842"); }
inline vorin::Color Paving() { return vorin::Color::FromHex("#C9C1B2"); }
inline vorin::Color PavingDark() { return vorin::Color::FromHex("#B5AC9C"); }
inline vorin::Color Trunk() { return vorin::Color::FromHex("#7A5535"); }
// The dark and light pairs are stacked on one tree: the dark tone colours the lower ball or cone,
// the light one the upper. Keep them apart in brightness or the two tiers merge.
inline vorin::Color LeafDark() { return vorin::Color::FromHex("#4E8A3A"); }
inline vorin::Color LeafLight() { return vorin::Color::FromHex("#7DB356"); }
inline vorin::Color PineDark() { return vorin::Color::FromHex("#3F7A44"); }
inline vorin::Color PineLight() { return vorin::Color::FromHex("#5C9A52"); }
inline vorin::Color Pole() { return vorin::Color::FromHex("#5A616B"); }
inline vorin::Color Fence() { return vorin::Color::FromHex("#E2D6BE"); }
inline vorin::Color Accent() { return vorin::Color::FromHex("#FF8A1F"); }
inline vorin::Color Ramp() { return vorin::Color::FromHex("#C9694A"); }
inline vorin::Color Water() { return vorin::Color::FromHex("#5FA8C8"); }

}  // namespace dravenna::townmap::palette

namespace dravenna::townmap {
// `c` made lighter (k > 1) or darker (k < 1), alpha kept.
inline vorin::Color Shade(vorin::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace dravenna::townmap
