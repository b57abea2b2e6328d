// Every catalogue car: registered in order, built with the hierarchy the garage and the driving
// scene look parts up by, carrying its modification parts and data, and able to stand and drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/VehicleContent.h"
#include "content/vehicles/WheelModels.h"
#include "game/driving/MainManager.h"
#include "game/garage/ModificationController.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/WheelAlignment.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Projector.h"

namespace dravenna {
namespace {
using namespace vorin;

// Resets the global clock, physics settings and input before each test, so nothing set by one test
// leaks into the next. Registration comes last and runs again for each test, so it has to tolerate
// being repeated in one process.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        Input::Reset();
        RegisterVehicleContent();
    }

    // Takes a point on the ground and lifts the car by its rest height, so the default argument
    // puts the root at y = RestHeight(design). The construction scope stays open until Instantiate
    // has returned. Templates::Find depends on the registration done in SetUp.
    static GameObject* Spawn(const CarDesign& design, Vector3 at = {}) {
        World::ConstructionScope scope;
        return Instantiate(Templates::Find(design.name), at + Vector3{0.0f, RestHeight(design), 0.0f},
                           Quaternion::identity());
    }
};

// The fourteen paths the garage and the modification code find parts by, relative to the root.
const std::vector<std::string> kPartPaths = {
    "ConfigurableJoints/Chassis/Vehicle/Car/Body",
    "Wheels Mesh/WheelMeshFL/WheelFrontLeft",
    "Wheels Mesh/WheelMeshFR/WheelFrontRight",
    "Wheels Mesh/WheelMeshRL/WheelRearLeft",
    "Wheels Mesh/WheelMeshRR/WheelRearRight",
    "ConfigurableJoints/Chassis/Vehicle/Modifications/Hoods",
    "ConfigurableJoints/Chassis/Vehicle/Modifications/Roofs",
    "ConfigurableJoints/Chassis/Vehicle/Modifications/Spoilers",
    "Substrate/Mesh",
    "ConfigurableJoints/Chassis/Vehicle/Car/Body/Glass 0",
    "ConfigurableJoints/Chassis/Vehicle/Car/Body/Glass 1",
    "ConfigurableJoints/Chassis/Follow",
    "ConfigurableJoints/Chassis/Vehicle",
    "Collider",
};

// Gives null for a missing path instead of failing, so a test can check for absence as well as
// presence. Callers that dereference the result directly need the path to exist.
GameObject* At(GameObject* root, const std::string& path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// A visible variant has triangles under it. Its shape is told apart by its triangle count and
// the placement of its pieces (the sum of their box centres and the overall size, in cm).
std::tuple<int, int, int, int> Shape(GameObject* go) {
    int triangles = 0;
    Vector3 centres;
    Bounds all;
    bool any = false;
    // Passing true takes in inactive objects. Without it the variants that are switched off would
    // count no triangles and all look alike.
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true)) {
        auto* f = r->gameObject()->GetComponent<MeshFilter>();
        if (!f || !f->sharedMesh) continue;
        triangles += f->sharedMesh->triangleCount();
        const Bounds b = r->bounds();
        // Weighting by triangle count makes it matter which piece sits where. Pieces of 12 and 100
        // triangles at heights 1 and 2 give 12 + 200 = 212; with their places swapped they give 24
        // + 100 = 124.
        centres += b.center * static_cast<float>(f->sharedMesh->triangleCount());
        // The first box replaces the default one instead of being merged with it, so the default's
        // own position cannot stretch the overall size.
        if (!any) all = b;
        else all.Encapsulate(b);
        any = true;
    }
    const Vector3 s = all.size();
    // Rounding to whole centimetres keeps float noise from making equal shapes look different:
    // 0.124 m becomes 12.
    auto cm = [](float v) { return static_cast<int>(std::lround(v * 100.0f)); };
    return {triangles, cm(centres.x + centres.y + centres.z), cm(s.x + s.z), cm(s.y)};
}

