// Every catalogue car's cockpit: the interior point alone on its pivot at the driver's eyes, the
// instrument cluster facing those eyes in front of the driver with needles that read the speed and
// the revolutions, the pillars, the mirrors and the door panels; and the photo viewpoints around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/vehicles/CarBuilder.h"
#include "content/vehicles/CarViewpoints.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/VehicleContent.h"
#include "game/vehicle/CockpitGauges.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/Physics.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
namespace {
using namespace vorin;

class CockpitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        Input::Init();
        Input::Reset();
        RegisterVehicleContent();
    }
    static GameObject* Spawn(const CarDesign& design) {
        World::ConstructionScope scope;
        return Instantiate(Templates::Find(design.name), {0.0f, 50.0f, 0.0f}, Quaternion::identity());
    }
};

TEST_F(CockpitTest, EveryCarHasACockpitWorthSittingIn) {
    const char* body = "ConfigurableJoints/Chassis/Vehicle/Car/Body/";
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* car = Spawn(design);
        ASSERT_NE(car, nullptr);
        Transform* root = car->transform();
        Transform* pivot = root->Find("Interior Pivot");
        ASSERT_NE(pivot, nullptr);
        ASSERT_EQ(pivot->childCount(), 1);
        EXPECT_EQ(pivot->GetChild(0)->gameObject()->tag, "Interior");
        EXPECT_EQ(pivot->GetChild(0)->childCount(), 0);  // nothing attached until the camera comes
        for (const char* part : {"Instrument Cluster/Speed Dial/Needle", "Instrument Cluster/Rev Dial/Needle",
                                 "Pillar Left", "Pillar Right", "Rear View Mirror", "Mirror Left", "Mirror Right",
                                 "Door Panel Left", "Door Panel Right", "Dashboard", "Steering Column/Steering Wheel"})
            EXPECT_NE(root->Find(std::string(body) + part), nullptr) << part;

        // The windows are on their own layer, which the cockpit camera leaves out to see the road.
        for (const char* glass : {"Glass 0", "Glass 1"})
            EXPECT_EQ(root->Find(std::string(body) + glass)->gameObject()->layer, kVehicleGlassLayer) << glass;

        // The cluster sits ahead of the eyes, in the middle of the dashboard, and faces them.
        Transform* cluster = root->Find(std::string(body) + "Instrument Cluster");
        ASSERT_NE(cluster, nullptr);
        const Vector3 eye = pivot->position();
        const Vector3 toEye = (eye - cluster->position()).normalized();
        EXPECT_GT(Vector3::Dot(cluster->forward(), toEye), 0.999f);
        EXPECT_GT(cluster->position().z, eye.z + 0.3f);
        EXPECT_LT(cluster->position().y, eye.y);
        EXPECT_NEAR(cluster->position().x, 0.0f, 0.01f);

        // The needles read the car: rest at the start of the scale, full scale at the dial's end.
        auto* gauges = car->GetComponent<CockpitGauges>();
        ASSERT_NE(gauges, nullptr);
        auto* vc = car->GetComponent<VehicleController>();
        Transform* needle = root->Find(std::string(body) + "Instrument Cluster/Speed Dial/Needle");
        vc->carSpeed = 0.0f;
        gauges->LateUpdate();
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, needle->localEulerAngles().z), gauges->NeedleRoll(0.0f), 0.1f);
        vc->carSpeed = 130.0f / 1.4f;  // 130 km/h: half way round a 260 km/h dial, straight up
        gauges->LateUpdate();
        EXPECT_NEAR(gauges->speedAngle, 130.0f, 0.1f);
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, needle->localEulerAngles().z), 0.0f, 0.1f);
        vc->carSpeed = 1000.0f;
        gauges->LateUpdate();
        EXPECT_NEAR(gauges->speedAngle, gauges->sweepDegrees, 0.1f);  // pinned at the end
        if (AudioSource* high = vc->engineSoundHigh) {
            high->pitch = 2.0f;  // the red line
            gauges->LateUpdate();
            EXPECT_NEAR(gauges->revAngle, gauges->sweepDegrees, 0.1f);
        }
        Destroy(car);
    }
}

