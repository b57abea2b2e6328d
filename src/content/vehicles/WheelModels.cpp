/*
 * Builds wheels out of tinted primitives, each wheel a single mesh with its colours in the
 * vertices, so one shared material serves all models. In the mesh's own frame the axle lies along
 * X and the visible face points to +X; wheels on the left are turned round when placed. The mesh
 * getters build on first request and cache by size and, except for the shadow outline, by wrapped
 * model index. AddWheelModel joins mesh, material and outline into an object, and AddWheelModelSet
 * makes a switched-off set to copy from.
 */
#include "content/vehicles/WheelModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "vorin/core/Color.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/core/Quaternion.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;

namespace {

struct RimStyle {
    const char* name;
    Color rim, spoke, hub;
    // Paired draws two bars for each count, so Mesh with 10 shows 20 thin spokes.
    int spokes;
    float spokeWidth;  // share of the radius
    float faceRadius;  // rim face radius, share of the tyre radius
    enum class Pattern { Bars, Paired, Blades, Holes, Dish } pattern;
};

// The position in this table is the model index, so reordering changes which rim an index means.
// It needs kWheelModelCount entries: a missing one would have a null name, which BuildModel turns
// into a string.
const RimStyle kStyles[kWheelModelCount] = {
    {"Five Spoke", Color::FromHex("#B9BEC4"), Color::FromHex("#C9CED4"), Color::FromHex("#5A5F66"), 5, 0.20f, 0.68f,
     RimStyle::Pattern::Bars},
    {"Mesh", Color::FromHex("#D4D7DB"), Color::FromHex("#E3E5E8"), Color::FromHex("#8A9098"), 10, 0.07f, 0.70f,
     RimStyle::Pattern::Paired},
    {"Turbine", Color::FromHex("#9DA3AA"), Color::FromHex("#D8DBDF"), Color::FromHex("#3E4349"), 12, 0.10f, 0.66f,
     RimStyle::Pattern::Blades},
    {"Deep Dish", Color::FromHex("#E6E8EB"), Color::FromHex("#2B2E33"), Color::FromHex("#C9CED4"), 4, 0.22f, 0.74f,
     RimStyle::Pattern::Dish},
    {"Steelie", Color::FromHex("#C8CCD0"), Color::FromHex("#3A3E44"), Color::FromHex("#B0B5BB"), 6, 0.16f, 0.64f,
     RimStyle::Pattern::Holes},
    {"Three Spoke", Color::FromHex("#D4AF37"), Color::FromHex("#E1BE4E"), Color::FromHex("#6E5A1E"), 3, 0.34f, 0.70f,
     RimStyle::Pattern::Bars},
    {"Star", Color::FromHex("#2F3237"), Color::FromHex("#3C4046"), Color::FromHex("#C0392B"), 6, 0.10f, 0.70f,
     RimStyle::Pattern::Paired},
    {"Split Seven", Color::FromHex("#B0713A"), Color::FromHex("#C4864C"), Color::FromHex("#4A3020"), 7, 0.09f, 0.70f,
     RimStyle::Pattern::Paired},
};

void Tint(Mesh& m, Color c) { m.SetColors(std::vector<Color>(static_cast<size_t>(m.vertexCount()), c)); }

void AppendTinted(Mesh& into, const std::shared_ptr<Mesh>& part, Color c, const Matrix4x4& pose) {
    // Recolours `part` itself before copying it, so pass a mesh that nothing else uses.
    Tint(*part, c);
    into.Append(*part, pose);
}

// `far`: the stand-in seen from beyond kWheelFarDistance, where the wheel is a few pixels
// across: rounder parts with fewer facets and no lip ring (3.5 cm, under half a pixel there).
std::shared_ptr<Mesh> BuildModel(int model, float radius, float width, bool far) {
    // Indexes the table directly, so `model` must already be wrapped, as both callers do.
    const RimStyle& s = kStyles[model];
    auto mesh = std::make_shared<Mesh>(std::string("Wheel ") + s.name + (far ? " (far)" : ""));
    const int round = far ? 12 : 18;
    // Cylinders stand on Y; a roll of 90 degrees lays the axle along X.
    const Quaternion axleX = Quaternion::Euler(0, 0, 90);
    AppendTinted(*mesh, Primitives::Cylinder(radius, width, round, true), Color::FromHex("#2E3033"),
                 Matrix4x4::Rotate(axleX));
    // The rim face sits a little outboard so it shows from the side; the spokes stand proud of it.
    const float face = width * 0.5f + 0.005f;
    // A 0.5 m Five Spoke wheel gets 0.5 * 0.68 = 0.34 m.
    const float faceR = radius * s.faceRadius;
    const Color recess = Color::FromHex("#1E2024");
    // The 2 cm disc is centred on `face`, so it reaches from 5 mm inside the tyre's side to 15 mm
    // outside it. Holes shows the disc as the rim itself; the other patterns darken it so the gaps
    // between spokes look deep.
    AppendTinted(*mesh, Primitives::Cylinder(faceR, 0.02f, round, true),
                 s.pattern == RimStyle::Pattern::Holes ? s.rim : recess, Matrix4x4::TRS({face, 0, 0}, axleX, Vector3::one()));
    // The rim's lip: a ring of short boxes just inside the tyre.
    const int lipSegments = 18;
    const float lipDepth = s.pattern == RimStyle::Pattern::Dish ? 0.07f : 0.035f;
    for (int i = 0; i < (far ? 0 : lipSegments); ++i) {
        // The half step centres each box in its segment: 10, 30, 50 degrees and so on.
        const float a = (static_cast<float>(i) + 0.5f) / lipSegments * 360.0f;
        const Quaternion spin = Quaternion::Euler(a, 0, 0);
        // One segment's share of the circumference plus 8 % overlap, so the straight boxes leave
        // no gaps round the curve. For faceR 0.34 m that is 0.119 * 1.08 = 0.128 m.
        const float chord = 2.0f * Mathf::PI * faceR / lipSegments * 1.08f;
        AppendTinted(*mesh, Primitives::Box({0.03f, lipDepth, chord}), s.rim,
                     Matrix4x4::TRS(Vector3{face + 0.012f, 0, 0} + spin * Vector3{0, faceR - lipDepth * 0.5f, 0}, spin,
                                    Vector3::one()));
    }
    const float spokeX = face + 0.02f;
    // Ends within the lip's depth so that spoke and lip overlap: with faceR 0.34 and lipDepth
    // 0.035 the spoke reaches 0.319 m, and the lip begins at 0.305 m.
    const float spokeLen = faceR - lipDepth * 0.6f;
    // The twist turns the box about its own length before the spin carries it round the axle. The
    // offset uses the spin alone, so a twisted blade still starts at the axle, where the hub
    // covers its end.
    auto spoke = [&](float angleDeg, float twistDeg, float widthShare, float lengthShare, Color c) {
        const Quaternion spin = Quaternion::Euler(angleDeg, 0, 0) * Quaternion::Euler(0, twistDeg, 0);
        const float len = spokeLen * lengthShare;
        AppendTinted(*mesh, Primitives::Box({0.025f, len, radius * widthShare}), c,
                     Matrix4x4::TRS(Vector3{spokeX, 0, 0} + Quaternion::Euler(angleDeg, 0, 0) * Vector3{0, len * 0.5f, 0},
                                    spin, Vector3::one()));
    };
    for (int i = 0; i < s.spokes; ++i) {
        const float a = static_cast<float>(i) / s.spokes * 360.0f;
        switch (s.pattern) {
            case RimStyle::Pattern::Bars: spoke(a, 0.0f, s.spokeWidth, 1.0f, s.spoke); break;
            case RimStyle::Pattern::Paired:
                // Two thin spokes a few degrees apart read as a split spoke.
                spoke(a - 5.0f, 0.0f, s.spokeWidth, 1.0f, s.spoke);
                spoke(a + 5.0f, 0.0f, s.spokeWidth, 1.0f, s.spoke);
                break;
            case RimStyle::Pattern::Blades: spoke(a, 35.0f, s.spokeWidth, 0.95f, s.spoke); break;
            // Stops at 0.55 of the length, leaving a dark ring between the short spokes and the
            // deeper lip.
            case RimStyle::Pattern::Dish: spoke(a, 0.0f, s.spokeWidth, 0.55f, s.spoke); break;
            case RimStyle::Pattern::Holes: {
                // Round vents punched in the steel disc.
                const Vector3 at = Vector3{face + 0.011f, 0, 0} + Quaternion::Euler(a, 0, 0) * Vector3{0, faceR * 0.6f, 0};
                // No opening is cut: each vent is a thin disc in the spoke colour, standing 6 mm
                // proud of the face to stay visible.
                AppendTinted(*mesh, Primitives::Cylinder(radius * s.spokeWidth * 0.6f, 0.01f, 8, true), s.spoke,
                             Matrix4x4::TRS(at, axleX, Vector3::one()));
                break;
            }
        }
    }
    const float hubR = radius * (s.pattern == RimStyle::Pattern::Dish ? 0.26f : 0.16f);
    // Reaches from `face` to 5 cm outboard, past the spokes' 3.25 cm, and so hides where they
    // meet.
    AppendTinted(*mesh, Primitives::Cylinder(hubR, 0.05f, far ? 6 : 10, true), s.hub,
                 Matrix4x4::TRS({face + 0.025f, 0, 0}, axleX, Vector3::one()));
    return mesh;
}

// Every model's outline, for the sun's shadow: the tyre, and a disc as wide as the widest rim
// face reaching out over the spokes and hub (the hub stands 5.5 cm proud of the tyre). The rim
// face is solid, so no light passes between the spokes; ~15 % of a model's triangles.
std::shared_ptr<Mesh> BuildShadowOutline(float radius, float width) {
    auto mesh = std::make_shared<Mesh>("Wheel Outline");
    const Quaternion axleX = Quaternion::Euler(0, 0, 90);
    mesh->Append(*Primitives::Cylinder(radius, width, 18, true), Matrix4x4::Rotate(axleX));
    float faceR = 0.0f;
    // Taking the widest face lets one outline serve each model of the same size.
    for (const RimStyle& s : kStyles) faceR = std::max(faceR, radius * s.faceRadius);
    const float proud = 0.06f;
    mesh->Append(*Primitives::Cylinder(faceR, proud, 18, true),
                 Matrix4x4::TRS({width * 0.5f + proud * 0.5f, 0, 0}, axleX, Vector3::one()));
    mesh->RecalculateBounds();
    return mesh;
}

// The remainder keeps the sign in C++, hence the second step: with eight models, -1 becomes -1 + 8
// = 7 and 8 becomes 0.
int Wrap(int model) { return ((model % kWheelModelCount) + kWheelModelCount) % kWheelModelCount; }

}  // namespace

