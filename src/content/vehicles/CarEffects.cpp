#include "content/vehicles/CarEffects.h"

#include "content/sounds/GameSounds.h"
#include "game/diagnostics/SelfDestruct.h"
#include "game/vehicle/SpawnableEffect.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Log.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/render/ParticleSystem.h"

namespace dravenna {
using namespace vorin;

namespace {

// Recipe for one particle effect. It is filled by position (colours, size, speed, lifetime, then
// perhaps the rate), so reordering the members silently changes the recipes below.
struct Puff {
    Color a, b;
    MinMax size, speed, lifetime;
    float rate = 10.0f;          // particles per second
    float endSize = 2.5f;        // size at death, times the start size
    float gravity = 0.0f;        // times g; negative rises
    float drag = 0.0f;
    float coneAngle = 12.0f;     // deg; 0: a sphere
    BlendMode blend = BlendMode::Transparent;
    bool looping = true;
    float duration = 5.0f;       // s of emission per cycle
};

ParticleSystem* AddPuff(GameObject* go, const Puff& p, bool playOnAwake) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startColor = p.a;
    ps->startColorB = p.b;
    // Zero alpha at the end of life makes particles fade out instead of popping away.
    ps->endColor = {1, 1, 1, 0};
    ps->startSize = p.size;
    ps->startSpeed = p.speed;
    ps->startLifetime = p.lifetime;
    ps->rateOverTime = p.rate;
    ps->endSizeMultiplier = p.endSize;
    ps->gravityModifier = p.gravity;
    ps->drag = p.drag;
    // A zero angle picks the sphere rather than a cone of no width, which is how the recipes
    // without a direction of their own ask for emission all round.
    ps->shape = p.coneAngle > 0.0f ? EmitterShape::Cone : EmitterShape::Sphere;
    ps->shapeAngle = p.coneAngle;
    ps->shapeRadius = 0.08f;
    ps->blend = p.blend;
    ps->looping = p.looping;
    ps->duration = p.duration;
    ps->playOnAwake = playOnAwake;
    return ps;
}

// Tyre smoke billows slowly upward and spreads; spawned with no rotation, so it emits all round.
Puff TyreSmoke() {
    Puff p{Color{0.92f, 0.92f, 0.93f, 0.55f}, Color{0.82f, 0.83f, 0.85f, 0.5f}, {0.45f, 0.8f}, {0.4f, 1.1f},
           {1.4f, 2.4f}};
    // With lifetimes of 1.4 to 2.4 s, 28 per second keeps roughly 39 to 67 puffs alive per
    // emitter; raising rate or lifetime multiplies that for every wheel that smokes.
    p.rate = 28.0f;
    p.endSize = 3.5f;
    p.gravity = -0.03f;
    p.drag = 0.8f;
    p.coneAngle = 0.0f;
    return p;
}

// Clods and grass thrown up that fall back.
Puff TyreDirt() {
    Puff p{Color::FromHex("#8A6B45"), Color::FromHex("#5E8A3A"), {0.12f, 0.26f}, {1.5f, 3.0f}, {0.5f, 0.9f}};
    p.rate = 40.0f;
    p.endSize = 1.5f;
    p.gravity = 0.7f;
    p.coneAngle = 0.0f;
    return p;
}

// One short burst of hot sparks that drop and die; the burst ends the effect.
Puff ImpactSparks() {
    Puff p{Color{1.0f, 0.9f, 0.5f, 1.0f}, Color{1.0f, 0.6f, 0.2f, 1.0f}, {0.03f, 0.06f}, {3.0f, 7.0f}, {0.2f, 0.45f}};
    // The burst lasts 0.12 s, so 240 per second gives about 29 sparks in total.
    p.rate = 240.0f;
    p.endSize = 0.4f;
    p.gravity = 1.0f;
    p.coneAngle = 0.0f;
    p.blend = BlendMode::Additive;
    p.looping = false;
    p.duration = 0.12f;
    return p;
}

// Fills the root object of a freshly spawned copy, which plays at once. The wait is the longest
// lifetime in the recipe, 2.4 s for smoke and 0.9 s for dirt, because a shorter one would cut off
// the oldest particles.
void BuildSpawned(GameObject& root, const Puff& p) {
    AddPuff(&root, p, true);
    // Gone once its wheel stops it (or its one burst ends) and its last particles have faded.
    root.AddComponent<SelfDestruct>()->selfDestructTime = p.lifetime.max;
}

// The controller's hidden stand-in for a spawned template: it plays nothing itself (its group is
// inactive) and names the template the copies come from.
GameObject* AddStandIn(Transform* group, const char* templateName, const Puff& p) {
    // The template's name doubles as the object's name; the lookup goes by SpawnableEffect's
    // templateName.
    GameObject* go = GameObject::Create(templateName, group);
    AddPuff(go, p, false);
    go->AddComponent<SpawnableEffect>()->templateName = templateName;
    return go;
}

// Removes an object that is being replaced; null, or an object that is its own replacement, is
// left alone. Deactivating first takes it out of play whatever the moment at which Destroy takes
// effect.
void Retire(GameObject* old, GameObject* replacement) {
    if (!old || old == replacement) return;
    old->SetActive(false);
    Destroy(old);
}

// Takes away the source's whole GameObject, not just the AudioSource, so anything else on that
// object or below it goes too.
void Retire(const Ref<AudioSource>& old) {
    if (AudioSource* s = old) Retire(s->gameObject(), nullptr);
}

// Gives the source a GameObject of its own, so that Retire can later remove one sound without
// touching its neighbours. The clip may be null, as it is for the engine loops when the kit holds
// no engines.
Ref<AudioSource> AddSound(Transform* parent, const std::string& name, AudioClipPtr clip, bool loop, float volume,
                          bool playOnAwake) {
    GameObject* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->volume = volume;
    s->playOnAwake = playOnAwake;
    s->spatialBlend = 1.0f;
    s->minDistance = 3.0f;  // m: full loudness around the car, fading for the chase views further out
    return s;
}

// The four emitters hang under one object at the tip, so the look's position and rotation aim them
// together. They start differently: the idle gas plays at once, the heavy smoke is active but
// waits to be played, and the flame and the fire are held back by their inactive objects.
void BuildExhaust(Transform* car, const CarEffectsLook& look, CarEffectObjects& out) {
    GameObject* exhaust = GameObject::Create("Exhaust Effects", car);
    exhaust->transform()->SetLocalPosition(look.exhaustPosition);
    exhaust->transform()->SetLocalRotation(look.exhaustRotation);
    Transform* at = exhaust->transform();

    GameObject* normal = GameObject::Create("Normal Exhaust Gas", at);
    AddPuff(normal, {Color{0.86f, 0.86f, 0.86f, 0.3f}, Color{0.76f, 0.76f, 0.79f, 0.25f}, {0.07f, 0.12f}, {0.5f, 0.9f},
                     {0.8f, 1.3f}, 14.0f}, true);
    GameObject* heavyParent = GameObject::Create("Heavy Exhaust", at);
    GameObject* heavy = GameObject::Create("Heavy Exhaust Gas", heavyParent->transform());
    Puff heavyPuff{Color{0.42f, 0.42f, 0.44f, 0.5f}, Color{0.32f, 0.32f, 0.34f, 0.45f}, {0.12f, 0.2f}, {1.5f, 2.5f},
                   {0.6f, 1.0f}, 30.0f};
    heavyPuff.endSize = 3.0f;
    AddPuff(heavy, heavyPuff, false);
    GameObject* boost = GameObject::Create("Boost Exhaust Gas", at);
    // At 4 to 6 m/s for 0.08 to 0.16 s the flame reaches about 0.3 to 1 m from the tip; speed and
    // lifetime together set its length.
    Puff flame{Color{0.45f, 0.65f, 1.0f, 0.9f}, Color{1.0f, 0.55f, 0.2f, 0.9f}, {0.07f, 0.12f}, {4.0f, 6.0f},
               {0.08f, 0.16f}, 90.0f};
    flame.endSize = 0.6f;
    flame.coneAngle = 6.0f;
    flame.blend = BlendMode::Additive;
    AddPuff(boost, flame, true);
    boost->SetActive(false);
    GameObject* fire = GameObject::Create("Fire Exhaust Gas", at);
    Puff pop{Color{1.0f, 0.65f, 0.15f, 1.0f}, Color{1.0f, 0.3f, 0.05f, 1.0f}, {0.12f, 0.2f}, {2.5f, 3.5f},
             {0.08f, 0.14f}, 70.0f};
    pop.endSize = 1.8f;
    pop.coneAngle = 15.0f;
    pop.blend = BlendMode::Additive;
    AddPuff(fire, pop, true);
    fire->SetActive(false);
    out.normalGas = normal;
    out.heavyGas = heavy;
    out.boostGas = boost;
    out.fireGas = fire;
}

void BuildStandIns(Transform* car, CarEffectObjects& out) {
    GameObject* group = GameObject::Create("Effect Templates", car);
    out.asphaltSmoke = AddStandIn(group->transform(), kTyreSmokeTemplate, TyreSmoke());
    out.grassDirt = AddStandIn(group->transform(), kTyreDirtTemplate, TyreDirt());
    out.spark = AddStandIn(group->transform(), kImpactSparksTemplate, ImpactSparks());
    group->SetActive(false);
}

// Finds the engine's clips, retires the old sources, then creates the new ones. The retiring has
// to come first, because the assignments below overwrite the last references to the old sources
// held here.
void AttachSounds(Transform* car, VehicleController& vc, const std::string& engineName) {
    const synth::SynthKit& kit = GameSounds();
    const synth::EngineClips* engine = kit.Engine(engineName);
    // An unknown engine name falls back to the kit's first engine with a warning. With no engines
    // at all the pointer stays null, and the three loops are still created, without clips.
    if (!engine && !kit.engines.empty()) {
        Log::Warning("AttachCarSounds: no engine sound \"" + engineName + "\"; the car gets the first one.");
        engine = &kit.engines.front();
    }
    for (const Ref<AudioSource>* old : {&vc.engineSoundIdle, &vc.engineSoundLow, &vc.engineSoundHigh,
                                        &vc.engineStartSound, &vc.gearSound, &vc.windSound, &vc.brakeSound,
                                        &vc.wheelSlipAudio, &vc.indicatorSound, &vc.crashSound})
        Retire(*old);

    Transform* sr = GameObject::Create("Car Sounds", car)->transform();
    // Loops start silent; the audio step raises and pitches them.
    vc.engineSoundIdle = AddSound(sr, "Engine Idle", engine ? engine->idle : nullptr, true, 0.0f, true);
    vc.engineSoundLow = AddSound(sr, "Engine Low", engine ? engine->low : nullptr, true, 0.0f, true);
    vc.engineSoundHigh = AddSound(sr, "Engine High", engine ? engine->high : nullptr, true, 0.0f, true);
    // One-shot sounds have a fixed volume and wait to be played, unlike the loops, which run from
    // the start at volume zero.
    vc.engineStartSound = AddSound(sr, "Engine Start", kit.starterMotor, false, 0.8f, false);
    vc.gearSound = AddSound(sr, "Gear", kit.gearClunk, false, 0.6f, false);
    vc.windSound = AddSound(sr, "Wind", kit.wind, true, 0.0f, true);
    vc.brakeSound = AddSound(sr, "Brake", kit.brakeSqueal, true, 0.0f, true);
    // One slip source for all four wheels; they pick the clip by surface and play it.
    vc.wheelSlipSounds = {kit.tyreSqueal, kit.groundSlide};
    // Starts with the first entry of wheelSlipSounds. The order there is asphalt, then loose
    // ground, and has to match the index the wheels use.
    vc.wheelSlipAudio = AddSound(sr, "Wheel Slip", kit.tyreSqueal, true, 0.0f, false);
    vc.indicatorSound = AddSound(sr, "Indicator", kit.indicatorTick, true, 0.7f, false);
    vc.indicatorSound->mute = true;  // the car starts it; the lamps unmute it while blinking
    vc.crashSound = AddSound(sr, "Crash", kit.crash, false, 1.0f, false);
}

}  // namespace