// Quantised geometry of a mesh: equal only for the same shape.
std::uint64_t GeometryKey(const Mesh& m) {
    std::uint64_t key = static_cast<std::uint64_t>(m.triangleCount());
    // A negative coordinate wraps to a large unsigned value in the cast, which is well defined, so
    // mirrored vertices still give different terms.
    auto mm = [](float v) { return static_cast<std::uint64_t>(std::llround(v * 1000.0f)); };
    // A running hash modulo 2^64 that depends on vertex order as well as position. One triangle
    // whose first vertex is (0.001, 0.002, 0) goes from 1 to 1 * 31 + 1 * 7 + 2 * 13 + 0 = 64.
    for (const Vector3& v : m.vertices()) key = key * 31u + mm(v.x) * 7u + mm(v.y) * 13u + mm(v.z);
    return key;
}

TEST_F(CatalogueTest, ListsAtLeastEightDistinctRegisteredCarsStarterFirst) {
    const auto& names = VehicleCatalogue();
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(names.front(), "Starter Hatch");
    EXPECT_NE(std::find(names.begin(), names.end(), "Hauler V8"), names.end());
    // A set drops repeats, so equal sizes mean no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // This has to stop the test on failure, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(CatalogueDesigns().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(CatalogueDesigns()[i].name, names[i]);
        EXPECT_NE(Templates::Find(names[i]), nullptr) << names[i];
        // Compares addresses, not contents: the lookup must return the element inside the
        // catalogue's own list, so that list has to stay in place between calls.
        EXPECT_EQ(FindCarDesign(names[i]), &CatalogueDesigns()[i]);
    }
    EXPECT_EQ(FindCarDesign("No Such Car"), nullptr);
}

// Spawns each design and checks the clone's structure. The ASSERT checks guard pointers that are
// dereferenced further down; the EXPECT checks let the remaining parts still be reported.
TEST_F(CatalogueTest, EveryCarHasTheHierarchyTagsAndColliders) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* root = Spawn(design);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name, design.name + "(Clone)");
        EXPECT_EQ(root->tag, "Player");
        EXPECT_NE(root->GetComponent<Rigidbody>(), nullptr);
        ASSERT_NE(root->GetComponent<VehicleController>(), nullptr);
        ASSERT_NE(root->GetComponent<ModificationController>(), nullptr);
        for (const std::string& path : kPartPaths) EXPECT_NE(At(root, path), nullptr) << path;

        GameObject* chassis = At(root, "ConfigurableJoints/Chassis");
        ASSERT_NE(chassis, nullptr);
        EXPECT_EQ(chassis->tag, "Chassis");
        // The controller must point at the chassis of this clone. A reference still aimed at the
        // template's chassis would be non-null but fail here.
        EXPECT_EQ(root->GetComponent<VehicleController>()->chassis.get(), chassis);
        EXPECT_EQ(At(root, "ConfigurableJoints/Chassis/Follow")->tag, "Follow");
        for (const char* tag : {"Interior", "Character", "CenterofMass"}) {
            int found = 0;
            // The comparison adds 0 or 1 for each transform, inactive ones included, so the total
            // is the number of objects carrying the tag. Exactly one is required: a second would
            // make a lookup by tag ambiguous.
            for (Transform* t : root->GetComponentsInChildren<Transform>(true)) found += t->gameObject()->tag == tag;
            EXPECT_EQ(found, 1) << tag;
        }
        // The driver sits in the body so it leans with it.
        GameObject* driver = At(root, "ConfigurableJoints/Chassis/Vehicle/Car/Body/Driver");
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->tag, "Character");

        GameObject* box = At(root, "Collider/Collision Box");
        GameObject* hull = At(root, "Collider/Collision Mesh");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(hull, nullptr);
        EXPECT_NE(box->GetComponent<BoxCollider>(), nullptr);
        auto* mesh = hull->GetComponent<MeshCollider>();
        ASSERT_NE(mesh, nullptr);
        // Only a convex hull takes part in a moving body.
        EXPECT_TRUE(mesh->convex);
        ASSERT_NE(mesh->sharedMesh(), nullptr);
        // Eight is the corner count of a plain box, the least detail accepted for the hull.
        EXPECT_GE(mesh->sharedMesh()->vertices.size(), 8u);

        auto* neon = At(root, "Substrate/Mesh")->GetComponent<Projector>();
        ASSERT_NE(neon, nullptr);
        EXPECT_NE(neon->material, nullptr);
        for (const char* glass : {"Glass 0", "Glass 1"}) {
            auto* f = At(root, std::string("ConfigurableJoints/Chassis/Vehicle/Car/Body/") + glass)->GetComponent<MeshFilter>();
            ASSERT_NE(f, nullptr) << glass;
            EXPECT_GT(f->sharedMesh->triangleCount(), 0) << glass;
        }
        // Compares two truth values, so it fails both when the hauler lacks the trailer slot and
        // when another car has one.
        EXPECT_EQ(At(root, kTrailerSlotName) != nullptr, design.name == "Hauler V8");
    }
}