const char* WheelModelName(int model) { return kStyles[Wrap(model)].name; }

// The returned mesh is shared by all wheels with the same key, so changing it changes them too.
// Entries stay for the life of the program, one for each distinct model, radius and width.
std::shared_ptr<Mesh> WheelModelMesh(int model, float radius, float width) {
    static std::map<std::tuple<int, float, float>, std::shared_ptr<Mesh>> cache;
    const auto key = std::make_tuple(Wrap(model), radius, width);
    // operator[] inserts a null pointer for a new key, and the next line fills it through the
    // reference.
    auto& slot = cache[key];
    if (!slot) slot = BuildModel(Wrap(model), radius, width, false);
    return slot;
}

std::shared_ptr<Mesh> WheelModelFarMesh(int model, float radius, float width) {
    // A cache of its own, because the same key stands for the detailed mesh in WheelModelMesh.
    static std::map<std::tuple<int, float, float>, std::shared_ptr<Mesh>> cache;
    const auto key = std::make_tuple(Wrap(model), radius, width);
    auto& slot = cache[key];
    if (!slot) slot = BuildModel(Wrap(model), radius, width, true);
    return slot;
}

// The key has no model, since the outline depends on size alone.
std::shared_ptr<Mesh> WheelShadowMesh(float radius, float width) {
    static std::map<std::pair<float, float>, std::shared_ptr<Mesh>> cache;
    auto& slot = cache[{radius, width}];
    if (!slot) slot = BuildShadowOutline(radius, width);
    return slot;
}

