/*
 * Builds the showroom around one GarageManager, created first because the later builders store the
 * objects they make in its fields. The world is laid out about the origin: the floor's top is at
 * height 0, the turntable stands on it, and the camera looks across it at a curved wall. Sounds
 * and menus follow once the world stands. The cars on offer come from GarageCatalogue, whose
 * source is chosen at compile time.
 */
#include "content/scenes/GarageScene.h"

#include <memory>

#include "content/garage/PaintPatterns.h"
#include "content/scenes/HudTextures.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/StarterHatch.h"
#include "game/garage/GarageManager.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderSettings.h"

#if __has_include("content/vehicles/Catalogue.h")
#include "content/vehicles/Catalogue.h"
// Defined only when the catalogue header can be found, so GarageCatalogue can fall back to the
// starter car and the file compiles either way.
#define DRAVENNA_HAS_CATALOGUE 1
#endif

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kTurntableRadius = 3.2f;  // m
constexpr float kTurntableHeight = 0.14f; // m, its top is the showroom floor plus this

std::shared_ptr<Material> Surface(Color c, float metallic, float glossiness) {
    auto m = std::make_shared<Material>(c);
    m->metallic = metallic;
    m->glossiness = glossiness;
    return m;
}

// The position is relative to the parent, or to the world when none is given. The mesh and the
// material are shared pointers, so several objects can use the same one, as the wall panels do
// with wallMat.
GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       Vector3 position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->materials = {std::move(material)};
    return go;
}

void Lights() {
    // A studio: a soft key from above the camera side, a cool rim from behind and two warm spots
    // on the turntable.
    GameObject* key = GameObject::Create("Key Light");
    key->transform()->SetRotation(Quaternion::Euler(50.0f, -130.0f, 0.0f));
    Light* sun = key->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = Color::FromHex("#FFF1D6");
    sun->intensity = 1.05f;
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 0.7f;

    const struct {
        const char* name;
        Vector3 at;
        Color color;
        float intensity;
    } spots[] = {{"Spot Front", {3.0f, 5.0f, 3.0f}, Color::FromHex("#FFE2B8"), 2.2f},
                 {"Spot Back", {-3.5f, 4.5f, -2.5f}, Color::FromHex("#BFD8FF"), 1.6f},
                 {"Spot Side", {-2.5f, 4.0f, 3.5f}, Color::FromHex("#FFD7A8"), 1.4f}};
    for (const auto& s : spots) {
        GameObject* go = GameObject::Create(s.name);
        go->transform()->SetPosition(s.at);
        // Must follow SetPosition, since the aim is worked out from where the light stands. The
        // target is a point 0.3 m above the middle of the turntable; the three spots are 5.7 to
        // 6.3 m from it, well inside their 12 m range.
        go->transform()->LookAt(Vector3{0, 0.3f, 0});
        Light* light = go->AddComponent<Light>();
        light->type = LightType::Spot;
        light->color = s.color;
        light->intensity = s.intensity;
        light->range = 12.0f;
        light->spotAngle = 55.0f;
    }
}

void Room() {
    // The soft gradient backdrop is the sky of this scene: deep blue-grey above, warm near the
    // floor line, with no fog so the car stays crisp.
    RenderSettings& rs = RenderSettings::Get();
    rs.skyTopColor = Color::FromHex("#2B3442");
    rs.skyHorizonColor = Color::FromHex("#C9B79C");
    rs.skyGroundColor = Color::FromHex("#3A3D42");
    rs.ambientSkyColor = Color::FromHex("#8A94A6");
    rs.ambientEquatorColor = Color::FromHex("#A89C8A");
    rs.ambientGroundColor = Color::FromHex("#3A3D42");
    rs.ambientIntensity = 0.75f;
    // Fog begins 14 m from the camera, beyond the car, which stands about 6 m away. The wall
    // panels, some 19 to 22 m off, fall between the start and end distances and so take on part of
    // the fog colour.
    rs.fog = true;
    rs.fogColor = Color::FromHex("#7D7669");
    rs.fogStartDistance = 14.0f;
    rs.fogEndDistance = 40.0f;
    rs.sunHaloSize = 0.0f;

    // The disc is 0.2 m thick and centred at -0.1, which puts its top at height 0. The heights in
    // Turntable are measured from there.
    GameObject* floor = MeshObject("Floor", Primitives::Cylinder(30.0f, 0.2f, 48), Surface(Color::FromHex("#4A4F57"), 0.1f, 0.55f),
                                   {0, -0.1f, 0});
    // A square box as wide as the disc's 60 m diameter, with the same thickness, so the solid top
    // and the visible top are level.
    floor->AddComponent<BoxCollider>()->size = {60.0f, 0.2f, 60.0f};
    // A curved wall behind the car catches the light and gives the backdrop a floor line.
    auto wallMat = Surface(Color::FromHex("#6C7A89"), 0.0f, 0.15f);
    wallMat->doubleSided = true;
    // Nine panels from 150 to 270 degrees in steps of 15, on a circle of 16 m. Neighbouring
    // centres are 2 * 16 * sin(7.5 degrees) = 4.18 m apart, a little less than the 4.3 m panel
    // width, so they overlap and leave no gaps. A larger radius or step needs wider panels.
    for (int i = 0; i < 9; ++i) {
        const float angle = 150.0f + static_cast<float>(i) * 15.0f;  // deg around the car, behind it
        const float rad = angle * 3.14159265f / 180.0f;
        GameObject* panel = MeshObject("Wall " + std::to_string(i), Primitives::Box({4.3f, 7.0f, 0.2f}), wallMat,
                                       {std::cos(rad) * 16.0f, 3.5f, std::sin(rad) * 16.0f});
        // The target is at the panel's own height of 3.5 m, so the panel turns towards the middle
        // without tilting.
        panel->transform()->LookAt(Vector3{0, 3.5f, 0});
    }
}

