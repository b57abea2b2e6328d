// The driven car's still parts are drawn merged per finish while every part keeps its own mesh:
// what is drawn follows dents, parts switched off and on, and a part given another finish; what
// turns on its own keeps its own draw; panels cut up for dents are drawn uncut until dented.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "VehicleTestScene.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/VehicleContent.h"
#include "game/vehicle/DamageSystem.h"
#include "game/vehicle/StillPartsBatch.h"
#include "vorin/core/Template.h"
#include "vorin/core/World.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"

namespace dravenna::testing {
namespace {

using vorin::GameObject;
using vorin::MeshFilter;
using vorin::MeshRenderer;
using vorin::Transform;
using vorin::Vector3;

constexpr const char* kVehicle = "ConfigurableJoints/Chassis/Vehicle";  // holds the batch: body and modifications
constexpr const char* kBody = "ConfigurableJoints/Chassis/Vehicle/Car/Body";

// What the renderer draws under the batch's object (the body and the modifications): enabled renderers of active objects, their triangles,
// and the surface they cover in world space: its area and first moment (area times centroid).
// Cutting a face into smaller ones keeps both, so a part drawn through its uncut shape compares
// equal to the part itself, while moving, adding or dropping any face does not.
struct Drawn {
    int renderers = 0;
    int triangles = 0;
    double area = 0.0;           // doubles: tens of thousands of triangles tens of metres out
    double moment[3] = {};
};

// Area and first moment of a triangle.
void Add(Drawn& d, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const double area = 0.5 * std::sqrt(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y +
                                        static_cast<double>(n.z) * n.z);
    d.area += area;
    for (int i = 0; i < 3; ++i) d.moment[i] += area * (static_cast<double>(a[i]) + b[i] + c[i]) / 3.0;
}

void AddMesh(Drawn& d, const vorin::Mesh& m, const vorin::Matrix4x4& world) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        Add(d, world.MultiplyPoint3x4(v[t[i]]), world.MultiplyPoint3x4(v[t[i + 1]]), world.MultiplyPoint3x4(v[t[i + 2]]));
}

// What the renderers under the body that `counts` takes would draw, in world space.
template <typename Counts>
Drawn SumUnder(Transform* body, Counts counts) {
    Drawn d;
    for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (!counts(r)) continue;
        ++d.renderers;
        const vorin::Mesh& m = *r->GetComponent<MeshFilter>()->sharedMesh;
        d.triangles += m.triangleCount();
        AddMesh(d, m, r->transform()->localToWorldMatrix());
    }
    return d;
}

Drawn DrawnUnder(Transform* body) {
    return SumUnder(body, [](MeshRenderer* r) { return r->enabled(); });
}

void ExpectSameShape(const Drawn& a, const Drawn& b) {
    // Each merged vertex moves by a rounding at most (the part's pose folded into the body's frame).
    EXPECT_NEAR(a.area, b.area, 1e-5 * a.area + 1e-4);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a.moment[i], b.moment[i], 1e-5 * (std::abs(a.moment[i]) + a.area) + 1e-4);
}

// Area per finish (material, shadow setting, shadow receiving, layer): once as the merged meshes
// draw it, once as the parts would, from the hidden part renderers of active objects.
using Finish = std::tuple<const vorin::Material*, int, bool, int>;
struct FinishAreas {
    std::map<Finish, double> merged, parts;
};
FinishAreas AreasByFinish(Transform* body) {
    FinishAreas t;
    for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        const bool merged = r->transform()->parent() == body && r->gameObject()->name == "Vehicle Parts";
        if (r->enabled() != merged) continue;  // a part that draws itself, or a batch left unused
        const Finish f{r->materials[0].get(), static_cast<int>(r->shadowCasting), r->receiveShadows,
                       r->gameObject()->layer};
        Drawn d;
        AddMesh(d, *r->GetComponent<MeshFilter>()->sharedMesh, r->transform()->localToWorldMatrix());
        (merged ? t.merged : t.parts)[f] += d.area;
    }
    return t;
}

void ExpectSameFinishes(const FinishAreas& t) {
    ASSERT_EQ(t.merged.size(), t.parts.size());
    for (const auto& [finish, area] : t.parts) {
        ASSERT_TRUE(t.merged.contains(finish));
        EXPECT_NEAR(t.merged.at(finish), area, 1e-5 * area + 1e-5);
    }
}

bool SameAreas(const std::map<Finish, double>& a, const std::map<Finish, double>& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [finish, area] : a)
        if (!b.contains(finish) || std::abs(b.at(finish) - area) > 1e-5 * area + 1e-5) return false;
    return true;
}