std::shared_ptr<Material> WheelModelMaterial() {
    static const auto m = [] {
        // White leaves the vertex colours as they are. The one instance is shared, so an edit to
        // it shows on each wheel that uses it.
        auto mat = std::make_shared<Material>(Color::white());
        mat->name = "Wheel";
        mat->metallic = 0.45f;
        mat->glossiness = 0.55f;
        return mat;
    }();
    return m;
}

GameObject* AddWheelModel(Transform* parent, const std::string& name, int model, float radius, float width,
                          bool leftSide, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    // Half a turn about Y moves the rim face from +X to -X, the outer side of a left wheel.
    if (leftSide) go->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    go->AddComponent<MeshFilter>()->sharedMesh = WheelModelMesh(model, radius, width);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMaterial(WheelModelMaterial());
    renderer->shadowMesh = WheelShadowMesh(radius, width);
    return go;
}

// The returned list is in model order, so its index is the model index. The patterns are built
// facing right.
std::vector<GameObject*> AddWheelModelSet(Transform* parent, float radius, float width) {
    GameObject* holder = GameObject::Create("Wheel Models", parent);
    std::vector<GameObject*> models;
    for (int i = 0; i < kWheelModelCount; ++i)
        models.push_back(AddWheelModel(holder->transform(), WheelModelName(i), i, radius, width, false));
    // Patterns to copy from, never drawn themselves.
    holder->SetActive(false);
    return models;
}

}  // namespace dravenna
