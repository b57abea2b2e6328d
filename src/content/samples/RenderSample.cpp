/*
 * Assembles a show-case scene entirely in code: ground and pad, blocks and trees, a car, a
 * fountain, and a skidmark strip. Paint and Solid are the two helpers that most of it goes
 * through, one making a material and the other an object with mesh, material and placement.
 * BuildRenderSample resets the render settings, sets up sun and camera, then calls the builders in
 * turn; the registered scene adds the widget panel on top.
 */
#include "content/samples/RenderSample.h"
#include "content/samples/RenderSampleUi.h"

#include <memory>
#include <string>
#include <vector>

#include "content/samples/OrbitCamera.h"
#include "content/samples/SkidTracer.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/ProceduralTextures.h"
#include "vorin/render/Projector.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/SkidmarkRenderer.h"

namespace dravenna {

using namespace vorin;

namespace {

// Makes a new material on every call, so a caller may go on to set a texture or emission on the
// result without changing anything painted earlier. Objects look alike by sharing one returned
// pointer. The hex string doubles as the material's name.
std::shared_ptr<Material> Paint(const char* hex, float gloss = 0.25f, float metallic = 0.0f) {
    auto m = std::make_shared<Material>(Color::FromHex(hex));
    m->name = hex;
    m->glossiness = gloss;
    m->metallic = metallic;
    return m;
}

// Position and angles are local to parent, which amounts to world space when there is none. The
// object is returned so that callers can adjust it further, such as turning off shadow casting or
// hanging children on it.
GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 pos, Vector3 euler = {}, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return go;
}

void BuildGround() {
    // The base colour is white because the noise texture carries the green; the asphalt below is
    // done the same way.
    auto grass = Paint("#FFFFFF", 0.05f);
    grass->mainTexture = ProceduralTextures::Noise(256, Color::FromHex("#6FA34B"), 0.16f, 7);
    grass->mainTextureScale = {36, 36};
    Solid("Ground", Primitives::Plane(1200, 1200, 12), grass, {0, 0, 0})
        ->GetComponent<MeshRenderer>()
        ->shadowCasting = ShadowCasting::Off;

    auto asphalt = Paint("#FFFFFF", 0.12f);
    asphalt->mainTexture = ProceduralTextures::Noise(128, Color::FromHex("#3A3D42"), 0.10f, 3);
    asphalt->mainTextureScale = {6, 6};
    // Raised 2 cm so that the pad and the ground do not lie in the same plane and flicker. The
    // paint at 0.035 sits above the pad for the same reason.
    Solid("Pad", Primitives::Plane(40, 40, 4), asphalt, {0, 0.02f, 0})->GetComponent<MeshRenderer>()->shadowCasting =
        ShadowCasting::Off;

    // Lane paint round the pad and a yellow centre line.
    auto white = Paint("#ECEAE4", 0.2f), yellow = Paint("#E8C23A", 0.2f);
    // Each pass turns both the strip and its outward offset by a further 90 degrees. Side 1, for
    // example, lands at (18.5, 0.035, 0) and runs along Z, 1.5 m inside the pad's edge at 20.
    for (int side = 0; side < 4; ++side) {
        float a = side * 90.0f;
        GameObject* line = Solid("Line", Primitives::Box({38, 0.02f, 0.25f}), white, {}, {0, a, 0});
        Vector3 out = Quaternion::Euler(0, a, 0) * Vector3(0, 0.035f, 18.5f);
        line->transform()->SetPosition(out);
    }
    // Seven dashes 5 m apart, with centres from z = -15 to z = 15.
    for (int i = 0; i < 7; ++i)
        Solid("Dash", Primitives::Box({0.2f, 0.02f, 2.0f}), yellow, {-4.0f, 0.035f, -15.0f + i * 5.0f});

    // Kerbs along the north edge, alternating white and red.
    auto kerbW = Paint("#D8D8D8", 0.2f), kerbR = Paint("#C0392B", 0.2f);
    auto kerb = Primitives::BevelledBox({1.5f, 0.18f, 0.6f}, 0.05f);
    // 26 pieces of 1.5 m make a 39 m row centred on the pad: the first centre is at x = -18.75,
    // the last at 18.75. With a depth of 0.6, z = 20.3 puts the inner face right on the pad's edge
    // at 20.
    for (int i = 0; i < 26; ++i)
        Solid("Kerb", kerb, i % 2 ? kerbR : kerbW, {-19.5f + i * 1.5f + 0.75f, 0.09f, 20.3f});
}

void BuildBlocks() {
    auto sand = Paint("#E8D5B0"), terracotta = Paint("#C9694A"), mint = Paint("#9CC9B4"), slate = Paint("#6C7A89");
    auto band = Paint("#4A5560", 0.5f);
    auto crate = Primitives::BevelledBox({1.6f, 1.6f, 1.6f}, 0.12f);
    Solid("Crate", crate, sand, {-9, 0.8f, 6}, {0, 15, 0});
    Solid("Crate", crate, sand, {-7.1f, 0.8f, 6.6f}, {0, -8, 0});
    // Rests on the two crates below: their height of 1.6 plus half its own gives 2.4.
    Solid("Crate", crate, terracotta, {-8.1f, 2.4f, 6.3f}, {0, 35, 0});
    Solid("Block", Primitives::BevelledBox({3, 4.5f, 3}, 0.15f), mint, {-12, 2.25f, -3}, {0, 20, 0});
    Solid("Wall", Primitives::BevelledBox({7, 2.2f, 0.8f}, 0.1f), terracotta, {11, 1.1f, -6}, {0, -25, 0});
    GameObject* tower = Solid("Tower", Primitives::BevelledBox({2.5f, 7, 2.5f}, 0.12f), slate, {13, 3.5f, 8});
    // Bands are 2.56 wide against the tower's 2.5, so they stand out 3 cm on each side instead of
    // being buried in the wall. Heights are relative to the tower's centre at 3.5, which puts them
    // at 1.7, 3.3 and 4.9 m above the ground.
    for (int i = 0; i < 3; ++i)
        Solid("Windows", Primitives::Box({2.56f, 0.35f, 2.56f}), band, {0, -1.8f + i * 1.6f, 0}, {},
              tower->transform());
    // A ramp to show a sloped face catching the sun.
    Solid("Ramp", Primitives::BevelledBox({4, 0.4f, 6}, 0.06f), Paint("#A07850"), {-4, 0.8f, -13}, {-14, 0, 0});
    Solid("Ball", Primitives::Sphere(0.9f, 14, 9, true), Paint("#FF8A1F", 0.6f), {4.5f, 0.9f, -4});
    Solid("Pill", Primitives::Capsule(0.45f, 2.2f, 14), Paint("#3DDC84", 0.5f), {6, 1.1f, -2}, {0, 0, 90});
    Solid("Drum", Primitives::Cylinder(0.6f, 1.2f, 12, true), Paint("#C0392B", 0.4f), {-5, 0.6f, 3});

    // Trees: brown trunks with two-tone faceted crowns.
    auto trunk = Paint("#6B4A2E"), leafA = Paint("#4F8A3A", 0.1f), leafB = Paint("#6AA84F", 0.1f);
    const Vector3 spots[] = {{-26, 0, 14}, {-22, 0, -20}, {24, 0, -18}, {28, 0, 12}, {6, 0, 28}, {-10, 0, 27},
                             {30, 0, -2}, {-30, 0, 0}};
    int k = 0;
    for (Vector3 p : spots) {
        // Sizes cycle through 1.0, 1.15 and 1.3. Together with the leaf colours swapping on odd
        // and even k and the crown's turn of 40 degrees per tree, this keeps neighbours in the
        // list from looking identical.
        float s = 1.0f + 0.15f * (k % 3);
        GameObject* tree = GameObject::Create("Tree");
        tree->transform()->SetPosition(p);
        tree->transform()->SetLocalScale({s, s, s});
        Solid("Trunk", Primitives::Cylinder(0.22f, 2.0f, 7, true), trunk, {0, 1.0f, 0}, {}, tree->transform());
        Solid("Crown", Primitives::Sphere(1.6f, 7, 5, true), k % 2 ? leafA : leafB, {0, 2.9f, 0}, {0, k * 40.0f, 0},
              tree->transform());
        Solid("Top", Primitives::Sphere(1.0f, 6, 4, true), k % 2 ? leafB : leafA, {0.3f, 4.1f, 0.2f}, {}, tree->transform());
        ++k;
    }
}

void BuildCar() {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({7.5f, 0, 5});
    car->transform()->SetEulerAngles({0, -35, 0});
    Transform* t = car->transform();
    // Side outlines of the car as (distance along it, height), the nose at the positive end. The
    // lamps below are placed to match, at z = 2.16 in front and -2.2 behind, so a change of
    // outline means moving them too.
    const std::vector<Vector2> body = {{-2.2f, 0.3f}, {-2.2f, 0.82f}, {-1.8f, 0.9f}, {1.2f, 0.9f},
                                       {2.05f, 0.74f}, {2.22f, 0.5f}, {2.15f, 0.3f}};
    const std::vector<Vector2> cabin = {{-1.65f, 0.86f}, {-0.85f, 1.34f}, {0.35f, 1.36f}, {1.15f, 0.86f}};
    Solid("Body", Primitives::Extrude(body, 1.8f, 0.09f), Paint("#E0442B", 0.8f, 0.55f), {}, {}, t);
    Solid("Cabin", Primitives::Extrude(cabin, 1.5f, 0.07f), Paint("#2B3A48", 0.92f, 0.2f), {}, {}, t);
    auto tyre = Paint("#2E2F33", 0.15f), rim = Paint("#C8CCD2", 0.7f, 0.8f);
    for (int i = 0; i < 4; ++i) {
        // Odd i goes to +X and the first two to the front: 0 is (-0.82, 1.35) and 3 is (0.82,
        // -1.35). The 90 degree turn about Z lays the cylinder's axis across the car, and the rim
        // is 2 cm longer than the tyre so that it shows on both faces.
        float x = i % 2 ? 0.82f : -0.82f, z = i < 2 ? 1.35f : -1.35f;
        Solid("Wheel", Primitives::Cylinder(0.34f, 0.26f, 14, true), tyre, {x, 0.34f, z}, {0, 0, 90}, t);
        Solid("Rim", Primitives::Cylinder(0.2f, 0.28f, 8, true), rim, {x, 0.34f, z}, {0, 0, 90}, t);
    }
    auto head = Paint("#FFF6E0", 0.9f);
    head->emissionColor = Color::FromHex("#FFF3D0");
    auto brake = Paint("#B01818", 0.9f);
    brake->emissionColor = Color::FromHex("#FF2A2A");
    for (float x : {-0.6f, 0.6f}) {
        Solid("Headlight", Primitives::BevelledBox({0.36f, 0.12f, 0.08f}, 0.02f), head, {x, 0.66f, 2.16f}, {}, t);
        Solid("BrakeLight", Primitives::BevelledBox({0.42f, 0.1f, 0.06f}, 0.02f), brake, {x, 0.72f, -2.2f}, {}, t);
        GameObject* beam = GameObject::Create("HeadBeam", t);
        beam->transform()->SetLocalPosition({x, 0.66f, 2.3f});
        // Tilted 8 degrees down: from 0.66 m up, the beam's centre meets the ground about 4.7 m
        // ahead, well within the range of 9.
        beam->transform()->SetLocalEulerAngles({8, 0, 0});
        Light* spot = beam->AddComponent<Light>();
        spot->type = LightType::Spot;
        spot->color = Color::FromHex("#FFF1D6");
        spot->intensity = 0.9f;
        spot->range = 9;
        spot->spotAngle = 50;
    }
    // Underbody neon, thrown down onto the pad.
    GameObject* neon = GameObject::Create("Neon", t);
    neon->transform()->SetLocalPosition({0, 0.5f, 0});
    neon->transform()->SetLocalEulerAngles({90, 0, 0});
    Projector* pr = neon->AddComponent<Projector>();
    pr->orthographicSize = 2.8f;
    pr->aspectRatio = 1.5f / 2.8f;
    // Projecting down from 0.5 m, this reaches past the ground while keeping the glow's depth
    // short.
    pr->farClipPlane = 1.2f;
    pr->material = std::make_shared<Material>(Color::FromHex("#FF3FD0"));
    pr->material->blend = BlendMode::Additive;
    pr->material->mainTexture = ProceduralTextures::RadialGlow(64, 0.3f);
}

void BuildFountain() {
    auto stone = Paint("#D8CFC0", 0.15f);
    Solid("Basin", Primitives::Cylinder(2.3f, 0.5f, 18, true), stone, {0, 0.25f, 0});
    auto water = Paint("#5FA8D8", 0.95f, 0.1f);
    // The disc is 4 cm thick and centred on the basin's top at 0.5, so its surface shows 2 cm
    // above the stone, which is a solid cylinder.
    Solid("Water", Primitives::Cylinder(2.05f, 0.04f, 18), water, {0, 0.5f, 0})
        ->GetComponent<MeshRenderer>()
        ->shadowCasting = ShadowCasting::Off;
    Solid("Spout", Primitives::Cylinder(0.22f, 1.3f, 10, true), stone, {0, 0.9f, 0});

    GameObject* jet = GameObject::Create("Fountain");
    // The spout is 1.3 tall and centred at 0.9, so its top is at 1.55, where the jet begins.
    jet->transform()->SetPosition({0, 1.55f, 0});
    jet->transform()->SetEulerAngles({-90, 0, 0});  // +Z up
    ParticleSystem* ps = jet->AddComponent<ParticleSystem>();
    ps->rateOverTime = 170;
    ps->shapeAngle = 9;
    ps->shapeRadius = 0.08f;
    ps->startSpeed = {6.2f, 7.4f};
    ps->startLifetime = {1.45f, 1.75f};
    ps->startSize = {0.16f, 0.24f};
    ps->endSizeMultiplier = 2.6f;
    ps->gravityModifier = 1.0f;
    ps->startColor = Color::FromHex("#E8F6FFE0");
    ps->startColorB = Color::FromHex("#A8D8F8D0");
    ps->endColor = {1, 1, 1, 0.15f};

    GameObject* spray = GameObject::Create("Spray", jet->transform());
    // The parent's +Z points up, so -1 along Z is one metre down: the mist is centred at y = 0.55,
    // just over the water.
    spray->transform()->SetLocalPosition({0, 0, -1.0f});
    ParticleSystem* mist = spray->AddComponent<ParticleSystem>();
    mist->shape = EmitterShape::Sphere;
    mist->shapeRadius = 1.6f;
    mist->rateOverTime = 40;
    mist->startSpeed = {0.2f, 0.6f};
    mist->startLifetime = {0.8f, 1.4f};
    mist->startSize = {0.35f, 0.6f};
    mist->endSizeMultiplier = 1.8f;
    mist->startColor = Color::FromHex("#FFFFFF70");
    mist->startColorB = Color::FromHex("#DFF1FF60");
    mist->blend = BlendMode::Additive;
    mist->endColor = {1, 1, 1, 0};
}

}  // namespace