void Turntable(GarageManager& manager) {
    // Centred at half its height, so the underside rests on the floor and the top is at 0.14 m.
    GameObject* table = MeshObject("Turntable", Primitives::Cylinder(kTurntableRadius, kTurntableHeight, 48),
                                   Surface(Color::FromHex("#B8BEC6"), 0.8f, 0.7f), {0, kTurntableHeight * 0.5f, 0});
    table->tag = "Asphalt";
    // The collider is a square with sides of 3.2 * 1.6 = 5.12 m, not a disc. Its edges run 2.56 m
    // from the centre, inside the visible rim, while its corners reach about 3.62 m. Its top is
    // level with the visible one.
    table->AddComponent<BoxCollider>()->size = {kTurntableRadius * 1.6f, kTurntableHeight, kTurntableRadius * 1.6f};
    // A glowing accent ring around the edge.
    auto ring = Surface(Color::FromHex("#FF8A1F"), 0.0f, 0.5f);
    ring->emissionColor = Color::FromHex("#FF8A1F");
    // The ring's top is at 0.01 + 0.025 = 0.035 m and the plinth's at 0.03 m, so the ring shows 5
    // mm above the plinth, which is the wider of the two. Changing either height can bury the
    // ring.
    MeshObject("Ring", Primitives::Cylinder(kTurntableRadius + 0.08f, 0.05f, 48), ring, {0, 0.01f, 0});
    MeshObject("Plinth", Primitives::Cylinder(kTurntableRadius + 0.35f, 0.06f, 48), Surface(Color::FromHex("#2E3238"), 0.3f, 0.6f),
               {0, 0.0f, 0});
    GameObject* spot = GameObject::Create("Spawn Area", table->transform());
    // A world position, although the spot is a child of the table: 0.14 + 0.25 = 0.39 m, a quarter
    // of a metre above the turntable's top.
    spot->transform()->SetPosition({0, kTurntableHeight + 0.25f, 0});
    manager.spawnArea = spot->transform();
}

void ShowroomCamera(GarageManager& manager) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({4.37286f, 0.7f, 4.0f});
    // Aimed at the middle of the turntable; the truck's camera spot looks down the same line.
    go->transform()->LookAt(Vector3{0, 0.45f, 0});
    Camera* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 56.0f;
    cam->farClipPlane = 750.0f;
    cam->clearFlags = CameraClearFlags::Skybox;
    go->AddComponent<AudioListener>();
    manager.mainCamera = go->transform();
}

void Sounds(GarageManager& manager) {
    // The garage comes before every drive: the driving HUD's pictures are painted meanwhile (not
    // at boot, which ends sooner than they take when the game only starts and quits).
    PrepareHudTexturesInBackground();
    GameObject* go = GameObject::Create("Sounds");
    const auto& kit = GameSounds();
    // Each sound gets its own child object and source, so one can play without cutting off
    // another. A spatial blend of 0 makes the volume independent of where the camera stands.
    // Sources start silent and wait to be played.
    auto add = [go](const char* name, AudioClipPtr clip, bool loop, float volume) {
        GameObject* child = GameObject::Create(name, go->transform());
        AudioSource* s = child->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->volume = volume;
        s->spatialBlend = 0;
        s->playOnAwake = false;
        return s;
    };
    // Position 0 holds the purchase chime and position 1 the refusal buzz; code that picks by
    // index relies on this order.
    manager.purchaseSounds = {add("Purchase", kit.purchaseChime, false, 0.9f), add("Refusal", kit.refusalBuzz, false, 0.9f)};
    manager.hydraulicSound = add("Hydraulic", kit.hydraulicPump, false, 0.8f);
    AudioSource* music = add("Music", kit.menuMusic, true, 0.6f);
    // The one exception to the silent start set in add: the music begins with the scene and loops.
    music->playOnAwake = true;
    manager.musicSource = music;
}

void BuildGarage() {
    GameObject* managerObject = GameObject::Create("Garage Manager");
    GarageManager* manager = managerObject->AddComponent<GarageManager>();
    // Templates must be registered before the scene is built. A name without one is skipped, and
    // the cars after it move down a place: with A, B and C listed and B not found, C becomes
    // vehicle 1. Saved or shared indices match GarageCatalogue only while every name is found.
    for (const std::string& name : GarageCatalogue())
        if (const Template* t = Templates::Find(name)) manager->vehiclePrefabs.push_back(t);
    manager->paintTextures = PaintPatterns();

    Lights();
    Room();
    Turntable(*manager);
    ShowroomCamera(*manager);
    Sounds(*manager);
    BuildGarageUi(*manager);
}

}  // namespace

// The order of this list decides the vehicle indices, so reordering or inserting names changes
// which car an index means.
std::vector<std::string> GarageCatalogue() {
#ifdef DRAVENNA_HAS_CATALOGUE
    std::vector<std::string> names;
    for (const auto& name : VehicleCatalogue()) names.emplace_back(name);
    return names;
#else
    return {kStarterHatchTemplate};
#endif
}

// BuildGarage runs when the scene is loaded, so cars registered after this call but before the
// load are still found.
void RegisterGarageScene() { SceneManager::Register("Garage", BuildGarage); }

}  // namespace dravenna
