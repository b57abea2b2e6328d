#pragma once
// The values a first run writes into the player database, in their fixed order: the settings,
// the starter car's ownership, the bookkeeping flag, the starting money (added to whatever is
// stored), and the body material values of the 33 vehicle slots.
namespace dravenna {

// screenWidth/screenHeight: the screen size in pixels now, stored as the native size.
void WriteFirstRunValues(int screenWidth, int screenHeight);

}  // namespace dravenna
