#pragma once
// Every stock sound, synthesised once at start-up (no sound files ship with the game). Content
// picks clips from here by role.
#include <vector>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/SynthEngine.h"

namespace vorin::synth {

struct EngineClips {
    EngineCharacter character;
    AudioClipPtr idle, low, high;
};

struct SynthKit {
    std::vector<EngineClips> engines;  // Inline4, V6, V8, Diesel6, Flat6, V12 (StockEngineCharacters order)
    AudioClipPtr starterMotor;
    AudioClipPtr wind, rain;
    AudioClipPtr snowHush, storm;  // weather beds
    AudioClipPtr tyreSqueal, groundSlide, brakeSqueal;
    AudioClipPtr crash, gearClunk, indicatorTick;
    AudioClipPtr uiClick, purchaseChime, refusalBuzz;
    AudioClipPtr menuMusic;
    AudioClipPtr hydraulicPump;
    std::vector<AudioClipPtr> footsteps;  // four variants

    static SynthKit Build();
    // The same kit with every clip deferred: each is made the first time it is asked about, or by
    // whoever calls Prepare on it first (a worker thread at start-up).
    static SynthKit BuildDeferred();
    // The engine set named `name` ("V8"), or null.
    const EngineClips* Engine(const std::string& name) const;
    // Every clip in the kit, for listing and tests.
    std::vector<AudioClipPtr> All() const;
};

}  // namespace vorin::synth
