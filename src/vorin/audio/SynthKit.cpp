#include "vorin/audio/SynthKit.h"

#include "vorin/audio/SynthBeds.h"
#include "vorin/audio/SynthHits.h"
#include "vorin/audio/SynthMusic.h"

namespace vorin::synth {

SynthKit SynthKit::Build() {
    SynthKit kit;
    for (const EngineCharacter& c : StockEngineCharacters()) {
        EngineClips e;
        e.character = c;
        e.idle = EngineTone("Engine" + c.name + "Idle", c.idle);
        e.low = EngineTone("Engine" + c.name + "Low", c.low);
        e.high = EngineTone("Engine" + c.name + "High", c.high);
        kit.engines.push_back(std::move(e));
    }
    kit.starterMotor = StarterMotor();
    kit.wind = Wind();
    kit.rain = Rain();
    kit.tyreSqueal = TyreSqueal();
    kit.groundSlide = GroundSlide();
    kit.brakeSqueal = BrakeSqueal();
    kit.crash = Crash();
    kit.gearClunk = GearClunk();
    kit.indicatorTick = IndicatorTick();
    kit.uiClick = UiClick();
    kit.purchaseChime = PurchaseChime();
    kit.refusalBuzz = RefusalBuzz();
    kit.menuMusic = MenuMusic();
    kit.hydraulicPump = HydraulicPump();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) kit.footsteps.push_back(Footstep(seed));
    return kit;
}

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
    for (const AudioClipPtr& c : {starterMotor, wind, rain, tyreSqueal, groundSlide, brakeSqueal, crash, gearClunk,
                                  indicatorTick, uiClick, purchaseChime, refusalBuzz, menuMusic, hydraulicPump})
        all.push_back(c);
    for (const AudioClipPtr& f : footsteps) all.push_back(f);
    return all;
}

}  // namespace vorin::synth
