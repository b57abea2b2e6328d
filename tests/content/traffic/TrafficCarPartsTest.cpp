// A traffic car's still parts are drawn as one mesh per material, so thirty cars in town cost a
// few hundred draws, not a thousand; what moves or switches on its own keeps its own renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/traffic/TrafficCars.h"
#include "content/vehicles/CarBody.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/StillParts.h"
#include "content/vehicles/VehicleContent.h"
#include "content/vehicles/WheelModels.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/Material.h"
#include "vorin/render/Mesh.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "content/vehicles/CarParts.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Color.h"
#include "vorin/core/Matrix4x4.h"

using namespace vorin;
using namespace dravenna;

namespace {

struct Drawn {
    int renderers = 0;  // drawn now (active)
    int triangles = 0;
    std::set<Material*> materials;
    Bounds bounds;
    Vector3 vertexSum;
};

// Adds a mesh's triangles and its world-space vertices themselves: a part put back in the wrong
// place moves these.
void AddShape(Drawn& d, bool& first, const Mesh& m, const Matrix4x4& world) {
    d.triangles += m.triangleCount();
    for (Vector3 v : m.vertices()) {
        const Vector3 w = world.MultiplyPoint3x4(v);
        if (first) d.bounds = Bounds(w, Vector3::zero()); else d.bounds.Encapsulate(w);
        d.vertexSum = d.vertexSum + w;
        first = false;
    }
}

Drawn DrawnUnder(GameObject& root) {
    Drawn d;
    bool first = true;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        ++d.renderers;
        d.materials.insert(r->materials[0].get());
        const Mesh& m = *r->GetComponent<MeshFilter>()->sharedMesh;
        AddShape(d, first, m, r->transform()->localToWorldMatrix());
    }
    return d;
}

// What the sun's shadow map draws under `root`: casting renderers (active) and their shapes.
Drawn CastUnder(GameObject& root) {
    Drawn d;
    bool first = true;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (r->shadowCasting == ShadowCasting::Off) continue;
        ++d.renderers;
        const Mesh& m = r->shadowMesh ? *r->shadowMesh : *r->GetComponent<MeshFilter>()->sharedMesh;
        AddShape(d, first, m, r->transform()->localToWorldMatrix());
    }
    return d;
}

class TrafficCarPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterVehicleContent();
        RegisterTrafficTemplates();
    }
    void TearDown() override { dravenna::testing::EndWorld(); }
};

// A plain car's still parts use at most the nine finishes of its look (paint, trim, glass,
// interior, chrome, black, two lamp housings, the exhaust tip), one draw each, plus the four wheels
// that spin on their own: 13. The police car adds its roof bar's base and the navy flank bands.
constexpr int kMaxPlainCarRenderers = 13;
constexpr int kMaxPoliceCarRenderers = 15;

TEST_F(TrafficCarPartsTest, BuiltTrafficCarsDrawStillPartsOncePerMaterialAndKeepWhatMovesApart) {
    std::vector<std::pair<std::string, int>> cases;
    for (const CarDesign* d : TrafficDesigns())
        for (const std::string& name :
             {TrafficCarTemplate(d->name), TrafficVehicleTemplate(d->name), LaneFollowerTemplate(d->name)})
            cases.emplace_back(name, kMaxPlainCarRenderers);
    cases.emplace_back(kPoliceCarTemplate, kMaxPoliceCarRenderers);
    for (const auto& [name, most] : cases) {
        SCOPED_TRACE(name);
        GameObject* car = Instantiate(Templates::Find(name));
        const Drawn drawn = DrawnUnder(*car);
        EXPECT_LE(drawn.renderers, most);
        // Nothing drawn twice with one material: the merge took every still part.
        EXPECT_EQ(drawn.renderers, static_cast<int>(drawn.materials.size()) + 3);  // the 4 wheels share one finish

        // Wheels turn each on their own.
        Transform* wheels = car->transform()->Find("Wheels Mesh");
        if (!wheels) wheels = car->transform()->Find("Model/Wheels Mesh");
        ASSERT_NE(wheels, nullptr);
        for (const char* w : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
            Transform* holder = wheels->Find(w);
            ASSERT_NE(holder, nullptr) << w;
            auto* wheel = holder->gameObject()->GetComponentInChildren<MeshRenderer>();
            ASSERT_NE(wheel, nullptr) << w;
            // Seen from afar through the model's plainer stand-in.
            ASSERT_NE(wheel->farMesh, nullptr) << w;
            EXPECT_LT(wheel->farMesh->triangleCount(), wheel->GetComponent<MeshFilter>()->sharedMesh->triangleCount());
            EXPECT_FLOAT_EQ(wheel->farDistance, kWheelFarDistance);
        }
        // Each lamp group switches on as one draw.
        Transform* lights = car->transform()->Find("Lights");
        if (!lights) lights = car->transform()->Find("Model/Lights");
        ASSERT_NE(lights, nullptr);
        for (const char* group : {"Brake Lights", "Night Lights"}) {
            GameObject* g = lights->Find(group)->gameObject();
            ASSERT_FALSE(g->activeSelf());
            g->SetActive(true);
            EXPECT_EQ(DrawnUnder(*car).renderers, drawn.renderers + 1) << group;
            g->SetActive(false);
        }
        // The still parts cast the sun's shadow through one mesh; each wheel through its outline.
        EXPECT_EQ(CastUnder(*car).renderers, 1 + 4);

        // Painting still reaches the body, cabin and mirrors together.
        const Color paint = Color::FromHex("#123456");
        PaintTrafficCar(*car, paint);
        int painted = 0;
        for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>())
            if (r->materials[0]->color == paint) ++painted;
        EXPECT_EQ(painted, 1);
    }
}