// The list order is a contract: an even index is a left wheel, and indices below 2 are the front
// axle. Index 2, for example, must have negative x and a z that is not positive, which is rear
// left.
TEST_F(CatalogueTest, WheelsAreListedFrontLeftFrontRightRearLeftRearRight) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* root = Spawn(design);
        auto* car = root->GetComponent<VehicleController>();
        auto* mods = root->GetComponent<ModificationController>();
        ASSERT_EQ(car->allWheelColliders.size(), 4u);
        ASSERT_EQ(car->frontWheelColliders.size(), 2u);
        ASSERT_EQ(car->rearWheelColliders.size(), 2u);
        const char* meshes[4] = {"WheelMeshFL", "WheelMeshFR", "WheelMeshRL", "WheelMeshRR"};
        for (size_t i = 0; i < 4; ++i) {
            WheelAlignment* w = car->allWheelColliders[i];
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->wheelCollider.get(), nullptr);
            // Measured in the root's own space, so the height and place of the spawn do not affect
            // the side and axle checks.
            const Vector3 p = root->transform()->InverseTransformPoint(w->wheelCollider->transform()->position());
            EXPECT_EQ(p.x < 0.0f, i % 2 == 0) << "wheel " << i << " side";
            EXPECT_EQ(p.z > 0.0f, i < 2) << "wheel " << i << " axle";
            EXPECT_EQ(w->isLeftWheel, i % 2 == 0);
            // Ties the physics wheel to the visible wheel of the same corner. A mix-up here would
            // move the wrong mesh even with the colliders in order.
            EXPECT_EQ(w->wheelTransform.get(), At(root, std::string("Wheels Mesh/") + meshes[i])->transform());
            EXPECT_FLOAT_EQ(w->wheelCollider->radius, design.wheels.radius);
            EXPECT_EQ(mods->allWheelColliders[i].get(), w);
        }
        // The axle lists must refer to the same wheel objects as the full list, front pair from
        // indices 0 and 1, rear pair from 2 and 3.
        EXPECT_EQ(car->frontWheelColliders[0].get(), car->allWheelColliders[0].get());
        EXPECT_EQ(car->frontWheelColliders[1].get(), car->allWheelColliders[1].get());
        EXPECT_EQ(car->rearWheelColliders[0].get(), car->allWheelColliders[2].get());
        EXPECT_EQ(car->rearWheelColliders[1].get(), car->allWheelColliders[3].get());
    }
}

TEST_F(CatalogueTest, ModificationVariantsAreDistinctWithOnlyTheStockPartActive) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* root = Spawn(design);
        for (const char* group : {"Hoods", "Roofs", "Spoilers"}) {
            SCOPED_TRACE(group);
            GameObject* g = At(root, std::string("ConfigurableJoints/Chassis/Vehicle/Modifications/") + group);
            ASSERT_NE(g, nullptr);
            const auto& variants = g->transform()->children();
            ASSERT_GE(variants.size(), 7u);
            int active = 0;
            std::set<std::tuple<int, int, int, int>> shapes;
            for (Transform* v : variants) {
                // Looks at the variant's own switch, not at whether its parents are active, and
                // adds 1 for each one that is on.
                active += v->gameObject()->activeSelf();
                // Each variant is itself painted so a repaint reaches it.
                EXPECT_NE(v->gameObject()->GetComponent<MeshRenderer>(), nullptr) << v->gameObject()->name;
                const auto shape = Shape(v->gameObject());
                EXPECT_GT(std::get<0>(shape), 0) << v->gameObject()->name;
                shapes.insert(shape);
            }
            EXPECT_EQ(active, 1);
            // Together with the count of one above, this means the first child is on and the
            // others are off, so the stock part has to stay first in its group.
            EXPECT_TRUE(variants.front()->gameObject()->activeSelf());
            // The set keeps one entry per distinct shape, so any two variants with the same
            // triangle count, placement and size in centimetres make it smaller than the list.
            EXPECT_EQ(shapes.size(), variants.size()) << "two variants share one shape";
        }
    }
}

