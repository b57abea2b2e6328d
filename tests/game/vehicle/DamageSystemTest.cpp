// Dents: what moves, how far, and that Tab undoes it; on a small panel and on the catalogue cars.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "VehicleTestScene.h"
#include "content/vehicles/CarDamage.h"
#include "content/vehicles/CarDesign.h"
#include "content/vehicles/Catalogue.h"
#include "game/vehicle/DamageSystem.h"
#include "vorin/physics/Collision.h"
#include "vorin/render/MeshFilter.h"

namespace dravenna::testing {
namespace {

using vorin::GameObject;
using vorin::Mesh;
using vorin::MeshFilter;
using vorin::Vector3;

// A flat 2 m x 2 m panel in the XZ plane with a vertex every 0.1 m, flat-shaded like the cars.
std::shared_ptr<Mesh> Panel() {
    auto mesh = std::make_shared<Mesh>("Panel");
    std::vector<Vector3> v;
    std::vector<int> t;
    const int n = 20;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) v.push_back({-1.0f + 0.1f * x, 0.0f, -1.0f + 0.1f * z});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            for (int i : {a, c, b, b, c, d}) t.push_back(i);
        }
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    mesh->MakeFlatShaded();
    return mesh;
}

class DamageSystemTest : public VehicleWorldTest {
protected:
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* bare = nullptr;  // a listed part with no mesh
    DamageSystem* damage = nullptr;
    std::shared_ptr<Mesh> asset;  // the mesh the panel was built with

    void Build(Vector3 panelAt = {}) {
        vorin::World::ConstructionScope scope;
        root = GameObject::Create("Car");
        panel = GameObject::Create("Panel", root->transform());
        panel->transform()->SetLocalPosition(panelAt);
        asset = Panel();
        panel->AddComponent<MeshFilter>()->sharedMesh = asset;
        bare = GameObject::Create("Bracket", root->transform());
        damage = root->AddComponent<DamageSystem>();
        damage->deformableParts = {bare, panel};
    }
    Mesh* PanelMesh() const { return panel->GetComponent<MeshFilter>()->mesh(); }

    static vorin::Collision Hit(Vector3 relativeVelocity, std::vector<Vector3> points) {
        vorin::Collision c;
        c.relativeVelocity = relativeVelocity;
        for (Vector3 p : points) c.contacts.push_back({p, Vector3::up()});
        return c;
    }
};

TEST_F(DamageSystemTest, PreparesOnlyPartsWithAMeshOnACopyOfTheirOwn) {
    Build();
    RunFrames(1);
    ASSERT_EQ(damage->originalMeshData.size(), 1u) << "the part without a mesh is skipped";
    EXPECT_EQ(damage->originalMeshData[0].part.get(), panel);
    damage->DentAt({0.0f, 0.0f, 0.0f}, 5.0f);
    EXPECT_NE(PanelMesh(), asset.get());
    EXPECT_EQ(asset->vertices(), Panel()->vertices()) << "the shared mesh asset keeps its shape";
}

TEST_F(DamageSystemTest, EachVertexMovesTowardTheContactByTheClampedAmount) {
    Build();
    RunFrames(1);
    const std::vector<Vector3> before = PanelMesh()->vertices();
    // The contact sits 0.2 m above the panel's centre, so every vertex has a direction to it.
    const Vector3 p{0.0f, 0.2f, 0.0f};
    const float speed = 3.0f;
    damage->OnCollisionEnter(Hit({0.0f, 0.0f, -speed}, {p}));
    const std::vector<Vector3>& after = PanelMesh()->vertices();
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const float d = (before[i] - p).magnitude();
        const float expected = d < 0.5f ? std::clamp((1.0f - d / 0.5f) * speed * 0.01f, 0.0f, 0.01f) : 0.0f;
        const Vector3 shift = after[i] - before[i];
        ASSERT_NEAR(shift.magnitude(), expected, 1e-6f) << "vertex " << i << " at distance " << d;
        if (expected > 0.0f) {
            ++moved;
            EXPECT_GT(Vector3::Dot(shift, p - before[i]), 0.0f) << "toward the contact";
        }
    }
    EXPECT_GT(moved, 20);
}

