/*
 * Synthesises the full set of car clips on the first Get and hands out the same constant set from
 * then on. The three engine loops come from one engine character, so they belong together.
 */
#include "content/vehicles/VehicleSounds.h"

#include "vorin/audio/SynthBeds.h"
#include "vorin/audio/SynthEngine.h"
#include "vorin/audio/SynthHits.h"

namespace dravenna {
using namespace vorin;

const VehicleSounds& VehicleSounds::Get() {
    // A function-local static: the lambda runs once, and the first caller waits for the whole
    // synthesis.
    static const VehicleSounds sounds = [] {
        VehicleSounds s;
        const synth::EngineCharacter engine = synth::Inline4Character();
        s.engineIdle = synth::EngineTone("Inline4 Idle", engine.idle);
        s.engineLow = synth::EngineTone("Inline4 Low", engine.low);
        s.engineHigh = synth::EngineTone("Inline4 High", engine.high);
        s.starter = synth::StarterMotor();
        s.gear = synth::GearClunk();
        s.wind = synth::Wind();
        s.brake = synth::BrakeSqueal();
        s.tyreSqueal = synth::TyreSqueal();
        s.groundSlide = synth::GroundSlide();
        s.indicator = synth::IndicatorTick();
        s.crash = synth::Crash();
        return s;
    }();
    return sounds;
}

}  // namespace dravenna