class StillPartsBatchTest : public VehicleWorldTest {
protected:
    void SetUp() override {
        VehicleWorldTest::SetUp();
        RegisterVehicleContent();
        FreshWorld();
    }
    static GameObject* Spawn(const CarDesign& design, Vector3 at) {
        vorin::World::ConstructionScope scope;
        return vorin::Instantiate(vorin::Templates::Find(design.name), at, vorin::Quaternion::Euler(0.0f, 31.0f, 0.0f));
    }
    // The same shape drawn part by part: every part renderer under the body as if the batch
    // were not there.
    static Drawn PartByPart(Transform* body) {
        return SumUnder(body, [body](MeshRenderer* r) {
            return !(r->transform()->parent() == body && r->gameObject()->name == "Vehicle Parts");
        });
    }
};

TEST_F(StillPartsBatchTest, EveryCarDrawsItsStillPartsOncePerFinishAndWhatTurnsApart) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* car = Spawn(design, {0.0f, 30.0f, 0.0f});
        RunFrames(1);
        Transform* body = car->transform()->Find(kVehicle);
        Transform* carBody = car->transform()->Find(kBody);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(carBody, nullptr);
        auto* batch = body->gameObject()->GetComponent<StillPartsBatch>();
        ASSERT_NE(batch, nullptr);
        const Drawn drawn = DrawnUnder(body);
        ExpectSameShape(drawn, PartByPart(body));
        // One draw per finish, shadow setting and layer among the batched parts.
        std::set<std::tuple<const vorin::Material*, int, bool, int>> finishes;
        for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>())
            if (!r->enabled())
                finishes.insert({r->materials[0].get(), static_cast<int>(r->shadowCasting), r->receiveShadows,
                                 r->gameObject()->layer});
        EXPECT_EQ(batch->batches(), static_cast<int>(finishes.size()));
        // The batch also holds the modification variants not fitted now (switched off).
        int mergedAway = 0;
        for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>()) mergedAway += !r->enabled();
        EXPECT_GE(mergedAway, 20);
        EXPECT_GT(batch->parts(), mergedAway);
        EXPECT_LE(drawn.renderers, PartByPart(body).renderers - mergedAway + batch->batches());
        // The bonnet, roof and spoiler fitted now are merged with the body.
        for (const char* fitted : {"Modifications/Hoods", "Modifications/Roofs", "Modifications/Spoilers"})
            for (MeshRenderer* r : body->Find(fitted)->gameObject()->GetComponentsInChildren<MeshRenderer>())
                EXPECT_FALSE(r->enabled()) << fitted << "/" << r->gameObject()->name;
        // Panels cut up only so dents have vertices to move are drawn uncut while undented.
        EXPECT_GE(batch->plainParts(), 5);
        EXPECT_LT(drawn.triangles, PartByPart(body).triangles / 2);
        // What turns or is tinted on its own still draws itself.
        for (const char* own : {"Steering Column/Steering Wheel/Rim", "Instrument Cluster/Speed Dial/Needle/Pointer",
                                "Instrument Cluster/Rev Dial/Needle/Pointer", "Glass 0", "Glass 1"})
            EXPECT_TRUE(carBody->Find(own)->gameObject()->GetComponent<MeshRenderer>()->enabled()) << own;
        vorin::Destroy(car);
        RunFrames(1);
    }
}

TEST_F(StillPartsBatchTest, WhatIsDrawnFollowsDentsPartsSwitchedOffAndANewFinish) {
    const CarDesign& design = CatalogueDesigns().front();
    GameObject* car = Spawn(design, {5.0f, 30.0f, -3.0f});
    car->GetComponent<vorin::Rigidbody>()->isKinematic = true;  // held still, so frames compare
    RunFrames(1);
    Transform* body = car->transform()->Find(kVehicle);
    Transform* carBody = car->transform()->Find(kBody);
    auto* batch = body->gameObject()->GetComponent<StillPartsBatch>();
    ASSERT_NE(batch, nullptr);
    const int rebuilds = batch->rebuilds();
    RunFrames(2);
    EXPECT_EQ(batch->rebuilds(), rebuilds) << "nothing changed: the merged meshes stay";

    // A dent in the nose.
    auto* damage = car->GetComponent<DamageSystem>();
    const Drawn before = DrawnUnder(body);
    const int plainBefore = batch->plainParts();
    damage->DentAt(carBody->TransformPoint({0.0f, design.body.bumperY, design.body.frontZ + 0.05f}), 15.0f);
    RunFrames(1);
    const Drawn dented = DrawnUnder(body);
    ExpectSameShape(dented, PartByPart(body));
    EXPECT_GT(std::abs(dented.moment[2] - before.moment[2]), 1e-3) << "the dent shows";
    // A dented panel is drawn with every small triangle its dent moved; the others stay uncut.
    EXPECT_LT(batch->plainParts(), plainBefore);
    EXPECT_GT(batch->plainParts(), 0);
    EXPECT_GT(dented.triangles, before.triangles);
    damage->ResetAllMeshes();
    RunFrames(1);
    ExpectSameShape(DrawnUnder(body), before);
    EXPECT_EQ(batch->plainParts(), plainBefore) << "undone, every panel is drawn uncut again";
    EXPECT_EQ(DrawnUnder(body).triangles, before.triangles);
    ExpectSameShape(DrawnUnder(body), PartByPart(body));

    // A part switched off goes from the picture, and comes back.
    GameObject* mirror = carBody->Find("Mirror Left")->gameObject();
    const int mirrorTriangles = mirror->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
    mirror->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(DrawnUnder(body).triangles, before.triangles - mirrorTriangles);
    mirror->SetActive(true);
    RunFrames(1);
    ExpectSameShape(DrawnUnder(body), before);
    ExpectSameShape(DrawnUnder(body), PartByPart(body));

    // A part given a finish of its own is drawn with it.
    auto gold = std::make_shared<vorin::Material>(vorin::Color::FromHex("#D4AF37"));
    mirror->GetComponent<MeshRenderer>()->SetMaterial(gold);
    RunFrames(1);
    int withGold = 0;
    for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>())
        if (r->enabled() && r->materials[0] == gold) withGold += r->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
    EXPECT_EQ(withGold, mirrorTriangles);
    ExpectSameShape(DrawnUnder(body), before);
}