// The Find checks let every car call this: a name that is already registered keeps its builder.
// The recipe is evaluated inside the lambda, so each spawned copy gets a fresh one.
void RegisterCarEffectTemplates() {
    if (!Templates::Find(kTyreSmokeTemplate))
        Templates::Register(kTyreSmokeTemplate, [](GameObject& root) { BuildSpawned(root, TyreSmoke()); });
    if (!Templates::Find(kTyreDirtTemplate))
        Templates::Register(kTyreDirtTemplate, [](GameObject& root) { BuildSpawned(root, TyreDirt()); });
    if (!Templates::Find(kImpactSparksTemplate))
        Templates::Register(kImpactSparksTemplate, [](GameObject& root) { BuildSpawned(root, ImpactSparks()); });
}

// The returned pointers are plain references to objects under the car's transform; the caller does
// not own them separately.
CarEffectObjects BuildCarEffects(const CarEffectsLook& look, Transform* car) {
    RegisterCarEffectTemplates();
    CarEffectObjects fx;
    BuildExhaust(car, look, fx);
    BuildStandIns(car, fx);
    return fx;
}

// Call it after the VehicleController has been added: without one it logs an error and changes
// nothing. Calling it again swaps the engine sound, since the previous sources are retired.
void AttachCarSounds(GameObject& root, const std::string& engine) {
    auto* vc = root.GetComponent<VehicleController>();
    if (!vc) {
        Log::Error("AttachCarSounds: the car has no VehicleController yet; it stays silent.");
        return;
    }
    AttachSounds(root.transform(), *vc, engine);
}

}  // namespace dravenna