void BuildRenderSample() {
    // Comes first so that settings left by an earlier scene do not carry over into this one.
    RenderSettings::Reset();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({35, 245, 0});  // 35 degrees up, from the side of the opening view
    Light* light = sun->AddComponent<Light>();
    light->color = Color::FromHex("#FFF1D6");
    light->intensity = 1.6f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    camera->farClipPlane = 600;
    OrbitCamera* orbit = cam->AddComponent<OrbitCamera>();
    orbit->target = {0, 1.2f, 0};
    orbit->radius = 23;
    orbit->height = 6.5f;
    // With radius 23 and height 6.5 this opens the view from about (7.9, 7.7, 21.6).
    orbit->angle = 200;
    orbit->degreesPerSecond = 10;

    BuildGround();
    BuildBlocks();
    BuildCar();
    BuildFountain();

    GameObject* marks = GameObject::Create("Skidmarks");
    SkidmarkRenderer* sk = marks->AddComponent<SkidmarkRenderer>();
    SkidTracer* tracer = marks->AddComponent<SkidTracer>();
    tracer->skidmarks = sk;
    tracer->centre = {2, 0.02f, -9.5f};
    tracer->size = 10;
    // Called last, once the renderer, centre and size it works with have been set.
    tracer->Advance(14.0f, 1.0f / 60.0f);  // open with a loop already laid
}

void RegisterRenderSample() {
    SceneManager::Register("RenderSample", [] {
        BuildRenderSample();
        // Kept out of BuildRenderSample, so callers of that function get the scene without the
        // panel.
        BuildRenderSampleUi();
    });
}

}  // namespace dravenna