// The modification lists are addressed by position, so this compares them element by element with
// lists rebuilt from the hierarchy. Reordering the children of a group, or the paths in
// kPartPaths, changes what is expected here.
TEST_F(CatalogueTest, ModificationDataFollowsThePartDiscoveryOrder) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* root = Spawn(design);
        auto* m = root->GetComponent<ModificationController>();
        GameObject* body = At(root, kPartPaths[0]);
        // Takes an index into kPartPaths and returns the direct children in hierarchy order,
        // active or not. Indices 5, 6 and 7 are the hoods, roofs and spoilers.
        auto children = [&](int path) {
            std::vector<GameObject*> out;
            for (Transform* t : At(root, kPartPaths[static_cast<size_t>(path)])->transform()->children())
                out.push_back(t->gameObject());
            return out;
        };
        const auto hoods = children(5), roofs = children(6), spoilers = children(7);
        auto expectList = [](const ModificationController::ObjectList& got, const std::vector<GameObject*>& want,
                             const char* what) {
            // Stops the loop below from reading past the shorter list. Inside a lambda it leaves
            // just the lambda, so the lists after it are still compared.
            ASSERT_EQ(got.size(), want.size()) << what;
            for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i].get(), want[i]) << what << " " << i;
        };
        std::vector<GameObject*> paint = {body}, color = {body};
        for (auto* list : {&hoods, &roofs, &spoilers}) paint.insert(paint.end(), list->begin(), list->end());
        // Hoods and roofs trade places compared with the paint list, while the body stays at index
        // 0. With seven of each, index 1 is the first hood for paint but the first roof for
        // colour, so an index cannot be carried from one list to the other.
        for (auto* list : {&roofs, &hoods, &spoilers}) color.insert(color.end(), list->begin(), list->end());
        expectList(m->paintParts, paint, "paint");
        expectList(m->colorParts, color, "colour");
        expectList(m->wheelParts, {At(root, kPartPaths[1]), At(root, kPartPaths[2]), At(root, kPartPaths[3]), At(root, kPartPaths[4])},
                   "wheels");
        expectList(m->hoodParts, hoods, "hoods");
        expectList(m->roofParts, roofs, "roofs");
        expectList(m->spoilerParts, spoilers, "spoilers");
        expectList(m->neonParts, {At(root, kPartPaths[8])}, "neon");
        expectList(m->glassParts, {At(root, kPartPaths[9]), At(root, kPartPaths[10])}, "glass");
        expectList(m->chassisParts, {At(root, kPartPaths[11]), At(root, kPartPaths[12]), At(root, kPartPaths[13])},
                   "chassis");

        ASSERT_EQ(m->modificationData.size(), 16u);
        // The trailing space belongs to the string and is compared too.
        EXPECT_EQ(m->modificationData.front(), "Paint Vehicle ");
        EXPECT_EQ(m->modificationData[7], "Glass Vehicle ");
        EXPECT_EQ(m->modificationData.back(), "Glossiness Vehicle ");
        EXPECT_EQ(m->totalModificationData, 16);
        EXPECT_EQ(m->loadDefaultDatabase, kLoadDefaultDatabasePrefix);
        EXPECT_EQ(m->bodyMaterial.get(), body->GetComponent<MeshRenderer>());
        ASSERT_EQ(m->neonMaterials.size(), 2u);
        // Neon choice 0 shows material 1, the dark one; the projector starts with it.
        EXPECT_EQ(At(root, kPartPaths[8])->GetComponent<Projector>()->material, m->neonMaterials[1]);
        // The garage controller carries the design's display figures. The driving values sit on
        // VehicleController and are compared separately in CarsDifferInMassStatsAndSound.
        EXPECT_FLOAT_EQ(m->maxSpeed, design.display.topSpeed);
        EXPECT_FLOAT_EQ(m->engineTorque, design.display.torque);

        // Wheel models: the rims the garage can fit, none of them twice, all hidden patterns.
        ASSERT_GE(m->wheelModels.size(), 7u);
        std::set<const Mesh*> models;
        for (const auto& w : m->wheelModels) {
            ASSERT_NE(w.get(), nullptr);
            // Asks about the whole chain of parents, so a pattern may be hidden by its own switch
            // or by an inactive parent.
            EXPECT_FALSE(w->activeInHierarchy());
            auto* f = w->GetComponent<MeshFilter>();
            ASSERT_NE(f, nullptr);
            ASSERT_NE(w->GetComponent<MeshRenderer>(), nullptr);
            models.insert(f->sharedMesh.get());
        }
        // Models are told apart by mesh address, so two entries sharing one mesh shrink the set.
        EXPECT_EQ(models.size(), m->wheelModels.size());
        // The car's wheels wear the model its design names.
        const Mesh* fitted = At(root, kPartPaths[1])->GetComponent<MeshFilter>()->sharedMesh.get();
        // Works by address because the wheel and the pattern share one mesh. It also requires
        // defaultModel to be a valid index into wheelModels, as the plain indexing here does not
        // wrap.
        EXPECT_EQ(fitted, m->wheelModels[static_cast<size_t>(design.wheels.defaultModel)]->GetComponent<MeshFilter>()->sharedMesh.get());
    }
}