// The dials' marks, rims and faces are one draw per finish for both dials together, with every
// triangle kept; the needles stay apart on their pivots, so they still turn.
TEST_F(CockpitTest, TheClustersStillPartsDrawOncePerFinishAndTheNeedlesStayApart) {
    const int cylinder = Primitives::Cylinder(0.05f, 0.01f, 20, true)->triangleCount();
    const int box = Primitives::Box(Vector3::one())->triangleCount();
    // Two dials of rim, face and 11 marks, the binnacle and the back plate.
    const int stillTriangles = 2 * (2 * cylinder + 11 * box) + 2 * box;
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* car = Spawn(design);
        ASSERT_NE(car, nullptr);
        Transform* cluster = car->transform()->Find("ConfigurableJoints/Chassis/Vehicle/Car/Body/Instrument Cluster");
        ASSERT_NE(cluster, nullptr);
        std::vector<const Material*> finishes;
        int triangles = 0;
        for (MeshRenderer* r : cluster->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r->transform()->parent()->gameObject()->name == "Needle") continue;
            ASSERT_EQ(r->materials.size(), 1u);
            EXPECT_EQ(std::count(finishes.begin(), finishes.end(), r->materials[0].get()), 0) << r->gameObject()->name;
            finishes.push_back(r->materials[0].get());
            triangles += r->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
        }
        EXPECT_LE(finishes.size(), 5u);
        EXPECT_EQ(triangles, stillTriangles);
        for (const char* dial : {"Speed Dial/Needle", "Rev Dial/Needle"})
            for (const char* part : {"Pointer", "Hub"})
                EXPECT_NE(cluster->Find(std::string(dial) + "/" + part), nullptr) << dial << " " << part;
        Destroy(car);
    }
}

TEST_F(CockpitTest, OnlyTheHullCastsTheCabinsShadowNotWhatIsInside) {
    const std::string body = "ConfigurableJoints/Chassis/Vehicle/Car/Body";
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        GameObject* car = Spawn(design);
        ASSERT_NE(car, nullptr);
        Transform* hullRoot = car->transform()->Find(body);
        ASSERT_NE(hullRoot, nullptr);
        // The hull: body, cabin and glass all cast, and together they close the cabin in.
        Bounds hull = hullRoot->gameObject()->GetComponent<MeshRenderer>()->bounds();
        for (const char* part : {"Cabin", "Glass 0", "Glass 1"}) {
            auto* r = hullRoot->Find(part)->gameObject()->GetComponent<MeshRenderer>();
            EXPECT_EQ(r->shadowCasting, ShadowCasting::On) << part;
            const Bounds b = r->bounds();
            hull = Bounds::FromMinMax(Vector3::Min(hull.min(), b.min()), Vector3::Max(hull.max(), b.max()));
        }
        int inside = 0;
        for (MeshRenderer* r : hullRoot->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r->shadowCasting != ShadowCasting::Off) continue;
            ++inside;
            const Bounds b = r->bounds();
            const Vector3 lo = hull.min() - Vector3::one() * 0.01f, hi = hull.max() + Vector3::one() * 0.01f;
            EXPECT_TRUE(b.min().x >= lo.x && b.min().y >= lo.y && b.min().z >= lo.z && b.max().x <= hi.x &&
                        b.max().y <= hi.y && b.max().z <= hi.z)
                << r->gameObject()->name << " casts no shadow but reaches out of the hull";
        }
        for (const char* part : {"Dashboard", "Seat Left", "Seat Right", "Centre Console", "Door Panel Left",
                                 "Steering Column/Steering Wheel/Rim", "Instrument Cluster/Speed Dial/Face"})
            EXPECT_EQ(hullRoot->Find(part)->gameObject()->GetComponent<MeshRenderer>()->shadowCasting,
                      ShadowCasting::Off)
                << part;
        EXPECT_GE(inside, 15);
        // What stands outside keeps its shadow: the side mirrors and every wheel.
        EXPECT_EQ(hullRoot->Find("Mirror Left")->gameObject()->GetComponent<MeshRenderer>()->shadowCasting,
                  ShadowCasting::On);
        for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>(true)) {
            if (r->gameObject()->name == "Rim" && !r->transform()->IsChildOf(hullRoot)) {
                EXPECT_EQ(r->shadowCasting, ShadowCasting::On);
            }
        }
    }
}

TEST_F(CockpitTest, PhotoViewpointsStandOutsideEachCarAndLookAtIt) {
    for (const CarDesign& design : CatalogueDesigns()) {
        SCOPED_TRACE(design.name);
        const CarViewpoints v = MakeCarViewpoints(design);
        ASSERT_GE(v.photoPositions.size(), 4u);
        ASSERT_EQ(v.photoRotations.size(), v.photoPositions.size());
        const Vector3 centre{0.0f, 0.4f, 0.5f * (design.body.frontZ + design.body.rearZ)};
        for (size_t i = 0; i < v.photoPositions.size(); ++i) {
            const Vector3 p = v.photoPositions[i];
            const bool outside = std::fabs(p.x) > 0.5f * design.body.width + 0.3f || p.z > design.body.frontZ + 0.3f ||
                                 p.z < design.body.rearZ - 0.3f;
            EXPECT_TRUE(outside) << i;
            const Quaternion q = Quaternion::Euler(v.photoRotations[i].x, v.photoRotations[i].y, v.photoRotations[i].z);
            EXPECT_GT(Vector3::Dot(q * Vector3::forward(), (centre - p).normalized()), 0.7f) << i;
        }
    }
}

}  // namespace
}  // namespace dravenna
