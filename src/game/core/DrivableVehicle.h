#pragma once
// Which catalogue car the driving scene puts the player in. "Vehicle" is written by every step
// through the showroom, owned car or not, so it can name a car the player has not bought (or,
// from a damaged store, no car at all).

namespace dravenna {

// The stored choice when it is an owned car of a catalogue of `catalogueSize`; otherwise the
// last owned car before it, going round from the end of the catalogue; car 0 when nothing is
// owned. A stored value outside the catalogue counts as car 0.
int DrivableVehicle(int stored, int catalogueSize);

}  // namespace dravenna