TEST_F(CatalogueTest, WheelModelsHaveDistinctRims) {
    ASSERT_GE(kWheelModelCount, 7);
    std::set<std::uint64_t> shapes;
    std::set<std::string> names;
    for (int i = 0; i < kWheelModelCount; ++i) {
        // The two size arguments are the same for every model, so a difference in geometry comes
        // from the pattern and not from scale.
        const auto mesh = WheelModelMesh(i, 0.33f, 0.22f);
        ASSERT_NE(mesh, nullptr);
        // A tyre alone is a few dozen triangles; a rim with spokes adds many more.
        EXPECT_GT(mesh->triangleCount(), 200) << WheelModelName(i);
        // Rim and tyre colours differ: the rim shows against the tyre.
        std::set<std::tuple<int, int, int>> colours;
        for (const Color& c : mesh->colors())
            colours.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
        EXPECT_GE(colours.size(), 3u) << WheelModelName(i);
        // Keyed by geometry instead of address: two separate mesh objects with identical vertices
        // would otherwise pass as two rims.
        shapes.insert(GeometryKey(*mesh));
        names.insert(WheelModelName(i));
        // The same model and size is one shared mesh.
        EXPECT_EQ(WheelModelMesh(i, 0.33f, 0.22f), mesh);
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(kWheelModelCount));
    EXPECT_EQ(names.size(), static_cast<size_t>(kWheelModelCount));
    // Out-of-range models wrap instead of failing.
    EXPECT_EQ(WheelModelMesh(kWheelModelCount, 0.33f, 0.22f), WheelModelMesh(0, 0.33f, 0.22f));
}