// A traffic car's body under a placed, turned and scaled root (a merge that forgot a parent's
// pose would show in the bounds), its steering wheel kept apart and a switched-off lamp beside it.
struct PosedCar {
    World::ConstructionScope scope;
    GameObject* root = nullptr;
    Transform* kept = nullptr;
    GameObject* off = nullptr;
    PosedCar() {
        const CarDesign& design = *TrafficDesigns().front();
        root = GameObject::Create("Root");
        root->transform()->SetPosition({12.0f, 1.5f, -40.0f});
        root->transform()->SetRotation(Quaternion::Euler(0.0f, 37.0f, 0.0f));
        GameObject* carObject = GameObject::Create("Car", root->transform());
        carObject->transform()->SetLocalScale({1.0f, 1.2f, 0.9f});
        kept = BuildCarBody(design, carObject->transform(), MakeCarLook(design)).steeringWheel;
        off = carparts::AddBox(root->transform(), "Off Lamp", {0.2f, 0.1f, 0.05f}, MakeCarLook(design).paint, {0, 1, 2});
        off->SetActive(false);
    }
};

// Every vertex where it was: the same bounds and the same sum of world positions.
void ExpectSamePlace(const Drawn& after, const Drawn& before) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(after.bounds.min()[i], before.bounds.min()[i], 1e-4f);
        EXPECT_NEAR(after.bounds.max()[i], before.bounds.max()[i], 1e-4f);
        EXPECT_NEAR(after.vertexSum[i], before.vertexSum[i], std::abs(before.vertexSum[i]) * 1e-5f + 1e-2f);
    }
}

TEST_F(TrafficCarPartsTest, MergingKeepsEveryTriangleInPlaceAndLeavesKeptAndSwitchedOffPartsAlone) {
    PosedCar car;
    GameObject* root = car.root;
    Transform* kept = car.kept;
    GameObject* off = car.off;

    const Drawn before = DrawnUnder(*root);
    const int keptBefore = static_cast<int>(kept->gameObject()->GetComponentsInChildren<MeshRenderer>().size());
    ASSERT_GT(before.renderers, 15);
    std::set<Material*> outside;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        bool underKept = false;
        for (Transform* t = r->transform(); t; t = t->parent()) underKept = underKept || t == kept;
        if (!underKept) outside.insert(r->materials[0].get());
    }
    const int folded = MergeStillParts(root->transform(), {kept});
    const Drawn after = DrawnUnder(*root);

    EXPECT_EQ(after.triangles, before.triangles);
    EXPECT_EQ(after.materials, before.materials);
    EXPECT_EQ(after.renderers, before.renderers - folded);
    ExpectSamePlace(after, before);
    EXPECT_EQ(static_cast<int>(kept->gameObject()->GetComponentsInChildren<MeshRenderer>().size()), keptBefore);
    EXPECT_NE(off->GetComponent<MeshRenderer>(), nullptr);
    // The still parts outside the steering wheel: one renderer per material.
    EXPECT_EQ(after.renderers - keptBefore, static_cast<int>(outside.size()));
}

// Every still part's shadow goes through one mesh on the first of them, in place, with every
// triangle; what is kept apart (the steering wheel) and parts switched off cast as before.
TEST_F(TrafficCarPartsTest, StillPartsCastThroughOneMeshWithEveryTriangleInPlace) {
    PosedCar car;
    GameObject* root = car.root;
    Transform* kept = car.kept;
    GameObject* off = car.off;
    MergeStillParts(root->transform(), {kept});
    const int keptCasters = CastUnder(*kept->gameObject()).renderers;
    ASSERT_GT(keptCasters, 0);
    const Drawn before = CastUnder(*root);
    ASSERT_GT(before.renderers, keptCasters + 2);

    const int stopped = MergeStillShadows(root->transform(), {kept});
    const Drawn after = CastUnder(*root);
    EXPECT_EQ(stopped, before.renderers - keptCasters - 1);
    EXPECT_EQ(after.renderers, keptCasters + 1);
    EXPECT_EQ(after.triangles, before.triangles);
    ExpectSamePlace(after, before);
    EXPECT_EQ(CastUnder(*kept->gameObject()).renderers, keptCasters);
    EXPECT_EQ(off->GetComponent<MeshRenderer>()->shadowCasting, ShadowCasting::On);
    // Drawing is untouched: every part still has its own mesh and finish in view.
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>())
        EXPECT_NE(r->GetComponent<MeshFilter>()->sharedMesh, nullptr);
}

}  // namespace