// Whatever is changed on one part, after frames in which nothing changed, the next frame draws
// it: the batch may skip reading the parts' objects only while nothing anywhere switched
// activity or layers, and every other setting is looked at each frame.
TEST_F(StillPartsBatchTest, AnyChangeOfOnePartAfterStillFramesIsDrawnTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(GameObject* part)> change;
    };
    const std::vector<Case> cases = {
        {"layer", [](GameObject* part) { part->layer = 9; }},
        {"parent switched off", [](GameObject* part) { part->transform()->parent()->gameObject()->SetActive(false); }},
        {"shadow switched",
         [](GameObject* part) {
             auto* r = part->GetComponent<MeshRenderer>();
             r->shadowCasting = r->shadowCasting == vorin::ShadowCasting::Off ? vorin::ShadowCasting::On
                                                                               : vorin::ShadowCasting::Off;
         }},
        {"shadow receiving switched",
         [](GameObject* part) {
             auto* r = part->GetComponent<MeshRenderer>();
             r->receiveShadows = !r->receiveShadows;
         }},
        {"material replaced in its slot",
         [](GameObject* part) {
             part->GetComponent<MeshRenderer>()->materials[0] =
                 std::make_shared<vorin::Material>(vorin::Color::FromHex("#D4AF37"));
         }},
        {"another mesh",
         [](GameObject* part) {
             auto* filter = part->GetComponent<MeshFilter>();
             auto half = std::make_shared<vorin::Mesh>(*filter->sharedMesh);
             std::vector<int> triangles = half->triangles();
             triangles.resize(triangles.size() / 6 * 3);
             half->SetTriangles(triangles);
             filter->sharedMesh = half;
         }},
        {"mesh edited in place",
         [](GameObject* part) {
             vorin::Mesh& mesh = *part->GetComponent<MeshFilter>()->sharedMesh;
             std::vector<Vector3> vertices = mesh.vertices();
             for (Vector3& v : vertices) v = v * 1.5f;
             mesh.SetVertices(vertices);
         }},
        {"destroyed", [](GameObject* part) { vorin::World::Get().DestroyImmediate(part); }},
    };
    const CarDesign& design = CatalogueDesigns().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* car = Spawn(design, {5.0f, 30.0f, -3.0f});
        car->GetComponent<vorin::Rigidbody>()->isKinematic = true;
        RunFrames(3);
        Transform* body = car->transform()->Find(kVehicle);
        Transform* carBody = car->transform()->Find(kBody);
        auto* batch = body->gameObject()->GetComponent<StillPartsBatch>();
        ASSERT_NE(batch, nullptr);
        // A merged part below another object than the body, so switching that one off reaches
        // the part through its parent.
        Transform* part = nullptr;
        for (MeshRenderer* r : carBody->gameObject()->GetComponentsInChildren<MeshRenderer>())
            if (!r->enabled() && r->transform() != carBody && r->transform()->parent() != carBody && !part)
                part = r->transform();
        ASSERT_NE(part, nullptr);
        const Drawn before = DrawnUnder(body);
        const FinishAreas finishesBefore = AreasByFinish(body);
        const int rebuilds = batch->rebuilds();
        RunFrames(2);
        ASSERT_EQ(batch->rebuilds(), rebuilds) << "still frames rebuild nothing";
        c.change(part->gameObject());
        RunFrames(1);
        EXPECT_EQ(batch->rebuilds(), rebuilds + 1);
        const FinishAreas t = AreasByFinish(body);
        ExpectSameFinishes(t);
        ExpectSameShape(DrawnUnder(body), PartByPart(body));
        EXPECT_TRUE(!SameAreas(t.merged, finishesBefore.merged) || DrawnUnder(body).moment[0] != before.moment[0] ||
                    DrawnUnder(body).moment[1] != before.moment[1])
            << "the change shows";
        vorin::Destroy(car);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace dravenna::testing
