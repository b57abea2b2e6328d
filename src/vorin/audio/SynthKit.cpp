/*
 * Assembles the full set of game sounds, either rendered on the spot or wrapped for later. Both
 * builders pass a different `clip` policy to one shared recipe, so the two kits cannot drift apart
 * in names, settings or seeds. The finished kit can then be searched by engine name or flattened
 * into one list.
 */
#include "vorin/audio/SynthKit.h"

#include "vorin/audio/SynthBeds.h"
#include "vorin/audio/SynthHits.h"
#include "vorin/audio/SynthMusic.h"
#include "vorin/audio/SynthWeather.h"

namespace vorin::synth {

namespace {

// One recipe for both kits: `clip` either makes the sound at once or defers it.
template <class MakeClip>
SynthKit Assemble(MakeClip clip) {
    SynthKit kit;
    for (const EngineCharacter& c : StockEngineCharacters()) {
        EngineClips e;
        e.character = c;
        // `c` is captured by copy because the list of characters is gone once this function
        // returns, while a deferred recipe may still need its settings.
        e.idle = clip([c] { return EngineTone("Engine" + c.name + "Idle", c.idle); });
        e.low = clip([c] { return EngineTone("Engine" + c.name + "Low", c.low); });
        e.high = clip([c] { return EngineTone("Engine" + c.name + "High", c.high); });
        kit.engines.push_back(std::move(e));
    }
    kit.starterMotor = clip([] { return StarterMotor(); });
    kit.wind = clip([] { return Wind(); });
    kit.rain = clip([] { return Rain(); });
    kit.snowHush = clip([] { return SnowHush(); });
    kit.storm = clip([] { return Storm(); });
    kit.tyreSqueal = clip([] { return TyreSqueal(); });
    kit.groundSlide = clip([] { return GroundSlide(); });
    kit.brakeSqueal = clip([] { return BrakeSqueal(); });
    kit.crash = clip([] { return Crash(); });
    kit.gearClunk = clip([] { return GearClunk(); });
    kit.indicatorTick = clip([] { return IndicatorTick(); });
    kit.uiClick = clip([] { return UiClick(); });
    kit.purchaseChime = clip([] { return PurchaseChime(); });
    kit.refusalBuzz = clip([] { return RefusalBuzz(); });
    kit.menuMusic = clip([] { return MenuMusic(); });
    kit.hydraulicPump = clip([] { return HydraulicPump(); });
    // Seeds 1 to 4 give four distinct footsteps; the seed is captured by value since the loop
    // variable changes.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) kit.footsteps.push_back(clip([seed] { return Footstep(seed); }));
    return kit;
}

}  // namespace

SynthKit SynthKit::Build() {
    // Calls each recipe immediately, so the whole cost of synthesis is paid here.
    return Assemble([](auto make) { return make(); });
}

SynthKit SynthKit::BuildDeferred() {
    return Assemble([](auto make) { return AudioClip::Deferred(make); });
}

// The match is exact, on the character's name such as "V8" rather than a clip name, and an unknown
// name gives null. The pointer refers into `engines`, so it must not outlive the kit or a change
// to that vector.
const EngineClips* SynthKit::Engine(const std::string& name) const {
    for (const EngineClips& e : engines)
        if (e.character.name == name) return &e;
    return nullptr;
}

std::vector<AudioClipPtr> SynthKit::All() const {
    std::vector<AudioClipPtr> all;
    for (const EngineClips& e : engines) {
        all.push_back(e.idle);
        all.push_back(e.low);
        all.push_back(e.high);
    }
    // Listed by hand: a clip field added to the kit must be added here as well as in `Assemble`,
    // or callers of `All` will miss it.
    for (const AudioClipPtr& c : {starterMotor, wind, rain, snowHush, storm, tyreSqueal, groundSlide, brakeSqueal, crash, gearClunk,
                                  indicatorTick, uiClick, purchaseChime, refusalBuzz, menuMusic, hydraulicPump})
        all.push_back(c);
    for (const AudioClipPtr& f : footsteps) all.push_back(f);
    return all;
}

}  // namespace vorin::synth
