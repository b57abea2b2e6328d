#pragma once
// The car sounds, synthesised once on first use and shared by every car built afterwards.
#include "vorin/audio/AudioClip.h"

namespace dravenna {

struct VehicleSounds {
    vorin::AudioClipPtr engineIdle, engineLow, engineHigh;  // the buzzy four-cylinder loops
    vorin::AudioClipPtr starter, gear, wind, brake, tyreSqueal, groundSlide, indicator, crash;

    static const VehicleSounds& Get();
};

}  // namespace dravenna
