// The driven car's still parts are drawn merged per finish while every part keeps its own mesh:
// what is drawn follows dents, parts switched off and on, and a part given another finish; what
// turns on its own keeps its own draw.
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

constexpr const char* kBody = "ConfigurableJoints/Chassis/Vehicle/Car/Body";

// What the renderer draws under the body: enabled renderers of active objects, with their
// triangles and the world-space sum of their vertices.
struct Drawn {
    int renderers = 0;
    int triangles = 0;
    double vertexSum[3] = {};  // doubles: tens of thousands of vertices tens of metres out
};

void Add(Drawn& d, Vector3 w) {
    for (int i = 0; i < 3; ++i) d.vertexSum[i] += w[i];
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
        const vorin::Matrix4x4 world = r->transform()->localToWorldMatrix();
        for (Vector3 v : m.vertices()) Add(d, world.MultiplyPoint3x4(v));
    }
    return d;
}

Drawn DrawnUnder(Transform* body) {
    return SumUnder(body, [](MeshRenderer* r) { return r->enabled(); });
}

void ExpectSameShape(const Drawn& a, const Drawn& b) {
    EXPECT_EQ(a.triangles, b.triangles);
    // Each merged vertex moves by a rounding at most (the part's pose folded into the body's frame).
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a.vertexSum[i], b.vertexSum[i], 1e-5 * a.triangles * 3 + 1e-3);
}

// Triangles per finish (material, shadow setting, shadow receiving, layer): once as the merged
// meshes draw them, once as the parts would, from the hidden part renderers of active objects.
using Finish = std::tuple<const vorin::Material*, int, bool, int>;
struct FinishTriangles {
    std::map<Finish, int> merged, parts;
};
FinishTriangles TrianglesByFinish(Transform* body) {
    FinishTriangles t;
    for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        const bool merged = r->transform()->parent() == body && r->gameObject()->name == "Body Parts";
        if (r->enabled() != merged) continue;  // a part that draws itself, or a batch left unused
        const Finish f{r->materials[0].get(), static_cast<int>(r->shadowCasting), r->receiveShadows,
                       r->gameObject()->layer};
        (merged ? t.merged : t.parts)[f] += r->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
    }
    return t;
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
            return !(r->transform()->parent() == body && r->gameObject()->name == "Body Parts");
        });
    }
};

TEST_F(StillPartsBatchTest, EveryCarDrawsItsStillPartsOncePerFinishAndWhatTurnsApart) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* car = Spawn(design, {0.0f, 30.0f, 0.0f});
        RunFrames(1);
        Transform* body = car->transform()->Find(kBody);
        ASSERT_NE(body, nullptr);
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
        EXPECT_GE(batch->parts(), 20);
        EXPECT_LE(drawn.renderers, PartByPart(body).renderers - batch->parts() + batch->batches());
        // What turns or is tinted on its own still draws itself.
        for (const char* own : {"Steering Column/Steering Wheel/Rim", "Instrument Cluster/Speed Dial/Needle/Pointer",
                                "Instrument Cluster/Rev Dial/Needle/Pointer", "Glass 0", "Glass 1"})
            EXPECT_TRUE(body->Find(own)->gameObject()->GetComponent<MeshRenderer>()->enabled()) << own;
        vorin::Destroy(car);
        RunFrames(1);
    }
}

TEST_F(StillPartsBatchTest, WhatIsDrawnFollowsDentsPartsSwitchedOffAndANewFinish) {
    const CarDesign& design = CatalogueDesigns().front();
    GameObject* car = Spawn(design, {5.0f, 30.0f, -3.0f});
    car->GetComponent<vorin::Rigidbody>()->isKinematic = true;  // held still, so frames compare
    RunFrames(1);
    Transform* body = car->transform()->Find(kBody);
    auto* batch = body->gameObject()->GetComponent<StillPartsBatch>();
    ASSERT_NE(batch, nullptr);
    const int rebuilds = batch->rebuilds();
    RunFrames(2);
    EXPECT_EQ(batch->rebuilds(), rebuilds) << "nothing changed: the merged meshes stay";

    // A dent in the nose.
    auto* damage = car->GetComponent<DamageSystem>();
    const Drawn before = DrawnUnder(body);
    damage->DentAt(body->TransformPoint({0.0f, design.body.bumperY, design.body.frontZ + 0.05f}), 15.0f);
    RunFrames(1);
    const Drawn dented = DrawnUnder(body);
    ExpectSameShape(dented, PartByPart(body));
    EXPECT_GT(std::abs(dented.vertexSum[2] - before.vertexSum[2]), 0.1) << "the dent shows";
    damage->ResetAllMeshes();
    RunFrames(1);
    ExpectSameShape(DrawnUnder(body), before);
    ExpectSameShape(DrawnUnder(body), PartByPart(body));

    // A part switched off goes from the picture, and comes back.
    GameObject* mirror = body->Find("Mirror Left")->gameObject();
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
        Transform* body = car->transform()->Find(kBody);
        auto* batch = body->gameObject()->GetComponent<StillPartsBatch>();
        ASSERT_NE(batch, nullptr);
        // A merged part below another object than the body, so switching that one off reaches
        // the part through its parent.
        Transform* part = nullptr;
        for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>())
            if (!r->enabled() && r->transform() != body && r->transform()->parent() != body && !part) part = r->transform();
        ASSERT_NE(part, nullptr);
        const Drawn before = DrawnUnder(body);
        const FinishTriangles finishesBefore = TrianglesByFinish(body);
        const int rebuilds = batch->rebuilds();
        RunFrames(2);
        ASSERT_EQ(batch->rebuilds(), rebuilds) << "still frames rebuild nothing";
        c.change(part->gameObject());
        RunFrames(1);
        EXPECT_EQ(batch->rebuilds(), rebuilds + 1);
        const FinishTriangles t = TrianglesByFinish(body);
        EXPECT_EQ(t.merged, t.parts);
        ExpectSameShape(DrawnUnder(body), PartByPart(body));
        EXPECT_TRUE(t.merged != finishesBefore.merged || DrawnUnder(body).vertexSum[0] != before.vertexSum[0] ||
                    DrawnUnder(body).vertexSum[1] != before.vertexSum[1])
            << "the change shows";
        vorin::Destroy(car);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace dravenna::testing