TEST_F(DamageSystemTest, ImpactSpeedsThatDentNothingOrAtMostTheLimit) {
    struct Case {
        const char* name;
        Vector3 relativeVelocity;
        float largest;  // m, the biggest movement of any vertex
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"standing still", {0.0f, 0.0f, 0.0f}, 0.0f},
        {"very hard", {0.0f, 0.0f, 1e9f}, 0.01f},
        {"infinite", {inf, 0.0f, 0.0f}, 0.01f},
        {"not a number", {nan, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Build();
        RunFrames(1);
        const std::vector<Vector3> before = PanelMesh()->vertices();
        damage->OnCollisionEnter(Hit(c.relativeVelocity, {{0.0f, 0.05f, 0.0f}}));
        float largest = 0.0f;
        for (size_t i = 0; i < before.size(); ++i) {
            const Vector3 v = PanelMesh()->vertices()[i];
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            largest = std::max(largest, (v - before[i]).magnitude());
        }
        EXPECT_NEAR(largest, c.largest, 1e-6f);
    }
}

TEST_F(DamageSystemTest, TwoContactsMoveAVertexTwiceAsFarAsOne) {
    Build();
    RunFrames(1);
    const std::vector<Vector3> before = PanelMesh()->vertices();
    // Vertex (0.5, 0, 0) with two contacts 0.1 m above it, both out of the way of every other
    // direction: each contact alone may move it by maxDeform and no more.
    const Vector3 p{0.5f, 0.1f, 0.0f};
    damage->OnCollisionEnter(Hit({0.0f, -50.0f, 0.0f}, {p, p}));
    size_t index = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if ((before[i] - Vector3{0.5f, 0.0f, 0.0f}).magnitude() < 1e-4f) index = i;
    const Vector3 shift = PanelMesh()->vertices()[index] - before[index];
    EXPECT_NEAR(shift.magnitude(), 0.02f, 1e-6f);
    EXPECT_NEAR(shift.y, 0.02f, 1e-6f) << "straight up toward the contact";
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LE((PanelMesh()->vertices()[i] - before[i]).magnitude(), 0.02f + 1e-6f);
}

TEST_F(DamageSystemTest, AVertexNearTheContactStopsOnIt) {
    Build();
    RunFrames(1);
    damage->maxDeform = 0.5f;
    // 4 mm above the panel centre vertex: a hard hit would carry it 0.5 m, past the contact.
    const Vector3 p{0.0f, 0.004f, 0.0f};
    damage->DentAt(p, 100.0f);
    float nearest = 1.0f;
    for (const Vector3& v : PanelMesh()->vertices()) nearest = std::min(nearest, (v - p).magnitude());
    EXPECT_LT(nearest, 1e-5f);
    for (const Vector3& v : PanelMesh()->vertices()) EXPECT_LE(v.y, p.y + 1e-6f) << "nothing bulges through";
}

TEST_F(DamageSystemTest, DentsFollowThePartsPoseAndTabRestoresEveryVertexAndNormal) {
    Build({3.0f, 1.0f, 0.0f});
    root->transform()->SetRotation(vorin::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    RunFrames(1);
    const std::vector<Vector3> startVertices = PanelMesh()->vertices();
    const std::vector<Vector3> startNormals = PanelMesh()->normals();
    // World contact 0.1 m above the panel's centre, wherever the car stands.
    const Vector3 centre = panel->transform()->position();
    damage->OnCollisionEnter(Hit({20.0f, 0.0f, 0.0f}, {centre + Vector3{0.0f, 0.1f, 0.0f}, centre + Vector3{0.3f, 0.1f, 0.0f}}));
    ASSERT_NE(PanelMesh()->vertices(), startVertices);
    EXPECT_NE(PanelMesh()->normals(), startNormals) << "dented faces catch the light differently";
    // A panel corner, 1.4 m from either contact, never moves.
    EXPECT_EQ(PanelMesh()->vertices()[0], startVertices[0]);

    vorin::Input::SimulateKey(vorin::KeyCode::Tab, true);
    RunFrames(1);
    vorin::Input::SimulateKey(vorin::KeyCode::Tab, false);
    EXPECT_EQ(PanelMesh()->vertices(), startVertices);
    EXPECT_EQ(PanelMesh()->normals(), startNormals);
}

TEST_F(DamageSystemTest, APartListedAfterStartIsNeverDented) {
    Build();
    RunFrames(1);
    GameObject* late = nullptr;
    {
        vorin::World::ConstructionScope scope;
        late = GameObject::Create("Late Panel", root->transform());
        late->AddComponent<MeshFilter>()->sharedMesh = Panel();
    }
    damage->deformableParts.push_back(late);
    const std::vector<Vector3> before = late->GetComponent<MeshFilter>()->mesh()->vertices();
    damage->DentAt({0.0f, 0.1f, 0.0f}, 10.0f);
    EXPECT_EQ(late->GetComponent<MeshFilter>()->mesh()->vertices(), before);
}

TEST(DamageSubdivision, SplitsBigPanelsWithoutChangingTheirShape) {
    // A 1.2 m square (two triangles) needs its edges, the diagonal 1.7 m, under 0.45 m: two
    // splits into four, 32 triangles.
    Mesh quad("Quad");
    quad.SetVertices({{0, 0, 0}, {0, 0, 1.2f}, {1.2f, 0, 1.2f}, {1.2f, 0, 0}});
    quad.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    quad.RecalculateNormals();
    const auto split = SubdividedForDents(quad);
    EXPECT_EQ(split->triangleCount(), 32);
    EXPECT_EQ(split->vertexCount(), 3 * 32);
    ASSERT_EQ(split->uv().size(), split->vertices().size());
    for (size_t i = 0; i < split->vertices().size(); ++i) {
        const Vector3 v = split->vertices()[i];
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(split->uv()[i].x, v.x / 1.2f, 1e-6f) << "uvs carried through";
        EXPECT_NEAR(split->normals()[i].y, quad.normals()[0].y, 1e-6f) << "the same flat face";
    }
    EXPECT_NEAR(split->bounds().size().x, 1.2f, 1e-6f);
    // A small part stays as it is.
    Mesh small("Small");
    small.SetVertices({{0, 0, 0}, {0, 0, 0.1f}, {0.1f, 0, 0}});
    small.SetTriangles({0, 1, 2});
    EXPECT_EQ(SubdividedForDents(small)->triangleCount(), 1);
}

// Every catalogue car driven nose first into a wall at 60 km/h comes away with a crumpled front
// and an untouched tail, and a second car of the same kind stays undented.
TEST_F(DamageSystemTest, EveryCatalogueCarCrumplesItsFrontInAWallHitAndOnlyThatCar) {
    RegisterVehicleContent();
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        dravenna::testing::FreshWorld();
        BuildAsphalt(400.0f);
        {
            vorin::World::ConstructionScope scope;
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->SetPosition({0.0f, 1.5f, 20.0f});
            wall->AddComponent<vorin::BoxCollider>()->size = {30.0f, 3.0f, 1.0f};
        }
        const vorin::Template* tmpl = vorin::Templates::Find(design.name);
        ASSERT_NE(tmpl, nullptr);
        GameObject* car = nullptr;
        GameObject* other = nullptr;
        {
            vorin::World::ConstructionScope scope;
            car = vorin::Instantiate(tmpl, {0.0f, RestHeight(design), 0.0f});
            other = vorin::Instantiate(tmpl, {40.0f, RestHeight(design), 0.0f});
        }
        auto* damage = car->GetComponent<DamageSystem>();
        ASSERT_NE(damage, nullptr);
        RunFrames(2);
        GameObject* body = car->transform()->Find("ConfigurableJoints/Chassis/Vehicle/Car/Body")->gameObject();
        GameObject* otherBody = other->transform()->Find("ConfigurableJoints/Chassis/Vehicle/Car/Body")->gameObject();
        auto bodyVertices = [](GameObject* b) { return b->GetComponent<MeshFilter>()->mesh()->vertices(); };
        const std::vector<Vector3> before = bodyVertices(body);
        ASSERT_TRUE(std::any_of(damage->originalMeshData.begin(), damage->originalMeshData.end(),
                                [&](const DamageSystem::OriginalMesh& e) { return e.part.get() == body; }));
        // 60 km/h, nose 20 m minus half the wall minus the nose from the wall: about a second.
        auto* rb = car->GetComponent<vorin::Rigidbody>();
        rb->SetVelocity({0.0f, 0.0f, 60.0f / 3.6f});
        for (int i = 0; i < 150 && rb->position().z + design.body.frontZ < 19.0f; ++i) {
            rb->SetVelocity({0.0f, rb->velocity().y, 60.0f / 3.6f});
            RunFrames(1);
        }
        RunFrames(10);
        const std::vector<Vector3> after = bodyVertices(body);
        float front = 0.0f, rear = 0.0f;
        for (size_t i = 0; i < before.size(); ++i) {
            const float shift = (after[i] - before[i]).magnitude();
            if (before[i].z > design.body.frontZ - 0.5f) front = std::max(front, shift);
            if (before[i].z < design.body.rearZ + 0.5f) rear = std::max(rear, shift);
        }
        EXPECT_GT(front, 0.10f) << "the nose crumples by a hand's width";
        EXPECT_EQ(rear, 0.0f);
        EXPECT_EQ(bodyVertices(otherBody), before) << "the other car of the same kind";

        damage->ResetAllMeshes();
        for (const DamageSystem::OriginalMesh& entry : damage->originalMeshData)
            EXPECT_EQ(entry.meshHolder->mesh()->vertices(), entry.vertices) << entry.part->name;
    }
}

// A fixed series of hits on every catalogue car, turned and off the origin, gives the same dented
// vertices, normals and bounds to the bit as recorded: a faster dent must not dent differently.
TEST_F(DamageSystemTest, ASeriesOfHitsOnEveryCatalogueCarMatchesTheRecording) {
    RegisterVehicleContent();
    dravenna::testing::FreshWorld();
    std::vector<GameObject*> cars;
    {
        vorin::World::ConstructionScope scope;
        float x = 35.0f;
        for (const CarDesign& design : CatalogueDesigns()) {
            GameObject* car = vorin::Instantiate(vorin::Templates::Find(design.name), {x, 2.0f, -61.5f});
            car->transform()->SetRotation(vorin::Quaternion::Euler(0.0f, 23.0f + x, 0.0f));
            cars.push_back(car);
            x += 25.0f;
        }
    }
    RunFrames(1);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw bytes
    auto hash = [&](const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    size_t moved = 0;
    for (size_t c = 0; c < cars.size(); ++c) {
        const CarDesign& design = CatalogueDesigns()[c];
        auto* damage = cars[c]->GetComponent<DamageSystem>();
        ASSERT_NE(damage, nullptr);
        std::vector<std::vector<Vector3>> before;
        for (const DamageSystem::OriginalMesh& e : damage->originalMeshData) before.push_back(e.meshHolder->mesh()->vertices());
        const float w = design.body.width * 0.5f, y = design.body.bumperY, front = design.body.frontZ,
                    rear = design.body.rearZ;
        const vorin::Transform* t = cars[c]->transform();
        // Nose into a wall, a side swipe, a corner twice on the same spot, a rear tap, one far off.
        const std::vector<std::vector<Vector3>> hits = {
            {{-w, y, front + 0.05f}, {-w * 0.3f, y, front + 0.05f}, {w * 0.3f, y, front + 0.05f}, {w, y, front + 0.05f}},
            {{w + 0.05f, y + 0.2f, 0.3f}, {w + 0.05f, y + 0.25f, -0.4f}},
            {{-w, y + 0.1f, front}},
            {{-w, y + 0.1f, front}},
            {{0.1f, y, rear - 0.02f}},
            {{0.0f, 30.0f, 0.0f}},
        };
        const float speeds[] = {16.7f, 9.0f, 5.0f, 12.0f, 2.0f, 20.0f};
        for (size_t i = 0; i < hits.size(); ++i) {
            vorin::Collision hit;
            hit.relativeVelocity = {0.0f, 0.0f, -speeds[i]};
            for (Vector3 p : hits[i]) hit.contacts.push_back({t->TransformPoint(p), Vector3::back()});
            damage->OnCollisionEnter(hit);
        }
        for (size_t e = 0; e < damage->originalMeshData.size(); ++e) {
            const Mesh* mesh = damage->originalMeshData[e].meshHolder->mesh();
            for (size_t i = 0; i < mesh->vertices().size(); ++i) moved += mesh->vertices()[i] != before[e][i];
            hash(mesh->vertices().data(), mesh->vertices().size() * sizeof(Vector3));
            hash(mesh->normals().data(), mesh->normals().size() * sizeof(Vector3));
            const vorin::Bounds b = mesh->bounds();
            hash(&b, sizeof(b));
        }
    }
    EXPECT_GT(moved, 1000u) << "the hits dented the cars";
    // Recorded on x86-64 (SSE2 float math, no FMA contraction). A change means the cars dent
    // differently: check the damage tests, then re-record deliberately.
    constexpr std::uint64_t kGolden = 0xb23dd84027545213ull;
    std::printf("[ golden ] dent series hash 0x%016llx, %zu vertex moves\n", static_cast<unsigned long long>(h), moved);
    EXPECT_EQ(h, kGolden);
}

}  // namespace
}  // namespace dravenna::testing