// Collects one value or tuple per car and requires as many distinct entries as there are cars.
// Within a tuple single values may repeat: two cars can share torque and top speed if their drive
// type differs. Mass stands alone, so it must be unique. Floats are compared exactly, so even a
// tiny difference counts.
TEST_F(CatalogueTest, CarsDifferInMassStatsAndSound) {
    std::set<float> masses;
    std::set<std::tuple<float, float, int>> tuning;
    std::set<std::pair<float, float>> shown;
    std::set<std::tuple<const AudioClip*, float, float>> engines;
    std::set<std::tuple<float, float, float>> stance;
    for (const CarDesign& design : CatalogueDesigns()) {
        GameObject* root = Spawn(design);
        auto* car = root->GetComponent<VehicleController>();
        auto* mods = root->GetComponent<ModificationController>();
        masses.insert(root->GetComponent<Rigidbody>()->mass);
        tuning.insert({car->engineTorque, car->maxSpeed, static_cast<int>(car->driveType)});
        shown.insert({mods->maxSpeed, mods->engineTorque});
        ASSERT_NE(car->engineSoundHigh.get(), nullptr) << design.name;
        // Cars may share one engine clip as long as their pitch ranges differ.
        engines.insert({car->engineSoundHigh->clip.get(), car->minPitchSound, car->maxPitchSound});
        stance.insert({design.wheels.radius, design.wheels.track, design.body.width});
    }
    const size_t n = CatalogueDesigns().size();
    EXPECT_EQ(masses.size(), n);
    EXPECT_EQ(tuning.size(), n);
    EXPECT_EQ(shown.size(), n);
    EXPECT_EQ(engines.size(), n);
    EXPECT_EQ(stance.size(), n);
}

// Each car is dropped a hair above its rest height on flat asphalt with a scene manager, left to
// settle, then the engine is started and the throttle held.
TEST_F(CatalogueTest, EveryCarSettlesOnFlatGroundAndDrivesForward) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        // Starts over for each car, so the ground and car from the previous round cannot get in
        // the way.
        dravenna::testing::FreshWorld();
        Time::Reset();
        MainManager* manager = nullptr;
        GameObject* root = nullptr;
        {
            // The scope ends before the first frame runs, so ground, manager and car are all built
            // by the time the simulation steps.
            World::ConstructionScope scope;
            GameObject* ground = GameObject::Create("Asphalt");
            ground->tag = "Asphalt";
            // The box is 1 m high and centred at -0.5, which puts its top at y = 0, the level
            // RestHeight is measured from.
            ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
            ground->AddComponent<BoxCollider>()->size = {3000.0f, 1.0f, 3000.0f};
            GameObject* m = GameObject::Create("Manager");
            m->tag = "Manager";
            manager = m->AddComponent<MainManager>();
            manager->mobileController = true;
            manager->ControllerChoise = MainManager::ControllerType::Buttons;
            // The ground reaches from z = -1500 to 1500, so starting at -1000 leaves 2500 m of
            // road ahead. The extra 0.02 starts the wheels just clear of the surface instead of
            // inside it.
            root = Instantiate(Templates::Find(design.name), Vector3{0.0f, RestHeight(design) + 0.02f, -1000.0f},
                               Quaternion::identity());
        }
        auto* car = root->GetComponent<VehicleController>();
        auto* body = root->GetComponent<Rigidbody>();
        manager->vehicle = car;
        // 150 frames of 0.02 s are three seconds for the suspension to come to rest. The checks
        // below would catch a car that is still bouncing.
        for (int i = 0; i < 150; ++i) World::Get().Frame(0.02f);
        // Settled: on all four wheels, still, level, and near the height it was built for.
        EXPECT_TRUE(car->isGround);
        EXPECT_LT(body->velocity().magnitude(), 0.05f);
        EXPECT_LT(Vector3::Angle(root->transform()->up(), Vector3::up()), 2.0f);
        EXPECT_NEAR(root->transform()->position().y, RestHeight(design), 0.08f);

        // Taken after settling, so the drop and any small slide while coming to rest do not count
        // as driving.
        const Vector3 start = root->transform()->position();
        car->ShouldTheEngineStart();
        // Called for its effect, with the result dropped: this one call presses the throttle,
        // which has to stay pressed through the 200 frames that follow.
        manager->GetAxis("Gas Active");
        for (int i = 0; i < 200; ++i) World::Get().Frame(0.02f);
        const Vector3 moved = root->transform()->position() - start;
        // Four seconds of throttle: well under way, straight ahead, still upright.
        EXPECT_GT(moved.z, 20.0f);
        // The sideways limit grows with the distance covered: after 20 m forward the car may be
        // less than 2 m off its line.
        EXPECT_LT(std::fabs(moved.x), 0.1f * moved.z);
        EXPECT_GT(car->carSpeed, 30.0f);
        EXPECT_LT(Vector3::Angle(root->transform()->up(), Vector3::up()), 5.0f);
    }
}

}  // namespace
}  // namespace dravenna
